// The game in a real window: SDL2 events in, GL frames out. Mouse and the first finger both
// drive the one pointer the game knows; the developer overlay's hooks see every event first.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/platform/Driver.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/platform/WindowHooks.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/scene/Application.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace bh {
namespace {

// A frame longer than this (a stall, a breakpoint) counts as this long.
constexpr double kMaxFrameSeconds = 0.25;
// A screenshot waits this much real time past its game time before it is taken anyway (a
// paused game never reaches it).
constexpr double kScreenshotGraceSeconds = 30.0;
// The pace of a display without vsync when the game asks for no frame rate.
constexpr int kFallbackFrameRate = 60;

class SdlWindowDriver final : public Driver {
public:
    ~SdlWindowDriver() override;
    bool Init(const RunOptions& options, std::string& error) override;
    bool RunOneFrame(World& world) override;

private:
    void PumpEvents(InputSystem& input);
    void Feed(const SDL_Event& e, InputSystem& input);
    Vector2 WindowToPixels(float x, float y) const;
    void RefreshScreen();
    bool TakeScreenshot(const std::string& path);
    bool RequestScreenshot(const std::string& path) override {
        requestedShot_ = path;
        return true;
    }
    void PrintStats(const RenderSystem* rs, double frameMs);

    RunOptions options_;
    std::string requestedShot_;
    std::unique_ptr<SdlGlWindow> window_;
    bool hooksToldCreated_ = false;
    Uint64 lastCounter_ = 0;
    double frequency_ = 1.0;
    bool pointerFromMouse_ = false;
    bool pointerFromFinger_ = false;
    SDL_FingerID finger_ = 0;
    // --stats: sums over the current second.
    double statsSince_ = 0, statsFrameMs_ = 0, statsRenderMs_ = 0;
    int statsFrames_ = 0, statsDrawCalls_ = 0;
};

SdlWindowDriver::~SdlWindowDriver() {
    if (hooksToldCreated_) {
        const auto hooks = WindowHooks::All();
        for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)->OnWindowDestroyed();
    }
    if (window_ && RenderBackend::Active() == &window_->backend()) {
        RenderBackend::SetActive(nullptr);
    }
    window_.reset();
}

bool SdlWindowDriver::Init(const RunOptions& options, std::string& error) {
    options_ = options;
    SdlGlWindow::Options w;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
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
    RefreshScreen();
    for (WindowHook* h : WindowHooks::All()) {
        h->OnWindowCreated(window_->sdlWindow(), window_->glContext());
    }
    hooksToldCreated_ = true;
    SDL_StartTextInput();
    frequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void SdlWindowDriver::RefreshScreen() {
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_->sdlWindow()));
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    Screen::Set(w, h, dpi);
}

Vector2 SdlWindowDriver::WindowToPixels(float x, float y) const {
    // Events come in window points with y down; the game wants drawable pixels with y up.
    const float s = window_->PixelScale();
    return {x * s, static_cast<float>(Screen::height()) - y * s};
}

void SdlWindowDriver::Feed(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                !pointerFromFinger_) {
                pointerFromMouse_ = true;
                input.OnPointerPressed(
                    WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pointerFromMouse_) {
                pointerFromMouse_ = false;
                input.OnPointerReleased(
                    WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !pointerFromFinger_) {
                input.OnPointerMoved(
                    WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window; only the first finger steers.
            const Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                            (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
            if (e.type == SDL_FINGERDOWN && !pointerFromFinger_ && !pointerFromMouse_) {
                pointerFromFinger_ = true;
                finger_ = e.tfinger.fingerId;
                input.OnPointerPressed(p);
            } else if (pointerFromFinger_ && e.tfinger.fingerId == finger_) {
                if (e.type == SDL_FINGERUP) {
                    pointerFromFinger_ = false;
                    input.OnPointerReleased(p);
                } else {
                    input.OnPointerMoved(p);
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.OnText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) input.OnBackspace();
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                input.OnReturn();
            }
            break;
        default:
            break;
    }
}

void SdlWindowDriver::PumpEvents(InputSystem& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        bool consumed = false;
        for (WindowHook* h : WindowHooks::All()) consumed = h->OnEvent(&e) || consumed;
        if (e.type == SDL_QUIT) {
            Application::Quit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshScreen();
            continue;
        }
        if (consumed) {
            // The overlay may take a release whose press the game saw; the game must still
            // let go, or its pointer would stay held.
            const bool release =
                (e.type == SDL_MOUSEBUTTONUP && pointerFromMouse_) ||
                (e.type == SDL_FINGERUP && pointerFromFinger_ && e.tfinger.fingerId == finger_);
            if (!release) continue;
        }
        Feed(e, input);
    }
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

bool SdlWindowDriver::RunOneFrame(World& world) {
    if (Application::quitRequested()) return false;
    if (options_.frames >= 0 && Time::frameCount() >= options_.frames) return false;
    InputSystem& input = *world.GetOrAddSystem<InputSystem>();
    world.GetOrAddSystem<RenderSystem>();
    PumpEvents(input);

    const Uint64 start = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(start - lastCounter_) / frequency_;
    lastCounter_ = start;
    dt = std::clamp(dt, 0.0, kMaxFrameSeconds);

    world.Frame(static_cast<float>(dt));
    for (WindowHook* h : WindowHooks::All()) h->OnDraw();

    bool done = false;
    if (!options_.screenshotPath.empty()) {
        const bool due = Time::timeAsDouble() >= options_.screenshotAt;
        const bool overdue =
            Time::unscaledTime() >= options_.screenshotAt + kScreenshotGraceSeconds;
        if (due || overdue) {
            if (!due) Log::Warning("game time never reached ", options_.screenshotAt, " s");
            TakeScreenshot(options_.screenshotPath);
            Application::Quit();
            done = true;
        }
    }
    if (!requestedShot_.empty()) {
        TakeScreenshot(requestedShot_);
        requestedShot_.clear();
    }
    const double frameMs =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency_ * 1000.0;
    window_->Swap();
    if (options_.stats) PrintStats(world.GetSystem<RenderSystem>(), frameMs);

        // Pace to the asked frame rate, or to 60 when the display gives no vsync to wait on (a
        // browser paces for us).
#ifndef __EMSCRIPTEN__
    int fps = Application::targetFrameRate();
    if (fps <= 0 && !window_->vsync()) fps = kFallbackFrameRate;
    if (fps > 0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency_;
        const double wait = 1.0 / fps - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
#endif
    return !done && !Application::quitRequested();
}

}  // namespace

std::unique_ptr<Driver> CreateWindowDriver() {
    return std::make_unique<SdlWindowDriver>();
}

}  // namespace bh
