#include "support/SkinnedAssets.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/platform/Paths.h"

namespace benchsupport {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kCatalogue = "Data/BenchShopData";
constexpr int kBackgrounds = 8;  // as many as the shop sells

SkinChoice& Chosen() {
    static SkinChoice choice;
    return choice;
}

bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string s(text);
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

void FromEnvironment(const char* name, int& out) {
    if (const char* v = std::getenv(name); v && !ReadNumber(v, out))
        std::fprintf(stderr, "%s=%s is not a number; keeping %d\n", name, v, out);
}

bool ReadJson(const fs::path& file, json& out) {
    std::ifstream in(file);
    if (!in) return false;
    out = json::parse(in, nullptr, false);
    return !out.is_discarded();
}

bool WriteJson(const fs::path& file, const json& j) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    out << j.dump(1);
    return static_cast<bool>(out);
}

// The stage controller's fields in the game scene, or null.
json* ControllerFields(json& scene) {
    if (!scene.contains("objects")) return nullptr;
    for (json& o : scene["objects"]) {
        if (o.value("name", "") != "GameManager" || !o.contains("components")) continue;
        for (json& c : o["components"])
            if (c.value("type", "") == "GameManager") return &c;
    }
    return nullptr;
}

bool Exists(const fs::path& root, const std::string& path) {
    return fs::exists(root / (path + ".json"));
}

// A placeholder sphere in the skin's own material, as the skin finish ball shows it.
json StandInLook(const fs::path& root, int k) {
    json renderer = {{"type", "MeshRenderer"}, {"mesh", "Sphere"}};
    const std::string material = "Materials/Skin_" + std::to_string(k);
    if (Exists(root, material)) renderer["material"] = material;
    return {{"name", "BenchLook_" + std::to_string(k)}, {"s", 1.02}, {"components", {renderer}}};
}

// Blocks of varied height lining both sides of the track, outside the walls, from behind the
// start to past the end of the longest track.
json StandInScenery(const fs::path& root) {
    json renderer = {{"type", "MeshRenderer"}, {"mesh", "Cube"}};
    if (Exists(root, "Materials/Floor")) renderer["material"] = "Materials/Floor";
    json children = json::array();
    int i = 0;
    for (float z = -40; z <= 1200; z += 12, ++i) {
        for (const float x : {-16.0f, 16.0f}) {
            const float h = 3.0f + static_cast<float>((i * 7) % 6);
            children.push_back({{"name", "Block"},
                                {"p", {x, h / 2, z}},
                                {"s", {4, h, 4}},
                                {"components", {renderer}}});
        }
    }
    return {{"name", "BenchScenery"}, {"children", children}};
}

// The template paths of items 2..count: the catalogue's own where the template exists, else
// a stand-in written under Prefabs/BenchSkins.
json Templates(const fs::path& root, int count, const char* kind, bool ball) {
    json list = json::array();
    for (int k = 2; k <= count; ++k) {
        const std::string own = std::string("Prefabs/Skins/") + kind + "_" + std::to_string(k);
        if (Exists(root, own)) {
            list.push_back({{"asset", own}});
            continue;
        }
        const std::string standIn =
            std::string("Prefabs/BenchSkins/") + kind + "_" + std::to_string(k);
        WriteJson(root / (standIn + ".json"), ball ? StandInLook(root, k) : StandInScenery(root));
        list.push_back({{"asset", standIn}});
    }
    return list;
}

}  // namespace

SkinChoice TakeSkinChoice(int& argc, char** argv) {
    SkinChoice& c = Chosen();
    FromEnvironment("BH_BENCH_BALL_SKIN", c.ball);
    FromEnvironment("BH_BENCH_BG_SKIN", c.bg);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        int* into = a.starts_with("--ball-skin=") ? &c.ball
                    : a.starts_with("--bg-skin=") ? &c.bg
                                                  : nullptr;
        if (into) {
            if (!ReadNumber(a.substr(a.find('=') + 1), *into))
                std::fprintf(stderr, "%s: not a number; keeping %d\n", argv[i], *into);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return c;
}

const SkinChoice& ChosenSkins() {
    return Chosen();
}

SkinnedAssets::SkinnedAssets() : previous_(bh::Paths::AssetsDirectory()) {
    const fs::path assets = previous_;
    json scene;
    if (!ReadJson(assets / "Scenes" / "GameScene.json", scene)) {
        why_ = "cannot read Scenes/GameScene.json";
        return;
    }
    json* fields = ControllerFields(scene);
    if (!fields) {
        why_ = "the game scene has no stage controller";
        return;
    }
    if (fields->contains("shopdata")) return;  // the real catalogue: nothing to add

    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "blockhole-bench-skins-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        why_ = "cannot make a scratch folder";
        return;
    }
    scratch_ = pattern;
    const fs::path root = scratch_;
    fs::copy(assets, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        why_ = "cannot copy the assets: " + ec.message();
        return;
    }
    json theme;
    if (!ReadJson(root / "Data" / "MaterialData.json", theme)) {
        why_ = "cannot read Data/MaterialData.json";
        return;
    }
    const int balls = 1 + static_cast<int>(theme.value("skinMaterailList", json::array()).size());
    json catalogue = {{"$type", "ShopData"},
                      {"BallCostList", std::vector<int>(static_cast<size_t>(balls), 0)},
                      {"BGCostList", std::vector<int>(kBackgrounds, 0)},
                      {"skinBallList", Templates(root, balls, "Ball", true)},
                      {"skinBGList", Templates(root, kBackgrounds, "BG", false)}};
    (*ControllerFields(scene))["shopdata"] = kCatalogue;
    if (!WriteJson(root / (std::string(kCatalogue) + ".json"), catalogue) ||
        !WriteJson(root / "Scenes" / "GameScene.json", scene)) {
        why_ = "cannot write the stand-in catalogue";
        return;
    }
    bh::Paths::SetAssetsDirectory(scratch_);
}

SkinnedAssets::~SkinnedAssets() {
    bh::Paths::SetAssetsDirectory(previous_);
    if (!scratch_.empty()) {
        std::error_code ec;
        fs::remove_all(scratch_, ec);
    }
}

}  // namespace benchsupport
