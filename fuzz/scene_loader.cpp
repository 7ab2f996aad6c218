// The scene loader: the bytes as a scene file, built for a look with
// ObjectBuilder::InspectScene (no lifecycle call at all, as the content check builds scenes)
// and gone again afterwards.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

namespace {

const std::string kFile = "Scenes/Fuzz.json";

// Every object shown belongs to the scratch scene and is alive. Walked with a list rather
// than by recursion, so a deep file cannot overflow the harness's own stack.
void CheckTree(const bh::GameObject* root, const bh::Scene& scene) {
    std::vector<const bh::GameObject*> pending{root};
    while (!pending.empty()) {
        const bh::GameObject* go = pending.back();
        pending.pop_back();
        BH_FUZZ_EXPECT(go->scene() == &scene, "an object shown belongs to the scene shown");
        BH_FUZZ_EXPECT(!go->isDestroyed(), "the scene shows live objects");
        for (const bh::Transform* child : go->transform()->children()) {
            pending.push_back(child->gameObject());
        }
    }
}

void InspectOnce(const nlohmann::json& j) {
    bh::World& world = bh::fuzz::TheWorld();
    const size_t sceneRoots = world.activeScene().rootObjects().size();
    const long probeCalls = bh::fuzz::Probe().total();
    bool inspected = false;
    bool failed = false;
    try {
        bh::ObjectBuilder::InspectScene(j, kFile, [&](const bh::Scene& scene) {
            inspected = true;
            BH_FUZZ_EXPECT(world.lifecycleSuspended(), "the lifecycle stays off for the look");
            for (const bh::GameObject* root : scene.rootObjects()) {
                BH_FUZZ_EXPECT(root->transform()->parent() == nullptr, "a root has no parent");
                CheckTree(root, scene);
            }
        });
    } catch (const bh::ContentError& e) {
        failed = true;
        const std::string what = e.what();
        BH_FUZZ_EXPECT(what.rfind(kFile, 0) == 0, "the error names the file: " + what);
    }
    BH_FUZZ_EXPECT(inspected != failed, "the scene is shown or an error thrown, exactly one");
    BH_FUZZ_EXPECT(!world.lifecycleSuspended(), "the lifecycle is resumed afterwards");
    BH_FUZZ_EXPECT(bh::fuzz::Probe().total() == probeCalls,
                   "a scene built for a look makes no lifecycle call");
    BH_FUZZ_EXPECT(world.activeScene().rootObjects().size() == sceneRoots,
                   "nothing of the file lands in the active scene");
}

}  // namespace

BH_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bh::fuzz::Setup(bh::fuzz::Content::Repository);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json j = bh::fuzz::ParseJson(data, size);
    if (j.is_discarded()) return 0;
    bh::World& world = bh::fuzz::TheWorld();
    const size_t before = world.objectCount();
    InspectOnce(j);
    if (world.objectCount() != before) {
        // Templates the scene names are cached on first use; the second look must leave the
        // count as it found it.
        const size_t cached = world.objectCount();
        InspectOnce(j);
        BH_FUZZ_EXPECT(world.objectCount() == cached,
                       "a look leaves no object behind (" + std::to_string(cached) + " before, " +
                           std::to_string(world.objectCount()) + " after)");
    }
    return 0;
}
