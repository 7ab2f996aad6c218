// Cost of one save write and one save read on a real file (WAL, synchronous=FULL, so each
// write includes its fsync). Set BH_BENCH_DIR to measure on another disk than /tmp.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

class ScratchSave {
public:
    ScratchSave() {
        const char* base = std::getenv("BH_BENCH_DIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/bh-bench-XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = bh::KeyValueStore::Open(dir_ + "/save.db");
        // A realistic save: fifty stages of stars and the usual settings.
        for (int i = 1; i <= 50; ++i) store_->SetInt("Star_" + std::to_string(i), 3);
        store_->SetInt("Vibration", 1);
        store_->SetInt("BallSelect", 2);
    }
    ~ScratchSave() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bh::KeyValueStore& Store() { return *store_; }

private:
    std::string dir_;
    std::unique_ptr<bh::KeyValueStore> store_;
};

void BM_SetIntFile(benchmark::State& state) {
    ScratchSave save;
    if (save.Store().IsInMemory()) state.SkipWithError("no file store");
    const std::string key = "GemCount";
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(save.Store().SetInt(key, ++value));
}
BENCHMARK(BM_SetIntFile)->Unit(benchmark::kMicrosecond);

void BM_GetIntFile(benchmark::State& state) {
    ScratchSave save;
    save.Store().SetInt("GemCount", 120);
    const std::string key = "GemCount";
    for (auto _ : state) benchmark::DoNotOptimize(save.Store().GetInt(key, 0));
}
BENCHMARK(BM_GetIntFile);

// The same write without a disk under it: what the fsync of the file store costs on top.
void BM_SetIntMemory(benchmark::State& state) {
    auto store = bh::KeyValueStore::OpenInMemory();
    const std::string key = "GemCount";
    int value = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->SetInt(key, ++value));
}
BENCHMARK(BM_SetIntMemory);

}  // namespace

BENCHMARK_MAIN();
