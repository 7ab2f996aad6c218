#pragma once
// What the fuzz targets share: one world per process with the layer names of the content, a
// private copy of assets/ that a target may write its input into (so content can name the
// input by path, as a template naming itself would), and checks that stop the run with a
// message libFuzzer reports as a crash.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bh {
class World;
}

namespace bh::fuzz {

enum class Content {
    Repository,  // read the repository's assets/ in place
    Copy,        // a copy of it under /tmp, private to this process, removed at exit
};

// Once, from LLVMFuzzerInitialize: quiet log, content root, a world, layer names.
void Setup(Content content);

// The shared world (made by Setup).
World& TheWorld();
// Ends the world and makes a new one, for targets whose content caches must not grow
// without bound.
World& FreshWorld();

// The content root the loaders read (the copy with Content::Copy).
const std::string& AssetsRoot();
// Writes `text` as the file of content path `path` ("Prefabs/Fuzz/Input") under the copy and
// answers the file name. Only with Content::Copy.
std::string WriteContent(const std::string& path, std::string_view text);
void RemoveContent(const std::string& path);

// The bytes as JSON, parsed the way Resources parses a file (no exceptions; discarded when
// the text is not JSON).
nlohmann::json ParseJson(const uint8_t* data, size_t size);
std::string_view AsText(const uint8_t* data, size_t size);

// A broken promise of the code under test: prints what and aborts.
[[noreturn]] void Broken(const std::string& what);

// Lifecycle calls seen by FuzzProbe components, a component type only the fuzz targets
// register, so content under test can carry one ({"type": "FuzzProbe"}) and a target can
// tell whether a load that promises no lifecycle call made one. Its interface methods
// SetCount(int), SetSpeed(float) and SetFlag(bool) leave what they were handed here too.
struct ProbeCalls {
    int count = 0;
    float speed = 0;
    bool flag = false;
    long awake = 0;
    long enable = 0;
    long start = 0;
    long disable = 0;
    long destroy = 0;
    long total() const { return awake + enable + start + disable + destroy; }
};
ProbeCalls& Probe();

}  // namespace bh::fuzz

#define BH_FUZZ_EXPECT(condition, what)                                            \
    do {                                                                           \
        if (!(condition)) ::bh::fuzz::Broken(std::string(#condition ": ") + what); \
    } while (false)
