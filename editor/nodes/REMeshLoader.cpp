/*
 * Turns resource paths into scene objects for the editor's nodes and offers two helpers that work
 * on the finished objects. Loading and existence checks both go through one replaceable pair of
 * functions, held in a function-local static and put back to the template store by ResetStatics.
 * Failures end here as a console error and a null or a list entry, so callers test the result
 * instead of catching exceptions.
 */
#include "editor/nodes/REMeshLoader.h"

#include <exception>
#include <utility>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/templates/TemplateStore.h"

namespace DazIvoz {

namespace {

struct Sources {
  REMeshLoader::Source source;
  REMeshLoader::Exists exists;
};

Sources DefaultSources() {
  return {[](const std::string& path) {
            return engine::TemplateStore::Instantiate(engine::TemplateStore::Load(path),
                                                      engine::Vector3::zero(),
                                                      engine::Quaternion::identity());
          },
          [](const std::string& path) { return engine::TemplateStore::Load(path) != nullptr; }};
}

// The pair is built on first use, so it is ready even for a call made while other globals are
// still being initialised.
Sources& Current() {
  static Sources sources = DefaultSources();
  return sources;
}

// The variable exists for its initialiser, which registers the reset before the editor makes use
// of the loader.
const bool kRegistered = engine::StaticState::Register(&REMeshLoader::ResetStatics);

}  // namespace

engine::GameObject* REMeshLoader::Instantiate(const std::string& path) {
  try {
    engine::GameObject* copy = Current().source(path);
    if (copy == nullptr) {
      engine::Console::Error("Editor mesh missing: \"" + path + "\"");
    }
    return copy;
  } catch (const std::exception& error) {
    engine::Console::Error("Editor mesh \"" + path + "\" failed to load: " + error.what());
    return nullptr;
  }
}

std::vector<std::string> REMeshLoader::CheckMeshResources(const std::vector<std::string>& paths) {
  std::vector<std::string> missing;
  for (const std::string& path : paths) {
    bool found = false;
    try {
      found = Current().exists(path);
    } catch (const std::exception&) {
      // A check that throws counts as missing, and the loop goes on to the remaining paths.
      found = false;
    }
    if (!found) {
      engine::Console::Error("Editor mesh missing: \"" + path + "\"");
      // Order and repeats are kept: a missing path given twice is logged and returned twice.
      missing.push_back(path);
    }
  }
  return missing;
}

void REMeshLoader::SetSource(Source source, Exists exists) {
  Current() = {std::move(source), std::move(exists)};
}

void REMeshLoader::ResetStatics() {
  Current() = DefaultSources();
}

int RECalculateObjectTriangleCount(const engine::GameObject& object) {
  int count = 0;
  // Counts per filter, not per distinct mesh: two filters sharing a mesh of 100 triangles add 200.
  for (const engine::MeshFilter* filter :
       object.GetComponentsInChildren<engine::MeshFilter>(true)) {
    if (filter->sharedMesh() != nullptr) {
      count += filter->sharedMesh()->triangleCount();
    }
  }
  return count;
}

void REMakeTranslucent(engine::GameObject& object, float alpha) {
  for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(true)) {
    for (const auto& material : renderer->materials()) {
      engine::Color colour = material->color();
      // Only alpha is replaced, so each material keeps its own tint.
      colour.a = alpha;
      material->SetColor(colour);
    }
  }
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true)) {
    collider->SetEnabled(false);
  }
}

}  // namespace DazIvoz
