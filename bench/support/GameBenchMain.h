#pragma once
// The main of a benchmark program that plays the real game content and counts allocations:
// the repository's assets, a check that the allocation counter sees anything at all (else
// its zeros would mean nothing), then Google Benchmark.
namespace benchsupport {

int RunGameBenchmarks(int argc, char** argv);

}  // namespace benchsupport
