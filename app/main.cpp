// Blockhole: start-up, the command line and the frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AutoplayCampaign.h"
#include "AutoplayRun.h"
#include "CommandLine.h"
#include "ContentCheckCommand.h"
#include "ScriptedTaps.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Driver.h"
#include "engine/scene/Application.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopAndroidBridge.h"
#include "engine/services/DesktopPublisherSdk.h"
#include "engine/services/ServicePump.h"
#include "engine/services/Services.h"
#include "engine/services/VideoStandIn.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameInfo.h"
#include "game/content/SaveKeys.h"
#include "game/content/SavedState.h"
#include "game/dev/DeveloperMode.h"
#include "game/locale/LanguageTable.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/BrowserStorage.h"
#include "engine/services/BrowserAndroidBridge.h"
#endif

namespace {

#ifndef __EMSCRIPTEN__
// The play check starts this very program again for every run.
std::string SelfExecutable() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("/proc/self/exe") : self.string();
}
#endif

void InstallServices(const app::Options& options) {
    bh::DesktopPublisherConfig config;
    bh::ParseAdsMode(options.ads, config.ads);
    bh::ParseConsent(options.consent, config.consent);
    config.headless = options.run.headless;
    bh::Services::SetPublisher(std::make_unique<bh::DesktopPublisherSdk>(config));
#ifdef __EMSCRIPTEN__
    // The browser's vibrator stands in for the phone's.
    bh::Services::SetAndroid(bh::BrowserAndroidBridge::ForThisBrowser());
#else
    bh::Services::SetAndroid(std::make_unique<bh::DesktopAndroidBridge>());
#endif
    const std::string& dataDir = bh::Paths::DataDirectory();
    bh::Services::SetAnalytics(std::make_unique<bh::DesktopAnalytics>(
        dataDir.empty() ? "" : bh::fs::Join(dataDir, "analytics.jsonl")));
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls one frame per animation frame. main's locals stay alive
// (the browser loop never returns into main), so the frame reaches them through this.
// The window opens in the loop's first call, not in main: the start-up is then two tasks
// with the browser free in between, instead of one long one.
struct BrowserLoop {
    bh::World* world = nullptr;
    bh::Driver* driver = nullptr;
    app::AutoplaySession* autoplay = nullptr;
    const bh::RunOptions* run = nullptr;
    bool opened = false;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (!loop->opened) {
        std::string error;
        if (!loop->driver->Init(*loop->run, error)) {
            bh::Log::Error("cannot start: ", error);
            bh::BrowserPage::StartFailed("start", error);
            emscripten_cancel_main_loop();
            return;
        }
        loop->opened = true;
        return;
    }
    const bool more = loop->autoplay ? loop->autoplay->Step(*loop->world, *loop->driver)
                                     : loop->driver->RunOneFrame(*loop->world);
    // The page reads the game's frame count for its frame-rate figure.
    EM_ASM({ Module.gameFrames = $0; }, static_cast<double>(bh::Time::frameCount()));
    if (more) return;
    emscripten_cancel_main_loop();
    if (loop->autoplay) loop->autoplay->Finish(*loop->world);
    loop->world->ApplicationQuit();
    bh::Log::Info("quit after ", bh::Time::frameCount(), " frames");
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
    if (argc > 1 && std::string(argv[1]) == app::kContentCheckCommand) {
        return app::RunContentCheckCommand(std::vector<std::string>(argv + 2, argv + argc),
                                           SelfExecutable(), std::cout, std::cerr);
    }
#endif
    app::Options options;
    std::string error;
    if (!app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "blockhole: %s\n\n%s", error.c_str(), app::Usage().c_str());
        // In the browser the command line is the page's address: the page says what is wrong.
        bh::BrowserPage::StartFailed("address", error);
        return 2;
    }
    if (options.help) {
        std::printf("%s %s\n\n%s", game::kGameName, game::GameVersion(), app::Usage().c_str());
        return 0;
    }

    // A bot run without its own data folder leaves the player's alone: no folder, no log
    // file, no analytics file, and (below) a save in memory.
    const bool throwaway = options.autoplay && options.dataDir.empty();
    const std::string dataDir = throwaway ? "" : bh::Paths::ResolveDataDirectory(options.dataDir);
    if (!throwaway) {
        if (!bh::Paths::SetDataDirectory(dataDir)) {
            std::fprintf(stderr, "blockhole: cannot create the data folder %s\n", dataDir.c_str());
            return 1;
        }
        bh::Log::SetFile(bh::fs::Join(dataDir, "blockhole.log"));
    }
    bh::Log::Info(game::kGameName, " ", game::GameVersion(), " starting; data in ",
                  throwaway ? "memory" : dataDir);

    const std::string assets =
        options.assetsDir.empty() ? bh::Paths::DefaultAssetsDirectory() : options.assetsDir;
    if (!bh::fs::IsDirectory(assets)) {
        bh::Log::Error("no content folder at ", assets, " (use --assets DIR)");
        return 1;
    }
    bh::Paths::SetAssetsDirectory(assets);

    // The run's engine state, torn down in its documented order when main returns (after the
    // driver and the world, which are made after it).
    bh::EngineContext context;
    bh::World world;
    bh::Random::InitState(options.seed);
    // A headless run draws nothing, so it fits no shadow map either.
    bh::RenderSettings::SetShadows(
        options.shadows && !options.run.headless ? bh::ShadowQuality::On : bh::ShadowQuality::Off);
    // --language over the platform's (SDL's list in a window, LANG and LC_* without one).
    bh::Application::SetSystemLanguage(
        options.language.empty() ? bh::SystemLocale::Preferred(!options.run.headless)
                                 : LanguageTable::CheckRequestedLanguage(options.language));
    bh::Log::Info("system language ", bh::Application::systemLanguage());
    if (options.developer) DeveloperMode::SetEnabled(true);
    InstallServices(options);
    world.AddSystem<bh::ServicePump>();
    // Sound: the speaker in a window; headless, the null device mixes every frame into
    // memory (and keeps it for --record-audio).
    world.AddSystem<bh::AudioSystem>();
    if (!options.run.headless) {
        std::string why;
        if (!bh::Audio::OpenSpeaker(why)) bh::Log::Warning("playing without sound: ", why);
    }
    if (!options.recordAudio.empty()) bh::Audio::StartRecording();
    // In a window a rewarded video shows its stand-in; headless it answers at once.
    if (!options.run.headless) world.AddSystem<bh::VideoStandIn>();
    // A bot run without its own data folder plays on a throwaway store: it neither reads nor
    // changes the player's progress, so the same seed gives the same run anywhere.
    if (throwaway) {
        bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
    } else {
        auto store = bh::KeyValueStore::Open(bh::fs::Join(dataDir, "save.db"));
#ifdef __EMSCRIPTEN__
        // The data folder is the page's IndexedDB copy: every committed write goes back.
        store->SetCommitListener([] { bh::BrowserStorage::Sync(); });
#endif
        bh::PlayerPrefs::Install(std::move(store));
    }
    bh::Log::Info("stored stage ", SavedState::Stage());

    // Before any scene reads the store: every write is committed as it is made.
    for (const auto& [key, value] : options.presets) bh::PlayerPrefs::SetInt(key, value);

    // Layer names first: scene files name layers.
    bh::PhysicsSettings::LoadAndApply();
    if (!bh::SceneManager::LoadBuildList(bh::fs::Join(assets, "Scenes"))) return 1;
    if (options.autoplay && options.campaign > 0) {
        if (!app::PrepareCampaign(options)) return 1;
    } else if (options.autoplay) {
        if (!app::PrepareAutoplay(options)) {
            bh::BrowserPage::StartFailed("address", "the bot cannot play that stage");
            return 1;
        }
    } else if (options.scene.empty()) {
        bh::SceneManager::LoadScene(0);
    } else if (bh::SceneManager::GetBuildIndexByName(options.scene) < 0) {
        bh::Log::Error("no scene named '", options.scene, "' in the build list");
        bh::BrowserPage::StartFailed("address", "no scene named '" + options.scene + "'");
        return 2;
    } else {
        bh::SceneManager::LoadScene(options.scene);
    }

    std::unique_ptr<bh::Driver> driver =
        options.run.headless ? bh::CreateHeadlessDriver() : bh::CreateWindowDriver();
    if (!driver) {
        bh::Log::Error("this build has no window driver; run with --headless");
        return 1;
    }
#ifndef __EMSCRIPTEN__
    if (!driver->Init(options.run, error)) {
        bh::Log::Error("cannot start: ", error);
        return 1;
    }
#endif
    app::ScriptedTaps taps(options.taps);
    if (!options.taps.empty())
        bh::InputSystem::Get().SetScript(
            [&taps](bh::Vector2& p, bool& held) { taps.Step(p, held); });
#ifdef __EMSCRIPTEN__
    if (options.autoplay && options.campaign > 0) {
        bh::Log::Error("a campaign runs on the desktop; the page plays one stage (?stage=N)");
        bh::BrowserPage::StartFailed("address", "a campaign runs on the desktop");
        return 2;
    }
    std::unique_ptr<app::AutoplaySession> autoplay;
    if (options.autoplay) autoplay = std::make_unique<app::AutoplaySession>(options);
    // One thread for the game and the page: the next scene loads a template or asset a frame.
    world.sceneLoading().sliceLoads = true;
    BrowserLoop loop{&world, driver.get(), autoplay.get(), &options.run};
    // 0: the browser's animation frame paces the loop; true: main does not return.
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, true);
#endif
    int code = options.autoplay && options.campaign > 0 ? app::RunCampaign(options, world, *driver)
               : options.autoplay                       ? app::RunAutoplay(options, world, *driver)
                                                        : driver->Run(world);
    if (options.run.headless && !options.autoplay && world.contentErrorCount() > 0) {
        std::fprintf(stderr, "blockhole: stopped on broken content: %s\n",
                     world.firstContentError().c_str());
        code = 1;
    }
    world.ApplicationQuit();
    bh::Log::Info("quit after ", bh::Time::frameCount(), " frames");
    if (!options.recordAudio.empty()) {
        std::string why;
        if (bh::Audio::WriteRecording(options.recordAudio, why)) {
            bh::Log::Info("sound of the run written to ", options.recordAudio);
        } else {
            bh::Log::Error("no sound written: ", why);
            if (code == 0) code = 1;
        }
    }
    return code;
}
