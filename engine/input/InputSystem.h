#pragma once
// Collects raw pointer and keyboard events between frames and latches them at the start of
// each frame. The window driver feeds it; tests and the autoplay bot script it.
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/EngineSystem.h"

namespace bh {

class InputSystem : public EngineSystem {
public:
    int Order() const override { return -90; }
    void BeginFrame() override;

    // Raw side (window driver). Positions in pixels, origin bottom-left.
    void OnPointerMoved(Vector2 position);
    void OnPointerPressed(Vector2 position);
    void OnPointerReleased(Vector2 position);
    void OnText(const std::string& utf8);
    void OnBackspace();
    void OnReturn();

    // A script decides the pointer for each frame instead of raw events: it is asked at the
    // start of every frame for (position, held). Pass nullptr to go back to raw events.
    using Script = std::function<void(Vector2& position, bool& held)>;
    void SetScript(Script script);

    const PointerFrame& frame() const { return frame_; }
    PointerFrame& frame() { return frame_; }
    const std::string& text() const { return text_; }
    bool backspace() const { return backspace_; }
    bool enter() const { return return_; }

    // The system of the current world (made on first use).
    static InputSystem& Get();

private:
    PointerFrame frame_;
    Script script_;
    // Raw state since the last frame. A press and release between two frames still shows
    // as a press in one frame and a release in the next.
    Vector2 rawPosition_;
    bool rawHeld_ = false;
    bool pressedSinceFrame_ = false;
    bool releasedSinceFrame_ = false;
    bool pendingRelease_ = false;
    std::string pendingText_, text_;
    bool pendingBackspace_ = false, backspace_ = false;
    bool pendingReturn_ = false, return_ = false;
};

}  // namespace bh
