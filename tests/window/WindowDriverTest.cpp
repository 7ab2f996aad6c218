#include <SDL.h>

#include "WindowFixture.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WindowHooks.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLoader.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/Driver.h"
#include "engine/scene/Time.h"
#include "support/LogCapture.h"

namespace bh::test {

// Records what the driver tells an overlay, and swallows mouse presses when asked.
class RecordingHook : public WindowHook {
public:
    void OnWindowCreated(void* window, void* context) override {
        created += (window && context) ? 1 : 100;
    }
    bool OnEvent(const void* e) override {
        ++events;
        return swallowPresses && static_cast<const SDL_Event*>(e)->type == SDL_MOUSEBUTTONDOWN;
    }
    void OnDraw() override { ++draws; }
    void OnWindowDestroyed() override { ++destroyed; }
    int created = 0, events = 0, draws = 0, destroyed = 0;
    bool swallowPresses = false;
};

class WindowDriverTest : public WindowTest {
protected:
    std::unique_ptr<Driver> Open(RunOptions options) {
        std::unique_ptr<Driver> d = CreateWindowDriver();
        std::string error;
        if (!d || !d->Init(options, error)) {
            ADD_FAILURE() << "no window: " << error;
            return nullptr;
        }
        return d;
    }
    static void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    Image Load(const std::string& path) {
        Image img;
        const auto bytes = fs::ReadFile(path);
        if (!bytes) return img;
        std::string error;
        std::unique_ptr<Texture2D> t(TextureLoader::Decode(*bytes, error));
        if (!t) return img;
        img.width = t->width();
        img.height = t->height();
        img.pixels = t->pixels();
        return img;
    }
};

TEST_F(WindowDriverTest, ScreenshotShowsARedCubeOnBlue) {
    RedCubeOnBlue();
    RunOptions o;
    o.windowWidth = 320;
    o.windowHeight = 480;
    o.screenshotPath = ShotPath("red-cube");
    o.screenshotAt = 0.05;
    fs::Remove(o.screenshotPath);
    auto driver = Open(o);
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->Run(*world), 0);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_GE(Time::time(), 0.05f);

    const Image img = Load(o.screenshotPath);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 480);
    // The cube's front face lies between the projections of its corners.
    const Vector3 lo = camera->WorldToScreenPoint({-0.5f, -0.5f, -0.5f});
    const Vector3 hi = camera->WorldToScreenPoint({0.5f, 0.5f, -0.5f});
    EXPECT_TRUE(Near(img.At(160, 240), {255, 0, 0, 255}));
    EXPECT_TRUE(
        Near(img.At(static_cast<int>(lo.x) + 3, static_cast<int>(lo.y) + 3), {255, 0, 0, 255}));
    EXPECT_TRUE(
        Near(img.At(static_cast<int>(hi.x) - 3, static_cast<int>(hi.y) - 3), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.At(static_cast<int>(hi.x) + 3, 240), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(img.At(160, static_cast<int>(lo.y) - 3), {0, 0, 255, 255}));
    for (const auto& corner :
         {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 479}, std::pair{319, 479}}) {
        EXPECT_TRUE(Near(img.At(corner.first, corner.second), {0, 0, 255, 255}));
    }
}

// A run that ends before its --at time leaves no file, and says so instead of keeping quiet.
TEST_F(WindowDriverTest, AScreenshotTheRunNeverReachedIsAWarning) {
    RedCubeOnBlue();
    RunOptions o;
    o.windowWidth = 160;
    o.windowHeight = 240;
    o.frames = 3;
    o.screenshotPath = ShotPath("never-reached");
    o.screenshotAt = 30.0;
    fs::Remove(o.screenshotPath);
    LogCapture log;
    {
        auto driver = Open(o);
        ASSERT_TRUE(driver);
        EXPECT_EQ(driver->Run(*world), 0);
    }
    EXPECT_FALSE(fs::ReadFile(o.screenshotPath));
    EXPECT_TRUE(log.Contains("no screenshot saved to " + o.screenshotPath)) << log.text();
}

TEST_F(WindowDriverTest, HooksSeeTheWindowEveryEventAndEveryFrame) {
    RecordingHook hook;
    WindowHooks::Add(&hook);
    RunOptions o;
    o.windowWidth = 200;
    o.windowHeight = 300;
    {
        auto driver = Open(o);
        ASSERT_TRUE(driver);
        EXPECT_EQ(hook.created, 1);
        EXPECT_EQ(Screen::width(), 200);
        EXPECT_EQ(Screen::height(), 300);
        // The display's own events about the new window (pointer entering it) come first.
        driver->RunOneFrame(*world);
        driver->RunOneFrame(*world);

        // Window points (y down) reach the game as pixels with y up.
        PushMouse(SDL_MOUSEBUTTONDOWN, 20, 50);
        EXPECT_TRUE(driver->RunOneFrame(*world));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::mousePosition(), (Vector3{20, 250, 0}));
        PushMouse(SDL_MOUSEMOTION, 60, 100);
        driver->RunOneFrame(*world);
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_EQ(Input::mousePosition(), (Vector3{60, 200, 0}));

        // A press the overlay takes never reaches the game; its release still lets go.
        hook.swallowPresses = true;
        PushMouse(SDL_MOUSEBUTTONUP, 60, 100);
        PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
        driver->RunOneFrame(*world);
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        driver->RunOneFrame(*world);
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_GE(hook.events, 4);
        EXPECT_EQ(hook.draws, 6);
        EXPECT_EQ(hook.destroyed, 0);
    }
    EXPECT_EQ(hook.destroyed, 1);
    WindowHooks::Remove(&hook);
}

TEST_F(WindowDriverTest, FirstFingerIsThePointerAndTextReachesInput) {
    auto driver = Open(RunOptions{});
    ASSERT_TRUE(driver);
    driver->RunOneFrame(*world);
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.25f;
    SDL_PushEvent(&down);
    SDL_Event other = down;  // a second finger is ignored
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    SDL_PushEvent(&other);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xC3\xA9t\xC3\xA9", sizeof text.text.text);
    SDL_PushEvent(&text);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&back);
    driver->RunOneFrame(*world);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{540 * 0.25f, 960 * 0.75f, 0}));
    EXPECT_EQ(Input::inputString(), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(Input::backspacePressed());

    SDL_Event up = other;
    up.type = SDL_FINGERUP;
    SDL_PushEvent(&up);  // the ignored finger lifting changes nothing
    driver->RunOneFrame(*world);
    EXPECT_TRUE(Input::GetMouseButton(0));
    up.tfinger.fingerId = 7;
    SDL_PushEvent(&up);
    driver->RunOneFrame(*world);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowDriverTest, ClosingTheWindowQuits) {
    auto driver = Open(RunOptions{});
    ASSERT_TRUE(driver);
    EXPECT_TRUE(driver->RunOneFrame(*world));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_FALSE(driver->RunOneFrame(*world));
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(WindowDriverTest, InterfaceIsDrawnOverTheScene) {
    RedCubeOnBlue();
    // A green square in the bottom-left corner, 40 px wide, over everything.
    UiDrawList ui;
    const uint32_t green = 0xFF00FF00u;
    ui.vertices = {{0, 0, 0, 0, green},    {40, 0, 1, 0, green},    {40, 40, 1, 1, green},
                   {0, 40, 0, 1, green},   {150, 230, 0, 0, green}, {170, 230, 1, 0, green},
                   {170, 250, 1, 1, green}};
    ui.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    ui.commands = {{nullptr, 0, 6}, {nullptr, 6, 3, 0, 0, 1, 1}};  // the second is clipped away
    UiDrawTarget::Install(&ui);
    RunOptions o;
    o.windowWidth = 320;
    o.windowHeight = 480;
    o.screenshotPath = ShotPath("interface");
    auto driver = Open(o);
    ASSERT_TRUE(driver);
    driver->Run(*world);
    UiDrawTarget::Install(nullptr);
    const Image img = Load(o.screenshotPath);
    ASSERT_EQ(img.width, 320);
    EXPECT_TRUE(Near(img.At(10, 10), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(img.At(60, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(img.At(165, 235), {255, 0, 0, 255}));  // clipped triangle left no mark
    EXPECT_EQ(RenderSystem::Get().stats().drawCalls, 1 + 2);
}

}  // namespace bh::test

namespace bh::test {

// The window losing focus or being minimised stops the game where it is: no frame runs, game
// time stands still, the sound is paused; on return it goes on from the same moment.
TEST_F(WindowDriverTest, LosingFocusPausesGameTimeAndSoundUntilItComesBack) {
    auto driver = Open(RunOptions{});
    ASSERT_TRUE(driver);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver->RunOneFrame(*world));
    int64_t frames = Time::frameCount();
    double time = Time::timeAsDouble();
    struct Case {
        Uint8 away, back;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.away;
        SDL_PushEvent(&e);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(driver->RunOneFrame(*world));
        EXPECT_EQ(Time::frameCount(), frames);
        EXPECT_EQ(Time::timeAsDouble(), time);
        EXPECT_TRUE(Audio::paused());
        e.window.event = c.back;
        SDL_PushEvent(&e);
        ASSERT_TRUE(driver->RunOneFrame(*world));
        EXPECT_FALSE(Audio::paused());
        EXPECT_EQ(Time::frameCount(), frames + 1);
        // The time away is not handed to the first frame back.
        EXPECT_LT(Time::timeAsDouble() - time, 0.1);
        ASSERT_TRUE(driver->RunOneFrame(*world));
        EXPECT_EQ(Time::frameCount(), frames + 2);
        frames = Time::frameCount();
        time = Time::timeAsDouble();
    }
}

}  // namespace bh::test
