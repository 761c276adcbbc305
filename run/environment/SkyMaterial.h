#pragma once
// The track's sky as the catalogue writes it ("Env/NewYork/Sky": its colours overhead, at
// the horizon and below, and the band of clouds round the horizon), made into the sky
// material the run controller sets for the scene.

#include <memory>
#include <string>

#include "platform/render/Material.h"

// The sky at the resource path; null, logged, when it is missing or unreadable.
std::shared_ptr<engine::Material> LoadSkyMaterial(const std::string& path = "Env/NewYork/Sky");
