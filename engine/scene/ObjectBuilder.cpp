#include "engine/scene/ObjectBuilder.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace bh {
namespace {

const char* const kObjectKeys[] = {"name",       "tag",      "layer",    "active", "p",
                                   "position",   "r",        "rotation", "s",      "scale",
                                   "components", "children", "prefab",   "set",    "comment"};

constexpr int kMaxObjectDepth = 64;

bool IsObjectKey(const std::string& key) {
    return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

const Json* Member(const Json& j, const char* shortName, const char* longName) {
    if (auto it = j.find(shortName); it != j.end()) return &*it;
    if (auto it = j.find(longName); it != j.end()) return &*it;
    return nullptr;
}

struct FieldScope {
    FieldScope(LoadContext& c, std::string f) : ctx(c), saved(c.field) { ctx.field = std::move(f); }
    ~FieldScope() { ctx.field = saved; }
    LoadContext& ctx;
    std::string saved;
};

}  // namespace

void ObjectBuilder::LoadFields(Object* target, const Json& fields, LoadContext& ctx,
                               std::initializer_list<const char*> skip) {
    const TypeInfo& type = target->GetType();
    if (!fields.is_object()) ctx.Fail("expected the fields of " + type.name() + " as an object");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (std::any_of(skip.begin(), skip.end(), [&](const char* s) { return key == s; })) {
            continue;
        }
        FieldScope scope(ctx, key);
        const FieldInfo* f = type.FindField(key);
        if (!f) ctx.Fail(type.name() + " has no such field");
        f->load(static_cast<void*>(target), it.value(), ctx);
    }
}

void ObjectBuilder::ApplyTransform(GameObject* go, const Json& j, LoadContext& ctx) {
    Transform* t = go->transform();
    if (const Json* p = Member(j, "p", "position")) {
        FieldScope scope(ctx, "position");
        t->localPosition_ = detail::ReadVector3(*p, ctx);
    }
    if (const Json* r = Member(j, "r", "rotation")) {
        FieldScope scope(ctx, "rotation");
        t->localRotation_ = detail::ReadRotation(*r, ctx);
    }
    if (const Json* s = Member(j, "s", "scale")) {
        FieldScope scope(ctx, "scale");
        if (s->is_number()) {
            const float k = detail::ReadFloat(*s, ctx);
            t->localScale_ = {k, k, k};
        } else {
            t->localScale_ = detail::ReadVector3(*s, ctx);
        }
    }
    t->MarkDirty();
}

void ObjectBuilder::AddComponents(GameObject* go, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) ctx.Fail("\"components\" must be a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        FieldScope scope(ctx, "components[" + std::to_string(i) + "]");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx.Fail("a component needs a \"type\"");
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) ctx.Fail("unknown component type '" + typeName + "'");
        if (type == &Transform::StaticType()) ctx.Fail("the transform is given by p, r and s");
        Component* c = go->AddComponent(*type);
        if (!c) ctx.Fail("'" + typeName + "' is not a component that can be added");
        if (auto it = entry.find("enabled"); it != entry.end()) {
            FieldScope enabledScope(ctx, typeName + ".enabled");
            bool enabled = true;
            FieldCodec<bool>::Load(enabled, *it, ctx);
            c->enabled_ = enabled;
        }
        FieldScope typeScope(ctx, typeName);
        LoadFields(c, entry, ctx, {"type", "enabled"});
    }
}

void ObjectBuilder::ApplyOverrides(GameObject* go, const Json& set, LoadContext& ctx) {
    if (!set.is_object()) ctx.Fail("\"set\" must map component types to fields");
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string& key = it.key();
        FieldScope scope(ctx, "set." + key);
        const auto colon = key.rfind(':');
        GameObject* target = go;
        std::string typeName = key;
        if (colon != std::string::npos) {
            Transform* t = go->transform()->Find(std::string_view(key).substr(0, colon));
            if (!t) ctx.Fail("the template has no child '" + key.substr(0, colon) + "'");
            target = t->gameObject();
            typeName = key.substr(colon + 1);
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) ctx.Fail("unknown component type '" + typeName + "'");
        Component* c = target->GetComponent(*type);
        if (!c) ctx.Fail("'" + target->name + "' has no " + typeName);
        LoadFields(c, it.value(), ctx);
    }
}

GameObject* ObjectBuilder::Build(const Json& j, Transform* parent, Scene* scene, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    // Building recurses into the children: a tree deeper than any real content would only
    // run the stack out.
    if (ctx.depth >= kMaxObjectDepth) {
        ctx.Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    struct DepthScope {
        explicit DepthScope(int& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
        int& depth;
    } depthScope(ctx.depth);
    const std::string parentPath = ctx.objectPath;
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) ctx.Fail("\"name\" must be a string");
        name = it->get<std::string>();
    }

    GameObject* go = nullptr;
    if (auto it = j.find("prefab"); it != j.end()) {
        if (!it->is_string()) ctx.Fail("\"prefab\" must be a template path");
        const std::string path = it->get<std::string>();
        auto* original =
            static_cast<GameObject*>(ResolveAsset(path, GameObject::StaticType(), ctx));
        CloneMap map;
        go = CloneTree(original, scene, map);
        if (j.contains("name")) go->name = name;
    } else {
        go = World::Get().NewObject(name, scene);
    }
    if (parent) go->transform()->SetParent(parent, false);
    ctx.objectPath = parentPath.empty() ? go->name : parentPath + "/" + go->name;
    if (!parent) ctx.roots.push_back(go);

    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!IsObjectKey(it.key())) {
            FieldScope scope(ctx, it.key());
            ctx.Fail("unknown object key");
        }
    }
    if (auto it = j.find("tag"); it != j.end()) {
        FieldScope scope(ctx, "tag");
        FieldCodec<std::string>::Load(go->tag, *it, ctx);
    }
    if (auto it = j.find("layer"); it != j.end()) {
        FieldScope scope(ctx, "layer");
        int layer = -1;
        if (it->is_string()) {
            layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer '" + it->get<std::string>() + "'");
        } else {
            layer = static_cast<int>(detail::ReadInteger(*it, ctx));
            if (layer < 0 || layer >= Layers::kCount) ctx.Fail("layer must be 0..31");
        }
        go->layer_ = layer;
        ++GameObject::layerWrites_;
    }
    ApplyTransform(go, j, ctx);
    if (auto it = j.find("components"); it != j.end()) AddComponents(go, *it, ctx);
    if (auto it = j.find("set"); it != j.end()) ApplyOverrides(go, *it, ctx);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) ctx.Fail("\"children\" must be a list");
        for (const Json& child : *it) Build(child, go->transform(), scene, ctx);
    }
    if (auto it = j.find("active"); it != j.end()) {
        FieldScope scope(ctx, "active");
        bool active = true;
        FieldCodec<bool>::Load(active, *it, ctx);
        go->SetActive(active);
    }
    ctx.objectPath = parentPath;
    return go;
}

void ObjectBuilder::BuildRoots(const Json& j, Scene& scene, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        ctx.Fail("a scene is {\"objects\": [...]}");
    }
    for (const Json& o : j["objects"]) Build(o, nullptr, &scene, ctx);
    ctx.RunFixups();
}

void ObjectBuilder::BuildScene(const Json& j, Scene& scene, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    World& w = World::Get();
    w.SuspendLifecycle();
    try {
        BuildRoots(j, scene, ctx);
    } catch (...) {
        w.ResumeLifecycle();
        for (GameObject* root : ctx.roots) w.DestroyNow(root);
        throw;
    }
    w.ResumeLifecycle();
    const std::vector<GameObject*> roots = ctx.roots;
    for (GameObject* root : roots) {
        if (!root->isDestroyed()) w.RunLifecycle(root);
    }
}

void ObjectBuilder::InspectScene(const Json& j, const std::string& file,
                                 const std::function<void(const Scene& scene)>& inspect) {
    LoadContext ctx;
    ctx.file = file;
    World& w = World::Get();
    Scene scratch(file, -1);
    // Suspended throughout, so neither the inspection nor the destruction gives anything
    // its first lifecycle call (and what never woke gets no OnDestroy).
    w.SuspendLifecycle();
    auto clear = [&] {
        while (!scratch.rootObjects().empty()) w.DestroyNow(scratch.rootObjects().back());
        w.ResumeLifecycle();
    };
    try {
        BuildRoots(j, scratch, ctx);
        inspect(scratch);
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

GameObject* ObjectBuilder::BuildTemplate(const Json& j, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    World& w = World::Get();
    w.SuspendLifecycle();
    GameObject* root = nullptr;
    try {
        root = Build(j, nullptr, nullptr, ctx);
        ctx.RunFixups();
    } catch (...) {
        w.ResumeLifecycle();
        for (GameObject* r : ctx.roots) w.DestroyNow(r);
        throw;
    }
    w.ResumeLifecycle();
    return root;
}

}  // namespace bh
