/*
 * Turns the entries of one JSON object into engine values. Each typed reader looks its key up
 * through Find, checks the JSON kind before converting, and reports a mismatch through Wrong. The
 * readers are const yet write to an error string held by reference, so many reads can be followed
 * by one check of that string.
 */
#include "platform/templates/TemplateValues.h"

namespace engine {

using nlohmann::json;

const json* TemplateValues::Find(std::string_view key) const {
  // A value that is no object acts like one without keys: the readers give their fallbacks and
  // note no error.
  if (!object_.is_object())
    return nullptr;
  const auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

// Keeps the first error only, so a string that arrives non-empty hides every later mismatch.
void TemplateValues::Wrong(std::string_view key, const char* wanted) const {
  if (error_.empty())
    error_ = "\"" + std::string(key) + "\" should be " + wanted;
}

float TemplateValues::Number(std::string_view key, float fallback) const {
  const json* v = Find(key);
  if (v == nullptr)
    return fallback;
  // A JSON null is present but no number, so it is noted as an error and not taken for a missing
  // key.
  if (!v->is_number()) {
    Wrong(key, "a number");
    return fallback;
  }
  return v->get<float>();
}

bool TemplateValues::Flag(std::string_view key, bool fallback) const {
  const json* v = Find(key);
  if (v == nullptr)
    return fallback;
  if (!v->is_boolean()) {
    Wrong(key, "true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::string TemplateValues::Text(std::string_view key, std::string fallback) const {
  const json* v = Find(key);
  if (v == nullptr)
    return fallback;
  if (!v->is_string()) {
    Wrong(key, "a text");
    return fallback;
  }
  return v->get<std::string>();
}

Vector3 TemplateValues::ToVector(const json& value, Vector3 fallback, std::string& error) {
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    if (error.empty())
      error = "a vector should be three numbers";
    return fallback;
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

Vector3 TemplateValues::Vector(std::string_view key, Vector3 fallback) const {
  const json* v = Find(key);
  if (v == nullptr)
    return fallback;
  // ToVector's message cannot name the key, so it goes to a local string and Wrong writes one that
  // does.
  std::string error;
  const Vector3 out = ToVector(*v, fallback, error);
  if (!error.empty())
    Wrong(key, "three numbers");
  return out;
}

Color TemplateValues::Colour(std::string_view key, Color fallback) const {
  const json* v = Find(key);
  if (v == nullptr)
    return fallback;
  if (!v->is_array() || v->size() < 3 || v->size() > 4) {
    Wrong(key, "three or four numbers");
    return fallback;
  }
  // Alpha stays 1 when the array has only three numbers.
  float c[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_number()) {
      Wrong(key, "three or four numbers");
      return fallback;
    }
    c[i] = (*v)[i].get<float>();
  }
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine
