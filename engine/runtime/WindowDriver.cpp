// The game in a real window: the platform's events in as plain data, GL frames out. The
// developer overlay's hooks see every event first and draw after the game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/WindowHooks.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/runtime/AppLifecycle.h"
#include "engine/runtime/Driver.h"
#include "engine/runtime/RenderQuality.h"
#include "engine/runtime/SdlGlWindow.h"
#include "engine/runtime/WindowInput.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
namespace bh {
namespace {

// A frame longer than this (a stall, a breakpoint) counts as this long.
constexpr double kMaxFrameSeconds = 0.25;
// A screenshot waits this much real time past its game time before it is taken anyway (a
// paused game never reaches it).
constexpr double kScreenshotGraceSeconds = 30.0;
#ifndef __EMSCRIPTEN__
// The pace of a display without vsync when the game asks for no frame rate.
constexpr int kFallbackFrameRate = 60;
// How often a paused game looks for the player's return.
constexpr double kPausedPollSeconds = 1.0 / 30.0;
#endif

class SdlWindowDriver final : public Driver {
public:
    ~SdlWindowDriver() override;
    bool Init(const RunOptions& options, std::string& error) override;
    bool RunOneFrame(World& world) override;

private:
    bool TakeScreenshot(const std::string& path);
    bool RequestScreenshot(const std::string& path) override {
        requestedShot_ = path;
        return true;
    }
    void PrintStats(const RenderSystem* rs, double frameMs);
    // How much the GPU draws: the level of the quality ladder, which a browser page moves
    // with the frame rate (the drawing buffer's density is part of it there).
    void KeepQuality(double frameSeconds, double busySeconds);
    void ApplyQuality();
    // True while the game is paused (no frame runs).
    bool FollowLifecycle();

    RunOptions options_;
    bool shotTaken_ = false;  // the --screenshot frame was saved (or tried)
    std::string requestedShot_;
    std::unique_ptr<SdlGlWindow> window_;
    bool hooksToldCreated_ = false;
    std::unique_ptr<SdlEventPump> events_;
    std::vector<WindowEvent> pending_;  // this frame's events; keeps its room
    AppLifecycle lifecycle_;
    double lastFrameStart_ = 0;
    // --stats: sums over the current second.
    double statsSince_ = 0, statsFrameMs_ = 0, statsRenderMs_ = 0;
    int statsFrames_ = 0, statsDrawCalls_ = 0;
    RenderQuality quality_;
    int qualityWidth_ = 0, qualityHeight_ = 0;  // the window the ladder was made for
    float qualityRatio_ = 0;
    // Multisampling is the backend's to switch (false: the window's own surface has it).
    bool samplesAreOurs_ = true;
    int appliedSamples_ = -1;
    // The last frame's own work without its drawing (the update: physics, behaviours,
    // sequences), seconds. Drawing is left out: where the GPU is behind, the draw calls
    // themselves wait on it, and that wait is the pixels' doing.
    double lastBusy_ = 0;
    bool lastSwitch_ = false;  // the last frame replaced the active scene
};

SdlWindowDriver::~SdlWindowDriver() {
    if (window_ && !options_.screenshotPath.empty() && !shotTaken_) {
        // Asked for and never taken: the run ended first (the window closed, --frames, the
        // bot's result). Say so, or the player looks for a file that was never written.
        Log::Warning("no screenshot saved to ", options_.screenshotPath, ": the run ended at ",
                     Time::time(), " s of game time, before --at ", options_.screenshotAt, " s");
    }
    if (hooksToldCreated_) {
        const auto hooks = WindowHooks::All();
        for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)->OnWindowDestroyed();
    }
    if (window_ && RenderBackend::Active() == &window_->backend()) {
        RenderBackend::SetActive(nullptr);
    }
    events_.reset();
    window_.reset();
}

bool SdlWindowDriver::Init(const RunOptions& options, std::string& error) {
    options_ = options;
    SdlGlWindow::Options w;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
#if defined(__EMSCRIPTEN__)
    w.flavor = GlFlavor::Es;
    // A page's anti-aliased canvas is itself a multisampled buffer the browser resolves: ours
    // costs the same, and the quality ladder can switch it off.
    w.multisampling = Multisampling::Offscreen;
#elif defined(__ANDROID__)
    w.flavor = GlFlavor::Es;
#else
    // BLOCKHOLE_GL=es runs the desktop game on an OpenGL ES 3.0 context, the phone's dialect.
    if (const char* flavor = std::getenv("BLOCKHOLE_GL"); flavor && std::string(flavor) == "es") {
        w.flavor = GlFlavor::Es;
    }
#endif
    window_ = SdlGlWindow::Open(w, error);
    if (!window_) return false;
    Log::Info("window ", options.windowWidth, "x", options.windowHeight, ", GL ",
              window_->glVersion());
    RenderBackend::SetActive(&window_->backend());
    events_ = std::make_unique<SdlEventPump>(window_->surface());
    events_->RefreshScreen();
    for (WindowHook* h : WindowHooks::All()) {
        h->OnWindowCreated(window_->sdlWindow(), window_->glContext());
    }
    hooksToldCreated_ = true;
    events_->StartTextInput();
    pending_.reserve(64);
    lastFrameStart_ = Clock::Now();
    samplesAreOurs_ = window_->backend().multisampling() > 1 || window_->samples() <= 1;
    quality_.SetMode(options.quality);
    if (options.quality == QualityMode::Auto && IsSoftwareRenderer(window_->renderer())) {
        Log::Info("drawn by a software rasteriser: the drawing quality starts at its cheapest");
        quality_.SetSoftwareRenderer(true);
    }
    KeepQuality(0.0, 0.0);
    return true;
}

void SdlWindowDriver::KeepQuality(double frameSeconds, double busySeconds) {
    SdlGlSurface& surface = window_->surface();
    int w = 0, h = 0;
    surface.WindowSize(w, h);
    const float ratio = surface.DeviceRatio();
    if (w != qualityWidth_ || h != qualityHeight_ || ratio != qualityRatio_) {
#ifdef __EMSCRIPTEN__
        constexpr bool kBufferIsOurs = true;
#else
        constexpr bool kBufferIsOurs = false;
#endif
        quality_.SetDevice(ratio, w, h, kBufferIsOurs);
        qualityWidth_ = w;
        qualityHeight_ = h;
        qualityRatio_ = ratio;
        ApplyQuality();
        return;
    }
    // Also after the page resized the canvas itself (a rotation): the density is ours.
    if (quality_.OnFrame(frameSeconds, busySeconds) ||
        surface.SetPixelDensity(quality_.level().bufferDensity)) {
        ApplyQuality();
    }
}

void SdlWindowDriver::ApplyQuality() {
    const QualityLevel& level = quality_.level();
    SdlGlSurface& surface = window_->surface();
    surface.SetPixelDensity(level.bufferDensity);
    events_->RefreshScreen();
    GlBackend& backend = window_->backend();
    if (samplesAreOurs_ && level.samples != appliedSamples_) {
        backend.SetMultisampling(level.samples);
        appliedSamples_ = level.samples;
    }
    backend.SetSceneScale(level.worldScale());
    RenderSettings::SetShadowResolution(level.shadowMap);
    int dw = 0, dh = 0;
    surface.DrawableSize(dw, dh);
    Log::Info("drawing at ", level.bufferDensity, "x of ", surface.DeviceRatio(), "x (", dw, "x",
              dh, " pixels): ", level.Describe());
}

bool SdlWindowDriver::TakeScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!window_->ReadPixels(rgba, w, h)) {
        Log::Error("cannot read the frame back for the screenshot");
        return false;
    }
    if (!ImageWriter::WritePng(path, w, h, rgba)) {
        Log::Error("cannot write the screenshot to ", path);
        return false;
    }
    Log::Info("screenshot of ", w, "x", h, " at ", Time::time(), " s saved to ", path);
    return true;
}

void SdlWindowDriver::PrintStats(const RenderSystem* rs, double frameMs) {
    statsFrameMs_ += frameMs;
    statsRenderMs_ += rs ? rs->stats().cpuMilliseconds : 0.0;
    statsDrawCalls_ += rs ? rs->stats().drawCalls : 0;
    ++statsFrames_;
    const double now = Time::realtimeSinceStartupAsDouble();
    if (statsSince_ == 0) statsSince_ = now;
    if (now - statsSince_ < 1.0) return;
    const double n = statsFrames_;
    std::printf("stats: %.1f fps, frame cpu %.2f ms (render %.2f ms), %.0f draw calls\n",
                n / (now - statsSince_), statsFrameMs_ / n, statsRenderMs_ / n,
                statsDrawCalls_ / n);
    std::fflush(stdout);
    statsSince_ = now;
    statsFrameMs_ = statsRenderMs_ = 0;
    statsFrames_ = statsDrawCalls_ = 0;
}

bool SdlWindowDriver::FollowLifecycle() {
    bool changed = false;
    for (const WindowEvent& e : pending_) changed = lifecycle_.Apply(e) || changed;
    if (changed) {
        Audio::SetPaused(lifecycle_.paused());
        Log::Info(
            lifecycle_.paused() ? "paused: the window is out of sight or lost focus" : "resumed",
            " at ", Time::time(), " s of game time");
    }
    if (!lifecycle_.paused()) return false;
    // No frame while paused: game time, sequences and sound stand still. The time away is
    // not handed to the next frame either.
    lastFrameStart_ = Clock::Now();
#ifndef __EMSCRIPTEN__
    Clock::Sleep(kPausedPollSeconds);
#endif
    return true;
}

bool SdlWindowDriver::RunOneFrame(World& world) {
    if (Application::quitRequested()) return false;
    if (options_.frames >= 0 && Time::frameCount() >= options_.frames) return false;
    InputSystem& input = *world.GetOrAddSystem<InputSystem>();
    world.GetOrAddSystem<RenderSystem>();
    events_->Poll(pending_);
    FeedWindowEvents(pending_, input);
    if (FollowLifecycle()) return !Application::quitRequested();

    const double start = Clock::Now();
    double dt = start - lastFrameStart_;
    lastFrameStart_ = start;
    // The frame that built a new scene and drew it first is all the game's own work.
    KeepQuality(dt, lastSwitch_ ? dt : lastBusy_);
    dt = std::clamp(dt, 0.0, kMaxFrameSeconds);

    const int switches = world.sceneLoading().switches();
    world.Frame(static_cast<float>(dt));
    lastSwitch_ = world.sceneLoading().switches() != switches;
    for (WindowHook* h : WindowHooks::All()) h->OnDraw();

    bool done = false;
    if (!options_.screenshotPath.empty()) {
        const bool due = Time::timeAsDouble() >= options_.screenshotAt;
        const bool overdue =
            Time::unscaledTime() >= options_.screenshotAt + kScreenshotGraceSeconds;
        if (due || overdue) {
            if (!due) Log::Warning("game time never reached ", options_.screenshotAt, " s");
            TakeScreenshot(options_.screenshotPath);
            shotTaken_ = true;
            Application::Quit();
            done = true;
        }
    }
    if (!requestedShot_.empty()) {
        TakeScreenshot(requestedShot_);
        requestedShot_.clear();
    }
    const double frameMs = (Clock::Now() - start) * 1000.0;
    window_->Swap();
    const RenderSystem* rs = world.GetSystem<RenderSystem>();
    lastBusy_ = std::max(0.0, frameMs - (rs ? rs->stats().cpuMilliseconds : 0.0)) / 1000.0;
    if (options_.stats) PrintStats(rs, frameMs);

        // Pace to the asked frame rate, or to 60 when the display gives no vsync to wait on (a
        // browser paces for us).
#ifndef __EMSCRIPTEN__
    int fps = Application::targetFrameRate();
    if (fps <= 0 && !window_->vsync()) fps = kFallbackFrameRate;
    if (fps > 0) {
        const double spent = Clock::Now() - start;
        const double wait = 1.0 / fps - spent;
        if (wait > 0.001) Clock::Sleep(wait);
    }
#endif
    return !done && !Application::quitRequested();
}

}  // namespace

std::unique_ptr<Driver> CreateWindowDriver() {
    return std::make_unique<SdlWindowDriver>();
}

}  // namespace bh
