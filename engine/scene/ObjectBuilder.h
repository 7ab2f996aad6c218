#pragma once
// Objects from JSON. An object reads:
//   {"name": "Cube", "tag": "Block", "layer": "Wall" or 8, "active": true,
//    "p": [x, y, z], "r": [ex, ey, ez], "s": [sx, sy, sz] or 1.5,
//    "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, ...],
//    "children": [ ... ]}
// and a nested template with overrides reads, in one line:
//   {"prefab": "Prefabs/Block", "p": [1, 0.5, 10], "set": {"Block": {"FinishBallCount": 2}}}
// where "set" keys are a component type on the clone's root, or "Child/Path:Type".
// Every error names the file, the object path and the field.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <string>

namespace bh {

class GameObject;
class Object;
class Scene;
class Transform;
struct LoadContext;

class ObjectBuilder {
public:
    // {"objects": [...]} into `scene`, then Awake/OnEnable for everything built. Throws
    // ContentError, leaving nothing of the file behind.
    static void BuildScene(const nlohmann::json& j, Scene& scene, const std::string& file);
    // {"objects": [...]} into a scratch scene with no lifecycle call at all, shown to
    // `inspect`, then destroyed again: for checking content, where a scene's Awake (the stage
    // controller's starts a whole stage) must not run. Throws ContentError as BuildScene
    // does; either way nothing of the file is left behind.
    static void InspectScene(const nlohmann::json& j, const std::string& file,
                             const std::function<void(const Scene& scene)>& inspect);
    // One template object (outside every scene). Throws ContentError.
    static GameObject* BuildTemplate(const nlohmann::json& j, const std::string& file);
    // {"field": value, ...} onto an object of a registered type; keys in `skip` are ignored,
    // any other key must be a field of the type.
    static void LoadFields(Object* target, const nlohmann::json& fields, LoadContext& ctx,
                           std::initializer_list<const char*> skip = {});

private:
    static void BuildRoots(const nlohmann::json& j, Scene& scene, LoadContext& ctx);
    static GameObject* Build(const nlohmann::json& j, Transform* parent, Scene* scene,
                             LoadContext& ctx);
    static void ApplyTransform(GameObject* go, const nlohmann::json& j, LoadContext& ctx);
    static void ApplyOverrides(GameObject* go, const nlohmann::json& set, LoadContext& ctx);
    static void AddComponents(GameObject* go, const nlohmann::json& list, LoadContext& ctx);
};

}  // namespace bh
