// The template loader: the bytes as a template file through ObjectBuilder::BuildTemplate,
// then the built object destroyed. The input is also written to Prefabs/Fuzz/Input, so a
// template can name itself (or a nested template by its real path) as content would.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

namespace {

constexpr const char* kInputPath = "Prefabs/Fuzz/Input";

// One load: either a template outside every scene or a ContentError naming the file, never
// both and never anything else; the world's books balance afterwards.
void LoadOnce(const nlohmann::json& j, const std::string& file) {
    bh::World& world = bh::fuzz::TheWorld();
    const size_t sceneRoots = world.activeScene().rootObjects().size();
    const long probeCalls = bh::fuzz::Probe().total();
    bh::GameObject* root = nullptr;
    bool failed = false;
    try {
        root = bh::ObjectBuilder::BuildTemplate(j, file);
    } catch (const bh::ContentError& e) {
        failed = true;
        const std::string what = e.what();
        BH_FUZZ_EXPECT(what.rfind(file, 0) == 0, "the error names the file: " + what);
    }
    BH_FUZZ_EXPECT(failed != (root != nullptr), "a template or an error, exactly one");
    BH_FUZZ_EXPECT(!world.lifecycleSuspended(), "the lifecycle is resumed after the load");
    BH_FUZZ_EXPECT(bh::fuzz::Probe().total() == probeCalls,
                   "building a template makes no lifecycle call");
    BH_FUZZ_EXPECT(world.activeScene().rootObjects().size() == sceneRoots,
                   "a template never lands in the scene");
    if (root) {
        BH_FUZZ_EXPECT(root->isTemplate(), "the built object is a template");
        BH_FUZZ_EXPECT(root->transform()->parent() == nullptr, "the template is a root");
        bh::Object::Destroy(root);
        world.Frame(0);
        BH_FUZZ_EXPECT(bh::fuzz::Probe().total() == probeCalls,
                       "destroying a template that never woke makes no lifecycle call");
    }
}

}  // namespace

BH_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bh::fuzz::Setup(bh::fuzz::Content::Copy);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = bh::fuzz::WriteContent(kInputPath, bh::fuzz::AsText(data, size));
    const nlohmann::json j = bh::fuzz::ParseJson(data, size);
    if (j.is_discarded()) return 0;
    bh::World& world = bh::fuzz::TheWorld();
    const size_t before = world.objectCount();
    LoadOnce(j, file);
    if (world.objectCount() != before) {
        // Nested templates loaded for the first time stay cached for the world's life; a
        // second load finds them all cached, so whatever it leaves is a leak.
        const size_t cached = world.objectCount();
        LoadOnce(j, file);
        BH_FUZZ_EXPECT(world.objectCount() == cached,
                       "a load leaves no object behind (" + std::to_string(cached) + " before, " +
                           std::to_string(world.objectCount()) + " after)");
    }
    return 0;
}
