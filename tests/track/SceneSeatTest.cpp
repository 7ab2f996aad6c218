// The seat the track reaches its stage through (and the shop its menu host): the one that
// took it last is current, and only the one seated can leave it, whatever order a scene
// switch destroys the old one and wakes the new one in.
#include "game/SceneSeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seated {};

enum class Op { Take, Leave };

struct Step {
    Op op;
    int who;     // index into the two objects below
    int expect;  // index of the current one after the step, -1 for none
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(SceneSeatTest, TheLastToTakeItIsCurrentAndOnlyItCanLeave) {
    const std::vector<Case> cases = {
        {"one takes and leaves", {{Op::Take, 0, 0}, {Op::Leave, 0, -1}}},
        {"the new one wakes before the old one goes",
         {{Op::Take, 0, 0}, {Op::Take, 1, 1}, {Op::Leave, 0, 1}, {Op::Leave, 1, -1}}},
        {"the old one goes before the new one wakes",
         {{Op::Take, 0, 0}, {Op::Leave, 0, -1}, {Op::Take, 1, 1}}},
        {"one that never sat leaves", {{Op::Take, 1, 1}, {Op::Leave, 0, 1}}},
        {"a second leave changes nothing",
         {{Op::Take, 0, 0}, {Op::Leave, 0, -1}, {Op::Take, 1, 1}, {Op::Leave, 0, 1}}},
    };
    Seated objects[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSeat<Seated>::Leave(SceneSeat<Seated>::Current());
        ASSERT_EQ(SceneSeat<Seated>::Current(), nullptr);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.op == Op::Take)
                SceneSeat<Seated>::Take(&objects[s.who]);
            else
                SceneSeat<Seated>::Leave(&objects[s.who]);
            EXPECT_EQ(SceneSeat<Seated>::Current(), s.expect < 0 ? nullptr : &objects[s.expect])
                << "after step " << i;
        }
    }
    SceneSeat<Seated>::Leave(SceneSeat<Seated>::Current());
}

}  // namespace
