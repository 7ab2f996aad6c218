// A canvas with one button, pressed by a simulated finger. Shows: an interface tree (canvas,
// rectangles, an image, a button), the canvas units it is laid out in (1080 x 1920,
// portrait, scaled to the window), and scripted pointer input, as tests and the bot use it.
#include <cstdio>

#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

int main() {
    bh::World world;
    bh::Screen::Set(540, 960);  // a window half the canvas's reference size

    bh::GameObject* canvas = bh::GameObject::Create("Canvas");
    canvas->AddComponent<bh::RectTransform>();
    canvas->AddComponent<bh::Canvas>();

    // A 400 x 160 button, 300 canvas units below the centre of the screen.
    bh::GameObject* play = bh::GameObject::Create("Play", canvas->transform());
    auto* rect = play->AddComponent<bh::RectTransform>();
    rect->sizeDelta = {400, 160};
    rect->SetAnchoredPosition({0, -300});
    play->AddComponent<bh::Image>()->color = {0.2f, 0.6f, 1, 1};  // what the pointer hits
    int clicks = 0;
    play->AddComponent<bh::Button>()->onClick.AddListener([&] { ++clicks; });

    // The finger: asked once at the start of every frame where it is and whether it is down.
    bh::Vector2 finger{0, 0};
    bool down = false;
    bh::InputSystem::Get().SetScript([&](bh::Vector2& p, bool& held) {
        p = finger;
        held = down;
    });
    const auto frame = [&] { world.Frame(1.0f / 60.0f); };
    const auto tap = [&](bh::Vector2 at) {
        finger = at;
        down = true;
        frame();
        down = false;
        frame();
    };

    frame();  // the first layout: the button now knows where it is on the window
    // Window pixels have their origin bottom-left; canvas (0, -300) at half scale is
    // 150 pixels below the window's centre.
    const bh::Vector2 onButton{270, 480 - 150};
    const bh::Vector2 offButton{270, 900};

    tap(offButton);
    std::printf("tap at (%.0f, %.0f) px, above the button: %d clicks\n", offButton.x, offButton.y,
                clicks);
    const bool missed = clicks == 0;
    tap(onButton);
    std::printf("tap at (%.0f, %.0f) px, on the button: %d click\n", onButton.x, onButton.y,
                clicks);

    const bool ok = missed && clicks == 1;
    std::printf("%s\n", ok ? "ok: only the tap on the button clicked it" : "FAILED");
    return ok ? 0 : 1;
}
