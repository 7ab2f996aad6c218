// Text and interface costs: building the glyph atlas for the texts of all ten languages
// (time, glyphs, texture memory), reading the font files, laying out a label, and one frame
// of layout and draw list for a HUD-sized interface.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/ui/LanguageSamples.h"
#include "engine/core/Utf8.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace bh;

std::u32string AllTexts(const char* onlyLanguage = nullptr) {
    std::string all;
    for (const auto& s : test::LanguageSamples()) {
        if (onlyLanguage && std::string(s.language) != onlyLanguage) continue;
        for (const char* t : s.texts) all += t;
    }
    return utf8::Decode(all);
}

// Every language's texts into one fresh atlas, at the given em sizes (one per label size
// the interface uses). Fonts are already open: that cost is measured separately.
void BuildAtlas(benchmark::State& state, std::vector<float> sizes) {
    struct Sample {
        std::string language;
        std::u32string text;
    };
    std::vector<Sample> samples;
    for (const auto& s : test::LanguageSamples())
        samples.push_back({s.language, AllTexts(s.language)});
    FontAtlas::Stats stats;
    for (auto _ : state) {
        FontAtlas atlas(512, 2048);
        for (const Sample& s : samples) {
            for (float px : sizes) atlas.Prepare(s.text, px, FontStyle::Normal, s.language);
        }
        stats = atlas.stats();
        benchmark::DoNotOptimize(stats);
    }
    state.counters["glyphs"] = stats.glyphs;
    state.counters["pages"] = stats.pages;
    state.counters["texture_MiB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
    state.counters["packed_MiB"] = static_cast<double>(stats.usedPixels * 4) / (1024.0 * 1024.0);
    state.counters["font_files_MiB"] =
        static_cast<double>(FontLibrary::Get().fileBytes()) / (1024.0 * 1024.0);
}

void BM_AtlasTenLanguagesOneSize(benchmark::State& state) {
    BuildAtlas(state, {32});
}
BENCHMARK(BM_AtlasTenLanguagesOneSize)->Unit(benchmark::kMillisecond);

void BM_AtlasTenLanguagesThreeSizes(benchmark::State& state) {
    BuildAtlas(state, {24, 32, 48});
}
BENCHMARK(BM_AtlasTenLanguagesThreeSizes)->Unit(benchmark::kMillisecond);

// One language at a time, as the game runs: the atlas for each language's record.
void BM_AtlasOneLanguage(benchmark::State& state) {
    const char* languages[] = {"en", "fr", "de", "it",      "ja",
                               "pt", "ru", "es", "zh-Hans", "zh-Hant"};
    const char* language = languages[state.range(0)];
    const std::u32string text = AllTexts(language);
    FontAtlas::Stats stats;
    for (auto _ : state) {
        FontAtlas atlas(512, 2048);
        atlas.Prepare(text, 32, FontStyle::Normal, language);
        stats = atlas.stats();
    }
    state.SetLabel(language);
    state.counters["glyphs"] = stats.glyphs;
    state.counters["texture_MiB"] = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_AtlasOneLanguage)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// Opening the fonts the first time: reading the files and reading their tables.
void BM_OpenFontFiles(benchmark::State& state) {
    const std::string latin = FontLibrary::Get().FontFile(FontLibrary::Role::LatinRegular);
    const std::string cjk = FontLibrary::Get().FontFile(FontLibrary::Role::CjkRegular);
    for (auto _ : state) {
        auto a = std::make_shared<const std::string>(*fs::ReadFile(latin));
        auto b = std::make_shared<const std::string>(*fs::ReadFile(cjk));
        auto fa = FontFace::Create(a, 0, latin);
        auto fb = FontFace::Create(b, 0, cjk);
        benchmark::DoNotOptimize(fa);
        benchmark::DoNotOptimize(fb);
    }
}
BENCHMARK(BM_OpenFontFiles)->Unit(benchmark::kMillisecond);

// Relaying out one label after its text changed (a counter that ticks).
void BM_LayoutLabel(benchmark::State& state) {
    TextSettings s;
    s.fontSize = 60;
    s.width = 800;
    s.height = 200;
    s.pixelsPerUnit = 0.5f;
    const std::u32string texts[2] = {U"Möchtest du einen neuen Ball kaufen? 12/30",
                                     U"新しいボールを購入しますか？ 12/30"};
    TextLayout layout;
    int i = 0;
    for (auto _ : state) {
        layout.Build(texts[i++ & 1], s);
        benchmark::DoNotOptimize(layout.glyphs().data());
    }
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);

// One frame of the interface system for a HUD: 40 images and 20 labels under one canvas.
void BM_InterfaceFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    World world;
    Screen::Set(1080, 2340);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("E", root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {300, 120};
        rt->SetAnchoredPosition(
            {static_cast<float>((i % 3) * 320 - 320), static_cast<float>(i * 30 - 900)});
        if (i % 3 == 2) {
            auto* t = go->AddComponent<Text>();
            t->text = "Stage " + std::to_string(i);
        } else {
            go->AddComponent<Image>();
        }
    }
    UiSystem& ui = UiSystem::Get();
    ui.Rebuild();  // glyphs rasterised once, outside the timing
    for (auto _ : state) {
        ui.Rebuild();
        benchmark::DoNotOptimize(ui.drawList().vertices.data());
    }
    state.counters["quads"] = ui.stats().quads;
    state.counters["draw_commands"] = ui.stats().commands;
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
