#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace bh::test {
namespace {

// A 600-unit view over a 3000-unit list, scrolled by dragging (half scale: 1 px = 2 units).
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        view = MakeRect("View", canvas->transform(), {800, 600});
        view->gameObject()->AddComponent<Image>();
        content = MakeRect("Content", view->transform(), {800, 3000}, {0, 0}, {0.5f, 1}, {0.5f, 1});
        content->pivot = {0.5f, 1};
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        Step();
    }
    void Fling(float pixels, int frames) {
        const Vector2 c = CenterOf(view);
        Press(c);
        MoveTo(c + Vector2{0, 15});  // past the threshold: the drag starts here
        for (int i = 1; i <= frames; ++i) MoveTo(c + Vector2{0, 15 + pixels * i / frames});
        Release();
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, AFlingGlidesOnAndSlowsDown) {
    Fling(100, 5);
    const float released = content->anchoredPosition().y;
    EXPECT_GT(released, 200 - 1);
    Step(10);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, released + 20);
    const float speedEarly = scroll->velocity().y;
    Step(60);
    EXPECT_LT(scroll->velocity().y, speedEarly * 0.5f);
    Step(600);
    EXPECT_EQ(scroll->velocity().y, 0);                     // it comes to rest
    EXPECT_LE(content->anchoredPosition().y, 2400 + 0.5f);  // and never past the end
}

TEST_F(ScrollRectTest, PulledPastTheTopItSpringsBack) {
    const Vector2 c = CenterOf(view);
    Press(c);
    MoveTo(c + Vector2{0, -15});
    MoveTo(c + Vector2{0, -215});  // 400 units down past the top
    // Rubber band: the content follows less than the finger.
    EXPECT_LT(content->anchoredPosition().y, -1);
    EXPECT_GT(content->anchoredPosition().y, -400);
    Release();
    Step(90);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedListsStopAtTheirEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    const Vector2 c = CenterOf(view);
    Press(c);
    MoveTo(c + Vector2{0, -15});
    MoveTo(c + Vector2{0, -215});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    Release();
    scroll->SetVerticalNormalizedPosition(0);  // to the bottom
    EXPECT_NEAR(content->anchoredPosition().y, 2400, 1e-2f);
}

}  // namespace
}  // namespace bh::test
