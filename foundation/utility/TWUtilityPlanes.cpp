/*
 * Builds flat objects in the scene by two routes. CreatePlane makes its own quad mesh and reports
 * a missing scene by returning null, which CreateBillboardWithMaterial passes on before it adds
 * its parts. CreatePlaneWithTexture starts from the built-in plane instead, where failures travel
 * as exceptions until its catch turns them into a log line and null.
 */
#include <stdexcept>

#include "foundation/logging/EditorDebug.h"
#include "foundation/utility/TWUtility.h"
#include "foundation/widgets/BillboardPlane.h"
#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace {
// What a new renderer of the built-in shapes draws with.
std::shared_ptr<engine::Material> DefaultMaterial() {
  // Each call makes a separate material, so a texture set on one plane does not show on another.
  return std::make_shared<engine::Material>("Default-Material", "Standard");
}

// The engine's ready-made plane: ten units square, lying flat and facing up.
engine::GameObject* BuiltInPlane() {
  engine::GameObject* plane = engine::GameObject::Create("Plane");
  // Thrown, not returned, so the caller needs no null check and its catch handles this like any
  // other failure.
  if (plane == nullptr)
    throw std::runtime_error("there is no scene to create the plane in");
  auto mesh = engine::Mesh::Quad(10.0f, 10.0f, "Plane");
  // The filter and the collider below get the same mesh, so what is drawn and what is hit agree.
  plane->AddComponent<engine::MeshFilter>(mesh);
  plane->AddComponent<engine::MeshRenderer>(DefaultMaterial());
  plane->AddComponent<engine::MeshCollider>(mesh);
  return plane;
}
}  // namespace

engine::GameObject* TWUtility::CreatePlane(float s) {
  auto mesh = std::make_shared<engine::Mesh>("Scripted_Plane_New_Mesh");
  mesh->SetVertices({{-s, -s, 0.01f}, {s, -s, 0.01f}, {s, s, 0.01f}, {-s, s, 0.01f}});
  mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Both triangles share the diagonal from vertex 0 to 2 and run the same way round, so the
  // normals computed next agree; reversing one order would flip that half.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();

  engine::GameObject* plane = engine::GameObject::Create("New_Plane_Fom_Script");
  if (plane == nullptr) {
    TWUtils::EditorDebug::LogError("TWUtility.CreatePlane: there is no scene to create it in");
    return nullptr;
  }
  plane->AddComponent<engine::MeshFilter>(std::move(mesh));
  // Added without a material; the billboard route supplies one afterwards.
  plane->AddComponent<engine::MeshRenderer>();
  return plane;
}

engine::GameObject* TWUtility::CreateBillboardWithMaterial(
    std::shared_ptr<engine::Material> material, float halfSize) {
  engine::GameObject* plane = CreatePlane(halfSize);
  if (plane == nullptr)
    return nullptr;
  plane->AddComponent<BillboardPlane>()->rotated = false;
  plane->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return plane;
}

engine::GameObject* TWUtility::CreatePlaneWithTexture(const std::string& path) {
  try {
    engine::GameObject* plane = BuiltInPlane();
    plane->GetComponent<engine::MeshRenderer>()->material().SetMainTexture(
        engine::Resources::LoadTexture(path));
    return plane;
  } catch (const std::exception& e) {
    engine::Console::Error("TWUtility: CreatePlaneWithTexture(" + path +
                           ") - * Exception occurred:\n" + e.what() + "*");
    return nullptr;
  }
}
