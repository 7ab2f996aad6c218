// A record loader: the bytes as the file of a record of type BH_FUZZ_RECORD_TYPE under
// assets/BH_FUZZ_RECORD_FOLDER, loaded with Resources::Load as the game loads records (file,
// JSON, "$type", the reflected field codecs, templates the record names). One source for
// every record type; fuzz/CMakeLists.txt makes a target per type with bh_record_fuzzer.
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

#ifndef BH_FUZZ_RECORD_TYPE
#error "BH_FUZZ_RECORD_TYPE names the record type (bh_record_fuzzer sets it)"
#endif

namespace {

// Each load caches its record under its path for the world's life, and the cache cannot
// forget one entry, so every input gets a path of its own and the world starts afresh now
// and then (templates the records name are read again then).
constexpr int kLoadsPerWorld = 256;

const bh::TypeInfo* g_type = nullptr;
int g_loads = 0;

}  // namespace

BH_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bh::fuzz::Setup(bh::fuzz::Content::Copy);
    g_type = bh::TypeRegistry::Find(BH_FUZZ_RECORD_TYPE);
    if (!g_type) {
        bh::fuzz::Broken("no registered type " BH_FUZZ_RECORD_TYPE " to load records of");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_loads == kLoadsPerWorld) {
        bh::fuzz::FreshWorld();
        g_loads = 0;
    }
    const std::string path =
        std::string(BH_FUZZ_RECORD_FOLDER) + "/Fuzz_" + std::to_string(g_loads++);
    const std::string file = bh::fuzz::WriteContent(path, bh::fuzz::AsText(data, size));
    bh::World& world = bh::fuzz::TheWorld();
    const long probeCalls = bh::fuzz::Probe().total();

    std::string error;
    bh::Object* record = bh::Resources::Load(path, *g_type, error);
    bh::fuzz::RemoveContent(path);

    BH_FUZZ_EXPECT((record != nullptr) == error.empty(),
                   "a record or an error, exactly one (error: '" + error + "')");
    BH_FUZZ_EXPECT(!world.lifecycleSuspended(), "the lifecycle is resumed after the load");
    BH_FUZZ_EXPECT(bh::fuzz::Probe().total() == probeCalls,
                   "loading a record makes no lifecycle call");
    if (!record) {
        BH_FUZZ_EXPECT(error.rfind(file, 0) == 0, "the error names the file: " + error);
        return 0;
    }
    BH_FUZZ_EXPECT(record->GetType().IsA(*g_type), "the record is a " BH_FUZZ_RECORD_TYPE);
    if (const auto* asset = dynamic_cast<const bh::Asset*>(record)) {
        BH_FUZZ_EXPECT(asset->assetPath == path, "the record knows its path");
    }
    BH_FUZZ_EXPECT(bh::Resources::PathOf(record) == path, "the cache names the record's path");
    // Cached: the same object again, though the file is gone now.
    std::string again;
    BH_FUZZ_EXPECT(bh::Resources::Load(path, *g_type, again) == record,
                   "a second load answers the cached record");
    return 0;
}
