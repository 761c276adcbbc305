#pragma once
// A new object beside a template (same parent, same name, the same rect), for
// the listings and dots that are copies of an authored one.

#include "platform/core/GameObject.h"

namespace TWPlugins {

engine::GameObject* CopyBesideTemplate(const engine::GameObject& source, bool active);

}  // namespace TWPlugins
