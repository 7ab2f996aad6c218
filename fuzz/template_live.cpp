// A template brought to life: the bytes built as a template (as template_loader does), then
// placed in the scene as the game places one (Instantiate: Awake, OnEnable) and played for
// one frame (Start, Update, a fixed step), then destroyed. This is where content values that
// load fine but break a component on its first frame show up.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

namespace {

constexpr const char* kInputPath = "Prefabs/Fuzz/Input";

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
    // Game components keep state in the world and in their statics while they live; a world
    // of its own per input keeps one input from steering the next.
    bh::World& world = bh::fuzz::FreshWorld();
    bh::GameObject* root = nullptr;
    try {
        root = bh::ObjectBuilder::BuildTemplate(j, file);
    } catch (const bh::ContentError&) {
        return 0;
    }
    BH_FUZZ_EXPECT(root != nullptr, "a template or an error");
    bh::GameObject* made = bh::Instantiate(root);
    BH_FUZZ_EXPECT(made != nullptr && !made->isTemplate(), "the clone lives in a scene");
    const bh::Ref<bh::GameObject> clone(made);  // the frame may destroy it
    world.Frame(1.0f / 50.0f);                  // one fixed step too
    if (bh::GameObject* c = clone.get()) bh::Object::Destroy(c);
    world.Frame(0);
    return 0;
}
