#include "UiTestSupport.h"

namespace bh::test {

void UiTest::SetUp() {
    WorldTest::SetUp();
    Screen::Set(540, 960);
    input = &InputSystem::Get();
    ui = &UiSystem::Get();
    input->SetScript([this](Vector2& p, bool& held) {
        p = pointer;
        held = pointerHeld;
    });
}

void UiTest::TearDown() {
    WorldTest::TearDown();
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

Canvas* UiTest::MakeCanvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Canvas>();
}

RectTransform* UiTest::MakeRect(const std::string& name, Transform* parent, Vector2 size,
                                Vector2 anchored, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(anchored);
    return rt;
}

void UiTest::Press(Vector2 p) {
    pointer = p;
    pointerHeld = true;
    Step();
}

void UiTest::MoveTo(Vector2 p) {
    pointer = p;
    Step();
}

void UiTest::Release() {
    pointerHeld = false;
    Step();
}

void UiTest::Tap(Vector2 p) {
    Press(p);
    Release();
}

Vector2 UiTest::CenterOf(const RectTransform* rt) const {
    const UiRect r = rt->rect();
    const Vector3 c = rt->layoutToPixels().MultiplyPoint({r.center().x, r.center().y, 0});
    return {c.x, c.y};
}

}  // namespace bh::test
