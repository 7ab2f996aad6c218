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

#include "engine/ui/GridLayoutGroup.h"

namespace bh::test {
namespace {

TEST_F(ScrollRectTest, AGridFillsTheListAndSizesItToItsRows) {
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 150};
    grid->spacing = {40, 30};
    grid->paddingTop = 20;
    grid->paddingBottom = 20;
    grid->fitHeight = true;
    RectTransform* items[7];
    for (int i = 0; i < 7; ++i) {
        items[i] = MakeRect("Ball" + std::to_string(i + 1), content->transform(), {10, 10});
    }
    items[6]->gameObject()->SetActive(false);  // hidden items take no cell
    Step();
    // 800 wide: three columns of 200 with 40 between (680), centred; two rows.
    EXPECT_EQ(grid->columnsFor(800), 3);
    EXPECT_NEAR(content->rect().height, 20 + 150 + 30 + 150 + 20, 1e-3f);
    EXPECT_EQ(items[0]->sizeDelta, (Vector2{200, 150}));
    const Vector3 first = items[0]->transform()->localPosition();
    const Vector3 fourth = items[3]->transform()->localPosition();
    // The content's pivot is its top centre: the first cell's centre is 60 + 100 from its
    // left edge (-400) and 20 + 75 below its top.
    EXPECT_NEAR(first.x, -400 + 60 + 100, 1e-3f);
    EXPECT_NEAR(first.y, -95, 1e-3f);
    EXPECT_NEAR(fourth.x, first.x, 1e-3f);
    EXPECT_NEAR(fourth.y, first.y - 180, 1e-3f);
    // The list now scrolls exactly as far as its rows reach: 370 - 600 is less than the view,
    // so it cannot be moved off its top.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
}  // namespace bh::test
