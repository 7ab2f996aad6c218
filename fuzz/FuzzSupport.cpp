#include "fuzz/FuzzSupport.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Random.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/UiMethods.h"

namespace bh::fuzz {

// A behaviour that only counts its lifecycle calls; content under test may add it anywhere.
class FuzzProbe : public Behaviour {
    BH_TYPE(FuzzProbe, Behaviour)
public:
    int count = 0;
    float speed = 0;
    Ref<GameObject> target;

    void SetCount(int v) { Probe().count = v; }
    void SetSpeed(float v) { Probe().speed = v; }
    void SetFlag(bool v) { Probe().flag = v; }

    void Awake() override { ++Probe().awake; }
    void OnEnable() override { ++Probe().enable; }
    void Start() override { ++Probe().start; }
    void OnDisable() override { ++Probe().disable; }
    void OnDestroy() override { ++Probe().destroy; }
};

BH_REFLECT(FuzzProbe) {
    b.Field("count", &FuzzProbe::count);
    b.Field("speed", &FuzzProbe::speed);
    b.Field("target", &FuzzProbe::target);
}

// For interface bindings, whose fixed arguments scene files store as text.
BH_UI_METHODS(FuzzProbe) {
    m.Add("SetCount", &FuzzProbe::SetCount);
    m.Add("SetSpeed", &FuzzProbe::SetSpeed);
    m.Add("SetFlag", &FuzzProbe::SetFlag);
}

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kCopyPrefix = "bh-fuzz-";

struct State {
    Content content = Content::Repository;
    std::string root;
    std::string copy;  // the private copy, when there is one
    // Left allocated at exit on purpose: the world's teardown is not what we fuzz, and the
    // pointer keeps it reachable for the leak check.
    World* world = nullptr;
};

State& S() {
    static State s;
    return s;
}

void RemoveCopy() {
    if (S().copy.empty()) return;
    std::error_code ec;
    stdfs::remove_all(S().copy, ec);
    S().copy.clear();
}

// A run that crashed leaves its copy behind (libFuzzer exits without atexit then); a later
// run clears the copies of processes that are gone.
void RemoveStaleCopies() {
    std::error_code ec;
    for (auto it = stdfs::directory_iterator("/tmp", ec); !ec && it != stdfs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kCopyPrefix, 0) != 0) continue;
        const long pid =
            std::strtol(name.c_str() + std::char_traits<char>::length(kCopyPrefix), nullptr, 10);
        if (pid <= 0 || kill(static_cast<pid_t>(pid), 0) == 0) continue;
        std::error_code ignored;
        stdfs::remove_all(it->path(), ignored);
    }
}

std::string MakeCopy(const std::string& from) {
    RemoveStaleCopies();
    std::string pattern = "/tmp/" + std::string(kCopyPrefix) + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) Broken("cannot make a folder under /tmp");
    const std::string dir = pattern + "/assets";
    std::error_code ec;
    stdfs::copy(from, dir, stdfs::copy_options::recursive, ec);
    if (ec) Broken("cannot copy " + from + " to " + dir + ": " + ec.message());
    S().copy = pattern;
    std::atexit(&RemoveCopy);
    return dir;
}

void MakeWorld() {
    S().world = new World();
    Random::InitState(1);
    // Content names layers; without the names a layer string would always be refused.
    PhysicsSettings::LoadAndApply();
}

}  // namespace

ProbeCalls& Probe() {
    static ProbeCalls calls;
    return calls;
}

void Setup(Content content) {
    // Errors of content under test are expected by the million; only a crash should speak.
    Log::SetMinimumLevel(LogLevel::Error);
    std::string assets;
    if (const char* env = std::getenv("BH_FUZZ_ASSETS")) {
        assets = env;
    } else {
        assets = Paths::DefaultAssetsDirectory();
    }
    if (!fs::IsDirectory(fs::Join(assets, "Scenes"))) {
        Broken("no content folder at " + assets + " (set BH_FUZZ_ASSETS)");
    }
    S().content = content;
    S().root = content == Content::Copy ? MakeCopy(assets) : assets;
    Paths::SetAssetsDirectory(S().root);
    // Anything a component saves or logs to a file stays in the private folder.
    if (!S().copy.empty()) Paths::SetDataDirectory(fs::Join(S().copy, "data"));
    MakeWorld();
}

World& TheWorld() {
    return *S().world;
}

World& FreshWorld() {
    delete S().world;
    MakeWorld();
    return *S().world;
}

const std::string& AssetsRoot() {
    return S().root;
}

std::string WriteContent(const std::string& path, std::string_view text) {
    if (S().content != Content::Copy) Broken("WriteContent needs the private content copy");
    const std::string file = fs::Join(S().root, path + ".json");
    fs::CreateDirectories(stdfs::path(file).parent_path().string());
    if (!fs::WriteFileAtomic(file, std::string(text))) Broken("cannot write " + file);
    return file;
}

void RemoveContent(const std::string& path) {
    if (S().content != Content::Copy) return;
    fs::Remove(fs::Join(S().root, path + ".json"));
}

nlohmann::json ParseJson(const uint8_t* data, size_t size) {
    const std::string_view text = AsText(data, size);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

std::string_view AsText(const uint8_t* data, size_t size) {
    return size == 0 ? std::string_view()
                     : std::string_view(reinterpret_cast<const char*>(data), size);
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "\n==fuzz== broken promise: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace bh::fuzz
