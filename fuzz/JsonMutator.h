#pragma once
// A mutator for the JSON targets that edits content as content: it parses the input and
// changes one thing the way a content author (or a broken tool) would: a number to a boundary
// value, a string to a real content path or type name, a field the named component really
// has, a component of a registered type, a subtree copied elsewhere, an object nested deep.
// Byte-level mutations still run a quarter of the time and whenever the input is not JSON,
// so the parser and the error paths keep their share.
//
// Coverage alone cannot lead libFuzzer to a value out of a field's range or to a nest too
// deep for the stack: the code takes the same branches at depth 50 as at depth 5,000. Those
// are the faults content loaders are known for, so the mutator proposes them on purpose.
#include <cstddef>
#include <cstdint>

namespace bh::fuzz {

size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed);

}  // namespace bh::fuzz

// In a target's .cpp: libFuzzer then mutates through MutateJson.
#define BH_FUZZ_JSON_MUTATOR                                                              \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, \
                                              unsigned seed) {                            \
        return ::bh::fuzz::MutateJson(data, size, maxSize, seed);                         \
    }
