#pragma once
// The pool's templates are the platform's object templates.

#include "platform/templates/ObjectTemplate.h"

using ObjectTemplate = engine::ObjectTemplate;
