#pragma once
// The campaign's finger outside a stage: it waits for a control to be there and readable,
// presses and releases it, and lets game time pass, always one frame at a time through the
// driver, as a player's taps would come. With a shots folder it saves a look at the screen
// before every press (window runs only).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AutoplayBot.h"
#include "engine/scene/Vector2.h"

namespace bh {
class Driver;
class GameObject;
class World;
}  // namespace bh

namespace app {

// Who holds the pointer this frame: the bot while a stage is played, else a tap of ours.
struct Pointer {
    std::unique_ptr<AutoplayBot> bot;
    std::optional<bh::Vector2> tapAt;
    int tapFrame = 0;  // 0 press, 1 release

    void Step(bh::Vector2& position, bool& held);
};

class CampaignFinger {
public:
    CampaignFinger(bh::World& world, bh::Driver& driver, std::string shotsDir);
    ~CampaignFinger();

    Pointer& pointer() { return pointer_; }
    // One frame; false once the loop has ended (then every call below fails too).
    bool Frame();
    // Lets `seconds` of game time pass.
    bool Wait(double seconds);
    // The press point of the control `find` names, once it has been there to be pressed for
    // about half a second (a control just shown is laid out at the end of its frame, and a
    // player takes a moment to read it); nullopt after `seconds` of game time.
    std::optional<bh::Vector2> WaitFor(const std::function<bh::GameObject*()>& find,
                                       double seconds);
    // The same for any press point (a 3D object's, TapPointOfObject): `point` answers it
    // each frame, nullopt while there is nothing to press.
    std::optional<bh::Vector2> WaitForPoint(
        const std::function<std::optional<bh::Vector2>()>& point, double seconds);
    // Presses and releases at `at` (the handler runs on the release). `shot` names the look
    // saved before the press when a shots folder is set.
    bool Tap(bh::Vector2 at, const std::string& shot);
    bool ended() const { return ended_; }

private:
    bh::World& world_;
    bh::Driver& driver_;
    std::string shotsDir_;
    int shots_ = 0;
    Pointer pointer_;
    bool ended_ = false;
};

}  // namespace app
