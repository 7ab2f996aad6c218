/*
 * Feeds lists of window events into the input system and checks what the next frame reports:
 * pointer place and press state, typed text, the two editing keys and the wish to quit. One test
 * body runs once for each row of the table at the end. It hands the row's events over, begins a
 * frame, and only then reads the results. Every expected value of a row is compared, so a row also
 * says what its events must leave alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/runtime/WindowInput.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"

namespace bh::test {
namespace {

// Fills in the type and the position only; the text stays as WindowEvent itself starts out.
WindowEvent Pointer(WindowEvent::Type type, float x, float y) {
    WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

// Serves the events without a position: text, keys and the closing of the window. Only Text events
// pass a string here.
WindowEvent Key(WindowEvent::Type type, const char* text = "") {
    WindowEvent e;
    e.type = type;
    // The count stops one short of the buffer, so the copy leaves the last byte alone. A shorter
    // text is padded with zeros up to that count.
    std::strncpy(e.text, text, WindowEvent::kTextCapacity - 1);
    return e;
}

using T = WindowEvent::Type;

// What the game sees in the frame after the window's events of one frame.
struct Case {
    const char* name;
    std::vector<WindowEvent> events;
    // Compared with down, held and up of the frame. A press counts as pressed and held in the same
    // frame.
    bool pressed, held, released;
    float x, y;
    // The texts of all Text events of the row, joined in the order they were sent; empty when
    // there are none.
    const char* text;
    bool backspace, enter, quit;
};

// GoogleTest builds a new fixture, and with it a new World, for each row. The text row expects the
// pointer at 0, 0 although the row before it ends at 5, 6, so pointer state must not carry over
// between rows.
class WindowInputTest : public ::testing::TestWithParam<Case> {
protected:
    World world;
};

TEST_P(WindowInputTest, EventsReachTheFrameAsTheGameReadsThem) {
    const Case& c = GetParam();
    InputSystem& input = InputSystem::Get();
    // Must come before BeginFrame: the frame is read right after it begins, so events fed later
    // would miss it.
    FeedWindowEvents(c.events, input);
    input.BeginFrame();
    const PointerFrame& f = input.frame();
    EXPECT_EQ(f.down, c.pressed);
    EXPECT_EQ(f.held, c.held);
    EXPECT_EQ(f.up, c.released);
    EXPECT_FLOAT_EQ(f.position.x, c.x);
    EXPECT_FLOAT_EQ(f.position.y, c.y);
    EXPECT_EQ(input.text(), c.text);
    EXPECT_EQ(input.backspace(), c.backspace);
    EXPECT_EQ(input.enter(), c.enter);
    // Quitting is read from Application, not from the input system, so the feed has to pass this
    // event on to a different place.
    EXPECT_EQ(Application::quitRequested(), c.quit);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. In the second row a press at 10, 20 and a move to 30, 40 share a frame:
// the press is still reported, but at 30, 40. The expected text of the fourth row is two literals
// because a "b" written straight after \x82 would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Window, WindowInputTest,
                         ::testing::Values(Case{"PressHolds",
                                                {Pointer(T::PointerPressed, 10, 20)},
                                                true,
                                                true,
                                                false,
                                                10,
                                                20,
                                                "",
                                                false,
                                                false,
                                                false},
                                           Case{"MoveAfterPressKeepsHoldingAtTheLastPlace",
                                                {Pointer(T::PointerPressed, 10, 20),
                                                 Pointer(T::PointerMoved, 30, 40)},
                                                true,
                                                true,
                                                false,
                                                30,
                                                40,
                                                "",
                                                false,
                                                false,
                                                false},
                                           Case{"MoveWithoutPressOnlyMoves",
                                                {Pointer(T::PointerMoved, 5, 6)},
                                                false,
                                                false,
                                                false,
                                                5,
                                                6,
                                                "",
                                                false,
                                                false,
                                                false},
                                           Case{"TextAndKeysArrive",
                                                {Key(T::Text, "\xE3\x81\x82"), Key(T::Text, "b"),
                                                 Key(T::Backspace), Key(T::Return)},
                                                false,
                                                false,
                                                false,
                                                0,
                                                0,
                                                "\xE3\x81\x82"
                                                "b",
                                                true,
                                                true,
                                                false},
                                           Case{"ClosedWindowAsksToQuit",
                                                {Key(T::Quit)},
                                                false,
                                                false,
                                                false,
                                                0,
                                                0,
                                                "",
                                                false,
                                                false,
                                                true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bh::test
