/*
 * Loads object templates from JSON by path and keeps them for later calls. ReadTemplate parses the
 * text into a tree of Nodes with their meshes and materials already built; DataTemplate wraps the
 * tree as a recipe, and BuildNode walks it for each copy, adding components through
 * ComponentFactory. The entry for a path remembers failure as well as success, so a broken path is
 * read and logged once until Reset. Parse takes the same route without keeping the result.
 */
#include "platform/templates/TemplateStore.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/render/MeshFilter.h"
#include "platform/templates/ComponentFactory.h"
#include "platform/templates/TemplateMeshes.h"
#include "platform/templates/TemplateValues.h"

namespace engine {

namespace {

using nlohmann::json;

struct Node {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position;
  Vector3 euler;
  Vector3 scale = Vector3::one();
  std::shared_ptr<Mesh> mesh;
  std::vector<TemplateComponent> components;
  std::vector<Node> children;
};

std::shared_ptr<Material> ReadMaterial(const json& m, const std::string& owner,
                                       std::string& error) {
  if (!m.is_object()) {
    error = "\"material\" should be an object";
    return nullptr;
  }
  const TemplateValues v(m, error);
  auto material = std::make_shared<Material>(v.Text("name", owner));
  material->SetColor(v.Colour("color", Color::White()));
  if (const std::string texture = v.Text("texture"); !texture.empty()) {
    material->SetMainTexture(Resources::LoadTexture(texture));
    // A missing texture only warns; the material is still used.
    if (material->mainTexture() == nullptr)
      Console::Warning("TemplateStore: no texture at '" + texture + "' for '" + owner + "'");
  }
  return material;
}

bool ReadNode(const json& j, Node& node, std::string& error, int depth) {
  if (!j.is_object()) {
    error = "a node should be an object";
    return false;
  }
  // The root is depth 0, so 33 levels pass. The limit bounds the recursion here and in BuildNode.
  if (depth > 32) {
    error = "nodes nest too deep";
    return false;
  }
  const TemplateValues v(j, error);
  // The caller has already put a fallback in node.name, such as "Child" for a child.
  node.name = v.Text("name", node.name);
  node.tag = v.Text("tag", node.tag);
  const float layer = v.Number("layer", 0);
  // The range is tested before the cast, which then sees only 0 to 31. A layer of 3.5 casts to 3,
  // no longer matches and is refused.
  if (layer < 0 || layer > 31 || layer != static_cast<float>(static_cast<int>(layer))) {
    error = "\"layer\" of '" + node.name + "' should be a whole number 0 to 31";
    return false;
  }
  node.layer = static_cast<int>(layer);
  node.active = v.Flag("active", true);
  node.position = v.Vector("position", Vector3::zero());
  node.euler = v.Vector("rotation", Vector3::zero());
  node.scale = v.Vector("scale", Vector3::one());
  if (j.contains("mesh")) {
    // Needs a string of its own: BuildTemplateMesh fails on text already in the one it gets, so an
    // earlier value error of this node would be blamed on the mesh.
    std::string meshError;
    node.mesh = BuildTemplateMesh(j["mesh"], meshError);
    if (node.mesh == nullptr) {
      error = "mesh of '" + node.name + "': " + meshError;
      return false;
    }
  }
  std::shared_ptr<Material> nodeMaterial;
  if (j.contains("material") && !(nodeMaterial = ReadMaterial(j["material"], node.name, error)))
    return false;
  if (j.contains("components")) {
    if (!j["components"].is_array()) {
      error = "\"components\" of '" + node.name + "' should be a list";
      return false;
    }
    for (const json& c : j["components"]) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        error = "a component of '" + node.name + "' has no \"type\"";
        return false;
      }
      // Starts with the node's mesh and material, which the entry's own replace below. They are
      // shared pointers, so copies of the template do not build them again.
      TemplateComponent entry{c["type"].get<std::string>(), c, node.mesh, nodeMaterial};
      if (c.contains("mesh")) {
        std::string meshError;
        entry.mesh = BuildTemplateMesh(c["mesh"], meshError);
        if (entry.mesh == nullptr) {
          error = entry.type + " of '" + node.name + "': " + meshError;
          return false;
        }
      }
      if (c.contains("material") &&
          !(entry.material = ReadMaterial(c["material"], node.name, error)))
        return false;
      node.components.push_back(std::move(entry));
    }
  }
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      error = "\"children\" of '" + node.name + "' should be a list";
      return false;
    }
    for (const json& c : j["children"]) {
      Node child;
      child.name = "Child";
      if (!ReadNode(c, child, error, depth + 1))
        return false;
      node.children.push_back(std::move(child));
    }
  }
  // A bad value is noted in `error` while reading goes on, so it is looked for here, after the
  // whole node.
  if (!error.empty()) {
    error = "'" + node.name + "': " + error;
    return false;
  }
  return true;
}

// ObjectTemplate::Instantiate sets the root's position, rotation and active state, so only
// children take theirs here. It does not set scale, which is why that is done for both.
void BuildNode(GameObject& go, const Node& node, bool root) {
  go.SetTag(node.tag);
  go.SetLayer(node.layer);
  if (!root) {
    go.transform().SetLocalPosition(node.position);
    go.transform().SetLocalEulerAngles(node.euler);
    if (!node.active)
      go.SetActive(false);
  }
  go.transform().SetLocalScale(node.scale);
  for (const TemplateComponent& c : node.components)
    ComponentFactory::Make(go, c);
  // Comes after the components, so a filter made by a MeshRenderer entry with its own mesh is
  // kept, while a node with a mesh and no renderer still gets one.
  if (node.mesh && go.GetComponent<MeshFilter>() == nullptr)
    go.AddComponent<MeshFilter>(node.mesh);
  for (const Node& child : node.children)
    if (GameObject* c = GameObject::Create(child.name, &go))
      BuildNode(*c, child, false);
}

// A template whose recipe is a node read from data; reading again keeps the object.
class DataTemplate : public ObjectTemplate {
 public:
  explicit DataTemplate(std::string name) : ObjectTemplate(std::move(name)) {}

  // The recipe captures `root`, so the tree lives as long as the recipe can run. The template's
  // name stays the one given at construction.
  void Take(std::shared_ptr<const Node> root) {
    position = root->position;
    rotation = Quaternion::Euler(root->euler);
    SetRecipe([root](GameObject& go) { BuildNode(go, *root, true); }, root->active);
  }
};

std::shared_ptr<const Node> ReadTemplate(const std::string& fallbackName, std::string_view text,
                                         std::string& error) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON";
    return nullptr;
  }
  // Only the presence of the key counts: the root node is this object itself, not the value under
  // "template".
  if (!j.is_object() || !j.contains("template")) {
    error = "no \"template\" mark";
    return nullptr;
  }
  auto root = std::make_shared<Node>();
  root->name = fallbackName;
  if (!ReadNode(j, *root, error, 0))
    return nullptr;
  return root;
}

struct Entry {
  std::unique_ptr<DataTemplate> prefab;
  bool loaded = false;
  bool failed = false;  // known to be missing or broken; logged already
  int reads = 0;
};

std::map<std::string, Entry, std::less<>>& Entries() {
  static std::map<std::string, Entry, std::less<>> entries;
  return entries;
}

const bool kRegistered = StaticState::Register(&TemplateStore::Reset);

// "props/crate" gives "crate"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const ObjectTemplate* TemplateStore::Load(const std::string& path) {
  (void)kRegistered;
  Entry& e = Entries()[path];
  if (e.loaded)
    return e.prefab.get();
  if (e.failed)
    return nullptr;
  // Counted before reading, so failed attempts are included.
  ++e.reads;
  std::string error;
  std::shared_ptr<const Node> root;
  if (const auto text = Resources::LoadText(path))
    root = ReadTemplate(LastPart(path), *text, error);
  else
    error = "no such resource";
  if (root == nullptr) {
    e.failed = true;
    Console::Error("TemplateStore: no object template at '" + path + "' (" + error + ")");
    return nullptr;
  }
  // After an Unload the old object is filled again rather than replaced, so pointers handed out
  // earlier stay valid and see the new data.
  if (!e.prefab)
    e.prefab = std::make_unique<DataTemplate>(root->name);
  e.prefab->Take(std::move(root));
  e.loaded = true;
  return e.prefab.get();
}

bool TemplateStore::IsLoaded(const std::string& path) {
  const auto it = Entries().find(path);
  return it != Entries().end() && it->second.loaded;
}

// Makes the next Load read the text again. The template object stays, and a path marked as failed
// stays failed.
void TemplateStore::Unload(const std::string& path) {
  if (const auto it = Entries().find(path); it != Entries().end())
    it->second.loaded = false;
}

GameObject* TemplateStore::Instantiate(const ObjectTemplate* prefab, Vector3 position,
                                       Quaternion rotation) {
  return prefab != nullptr ? prefab->Instantiate(position, rotation) : nullptr;
}

int TemplateStore::ReadCount(const std::string& path) {
  const auto it = Entries().find(path);
  return it == Entries().end() ? 0 : it->second.reads;
}

// The caller owns the result. `error` must come in empty, since ReadNode takes any text in it for
// a problem.
std::unique_ptr<ObjectTemplate> TemplateStore::Parse(std::string fallbackName,
                                                     std::string_view text, std::string& error) {
  auto root = ReadTemplate(fallbackName, text, error);
  if (root == nullptr)
    return nullptr;
  auto prefab = std::make_unique<DataTemplate>(root->name);
  prefab->Take(std::move(root));
  return prefab;
}

// Destroys the stored templates, so pointers from Load must not be used afterwards. Failures and
// read counts are forgotten too.
void TemplateStore::Reset() {
  Entries().clear();
}

}  // namespace engine
