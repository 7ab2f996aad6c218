#include "support/GameBenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/platform/Paths.h"
#include "support/AllocationCounter.h"

namespace benchsupport {

int RunGameBenchmarks(int argc, char** argv) {
    bh::Paths::SetAssetsDirectory(bh::Paths::DefaultAssetsDirectory());
    if (!AllocationCounter::SeesAllocations()) {
        std::fprintf(stderr, "the allocation counter sees nothing; counts would mean nothing\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
