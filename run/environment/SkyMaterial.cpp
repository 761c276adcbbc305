/*
 * Turns a JSON text resource into a gradient sky material. Text that is missing, doesn't parse or
 * isn't an object gives a warning and null. Past that point a missing or mistyped colour or number
 * falls back to a default, so a partial description still makes a sky.
 */
#include "run/environment/SkyMaterial.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/render/RenderSettings.h"

namespace {

engine::Color ColourOf(const nlohmann::json& doc, const char* key) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() < 3)
    return engine::Color::Black();
  // A part that isn't a number counts as 0, so [0.5, "x", 1] gives (0.5, 0, 1) with alpha 1. A
  // fourth part is ignored.
  auto at = [&](std::size_t i) { return (*it)[i].is_number() ? (*it)[i].get<float>() : 0.0f; };
  return {at(0), at(1), at(2), 1.0f};
}

float NumberOf(const nlohmann::json& doc, const char* key, float fallback) {
  const auto it = doc.find(key);
  return it != doc.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

std::shared_ptr<engine::Material> LoadSkyMaterial(const std::string& path) {
  using engine::RenderSettings;
  const auto text = engine::Resources::LoadText(path);
  // With exceptions turned off, bad JSON gives a discarded value instead of throwing. That isn't
  // an object, and neither is the null value used for missing text, so the one test below catches
  // both.
  const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!doc.is_object()) {
    engine::Console::Warning("Sky: no sky at '" + path + "'");
    return nullptr;
  }
  auto sky = std::make_shared<engine::Material>("Sky", "Skybox/Gradient");
  sky->SetColor(RenderSettings::kSkyColor, ColourOf(doc, "sky"));
  sky->SetColor(RenderSettings::kHorizonColor, ColourOf(doc, "horizon"));
  sky->SetColor(RenderSettings::kGroundColor, ColourOf(doc, "ground"));
  sky->SetFloat(RenderSettings::kCloudHeight, NumberOf(doc, "cloudHeight", 20.0f));
  sky->SetFloat(RenderSettings::kCloudRepeat, NumberOf(doc, "cloudRepeat", 2.0f));
  if (const auto clouds = doc.find("clouds"); clouds != doc.end() && clouds->is_string())
    sky->SetMainTexture(engine::Resources::LoadTexture(clouds->get<std::string>()));
  return sky;
}
