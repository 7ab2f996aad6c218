#include "engine/input/InputSystem.h"

#include "engine/scene/World.h"

namespace bh {

InputSystem& InputSystem::Get() { return *World::Get().GetOrAddSystem<InputSystem>(); }

void InputSystem::OnPointerMoved(Vector2 position) { rawPosition_ = position; }

void InputSystem::OnPointerPressed(Vector2 position) {
    rawPosition_ = position;
    rawHeld_ = true;
    pressedSinceFrame_ = true;
}

void InputSystem::OnPointerReleased(Vector2 position) {
    rawPosition_ = position;
    rawHeld_ = false;
    releasedSinceFrame_ = true;
}

void InputSystem::OnText(const std::string& utf8) { pendingText_ += utf8; }
void InputSystem::OnBackspace() { pendingBackspace_ = true; }
void InputSystem::OnReturn() { pendingReturn_ = true; }

void InputSystem::SetScript(Script script) { script_ = std::move(script); }

void InputSystem::BeginFrame() {
    const bool wasHeld = frame_.held;
    bool held = rawHeld_;
    Vector2 position = rawPosition_;
    if (script_) script_(position, held);

    PointerFrame next;
    next.position = position;
    if (script_) {
        next.down = held && !wasHeld;
        next.up = !held && wasHeld;
        next.held = held;
    } else if (pendingRelease_) {
        // The release of a tap that began and ended between two frames.
        next.up = true;
        next.held = false;
        pendingRelease_ = false;
    } else {
        next.down = pressedSinceFrame_ && !wasHeld;
        next.held = held || next.down;
        next.up = wasHeld && (releasedSinceFrame_ || !held);
        if (next.down && !held) pendingRelease_ = true;  // show the release next frame
        if (next.up) next.held = false;
    }
    // The interface's claim on a press lasts until that press is released.
    next.consumedByUi = frame_.consumedByUi && wasHeld;
    frame_ = next;
    pressedSinceFrame_ = releasedSinceFrame_ = false;

    text_.swap(pendingText_);
    pendingText_.clear();
    backspace_ = pendingBackspace_;
    return_ = pendingReturn_;
    pendingBackspace_ = pendingReturn_ = false;
}

namespace {

const PointerFrame* GamePointer() {
    World* w = World::Current();
    if (!w) return nullptr;
    auto* input = w->GetSystem<InputSystem>();
    if (!input) return nullptr;
    return &input->frame();
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const PointerFrame* p = GamePointer();
    return button == 0 && p && p->down && !p->consumedByUi;
}

bool Input::GetMouseButton(int button) {
    const PointerFrame* p = GamePointer();
    return button == 0 && p && p->held && !p->consumedByUi;
}

bool Input::GetMouseButtonUp(int button) {
    const PointerFrame* p = GamePointer();
    return button == 0 && p && p->up && !p->consumedByUi;
}

Vector3 Input::mousePosition() {
    const PointerFrame* p = GamePointer();
    return p ? Vector3{p->position.x, p->position.y, 0} : Vector3{};
}

const std::string& Input::inputString() {
    static const std::string empty;
    World* w = World::Current();
    auto* input = w ? w->GetSystem<InputSystem>() : nullptr;
    return input ? input->text() : empty;
}

bool Input::backspacePressed() {
    World* w = World::Current();
    auto* input = w ? w->GetSystem<InputSystem>() : nullptr;
    return input && input->backspace();
}

bool Input::returnPressed() {
    World* w = World::Current();
    auto* input = w ? w->GetSystem<InputSystem>() : nullptr;
    return input && input->enter();
}

}  // namespace bh
