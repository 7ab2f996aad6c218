// The frame pass: how records wait, run and finish, in which order, and what stops time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/tween/EaseCurves.h"

namespace tween_test {
namespace {

using bh::Vector3;
using Calls = std::vector<std::string>;

using TweenPassTest = TweenTest;

// A record of duration D with a fixed frame time Δ writes the curve at 0, Δ/D, 2Δ/D, ...
// while the elapsed time is below D, then the exact end on the next pass: ⌈D/Δ⌉ + 1 passes,
// and the callback comes with the last one.
TEST_F(TweenPassTest, RecordTakesCeilOfDurationOverFrameTimePlusOnePasses) {
    struct Case {
        float duration;
        float dt;
        int passes;
    };
    const Case cases[] = {
        {1.0f, 0.25f, 5}, {1.0f, 0.3f, 5},  {0.5f, 1.0f / 16.0f, 9},
        {0.1f, 0.25f, 2}, {0.0f, 0.25f, 1}, {0.0f, 0.0f, 1},  // duration 0: the first pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D " << c.duration << " dt " << c.dt);
        TearDown();
        SetUp();
        calls.clear();
        bh::GameObject* box = Make("box");
        Tweens()->PositionEase(box, EaseType::Linear, {0, 0, 0}, {8, 0, 0}, c.duration, true, false,
                               Log("end"));
        EXPECT_EQ(box->transform()->localPosition().x, 0.0f);  // nothing at request time
        float elapsed = 0.0f;
        for (int pass = 1; pass < c.passes; ++pass) {
            Frame(c.dt);
            EXPECT_TRUE(calls.empty()) << "pass " << pass;
            EXPECT_NEAR(box->transform()->localPosition().x, 8.0f * elapsed / c.duration, 1e-5f);
            elapsed += c.dt;
        }
        Frame(c.dt);
        EXPECT_EQ(calls, Calls{"end"});
        EXPECT_EQ(box->transform()->localPosition(), Vector3(8, 0, 0));
        EXPECT_TRUE(Records().empty());
        Frame(c.dt);
        EXPECT_EQ(calls.size(), 1u);  // once only
    }
}

// Running frames evaluate the curve at the elapsed fraction and never at 1; curves that
// stop short of the end (expo) or swing past it (back, elastic) still finish on it exactly.
TEST_F(TweenPassTest, RunningFramesFollowTheCurveAndTheLastFrameWritesTheEndExactly) {
    const EaseType types[] = {EaseType::EaseInExpo,     EaseType::EaseInOutExpo,
                              EaseType::EaseOutExpo,    EaseType::EaseOutBack,
                              EaseType::EaseOutElastic, EaseType::Spring};
    for (EaseType type : types) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(type));
        TearDown();
        SetUp();
        bh::GameObject* box = Make("box");
        Tweens()->ScaleEase(box, type, {2, 2, 2}, {6, 2, -2}, 1.0f);
        std::vector<float> written;
        for (int i = 0; i < 5; ++i) {
            Frame(0.25f);
            written.push_back(box->transform()->localScale().x);
        }
        ASSERT_EQ(written.size(), 5u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(written[i],
                            EaseCurves::GetEaseTypeValue(type, 2.0f, 6.0f, 0.25f * float(i)));
        }
        EXPECT_EQ(box->transform()->localScale(), Vector3(6, 2, -2));
        EXPECT_TRUE(Records().empty());
    }
    // The first running value of the expo curves is not the start itself.
    EXPECT_FLOAT_EQ(EaseCurves::GetEaseTypeValue(EaseType::EaseInExpo, 2, 6, 0), 2 + 4 / 1024.0f);
}

// A record that finishes is taken out and the one after it is still handled in that pass;
// callbacks fire in list order.
TEST_F(TweenPassTest, FinishedRecordsDoNotMakeTheNextOneSkipAFrame) {
    bh::GameObject* a = Make("a");
    bh::GameObject* b = Make("b");
    bh::GameObject* c = Make("c");
    Tweens()->ScaleEase(a, EaseType::Linear, {1, 1, 1}, {2, 2, 2}, 0.0f, Log("a"));
    Tweens()->ScaleEase(b, EaseType::Linear, {1, 1, 1}, {3, 3, 3}, 0.0f, Log("b"));
    Tweens()->PositionEase(c, EaseType::Linear, {5, 0, 0}, {9, 0, 0}, 1.0f, true, false);
    Frame(0.25f);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    EXPECT_EQ(a->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(b->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(c->transform()->localPosition(), Vector3(5, 0, 0));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_FLOAT_EQ(Records()[0]._currentTime, 0.25f);
}

// Records made by a callback are reached later in the same pass: one of duration 0 finishes
// there, a longer one writes its start and has its time advanced by the frame.
TEST_F(TweenPassTest, CallbackRequestsAreHandledInTheSamePass) {
    bh::GameObject* box = Make("box");
    bh::GameObject* other = Make("other");
    bool targetDuringCallback = false;
    Tweens()->ScaleEase(box, EaseType::Linear, {1, 1, 1}, {2, 2, 2}, 0.0f, [&] {
        calls.push_back("first");
        // The finishing record is still listed while its callback runs.
        targetDuringCallback = Tweens()->IsTargetObject(box);
        Tweens()->ScaleEase(box, EaseType::Linear, {2, 2, 2}, {4, 4, 4}, 0.0f, Log("second"));
        Tweens()->PositionEase(other, EaseType::Linear, {3, 0, 0}, {7, 0, 0}, 1.0f, true, false,
                               Log("third"));
    });
    Frame(0.25f);
    EXPECT_EQ(calls, (Calls{"first", "second"}));
    EXPECT_TRUE(targetDuringCallback);
    EXPECT_EQ(box->transform()->localScale(), Vector3(4, 4, 4));
    EXPECT_EQ(other->transform()->localPosition(), Vector3(3, 0, 0));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_FLOAT_EQ(Records()[0]._currentTime, 0.25f);
    EXPECT_FALSE(Tweens()->IsTargetObject(box));
    Step(4, 0.25f);
    EXPECT_EQ(calls, (Calls{"first", "second", "third"}));
}

// A callback that stops a later record: that record is not handled again, and never calls
// back. One that stops an earlier, already handled record does not shift the walk either.
TEST_F(TweenPassTest, CallbackStopsAreHonouredWithinThePass) {
    bh::GameObject* early = Make("early");
    bh::GameObject* middle = Make("middle");
    bh::GameObject* late = Make("late");
    bh::GameObject* last = Make("last");
    Tweens()->ScaleEase(early, EaseType::Linear, {1, 1, 1}, {9, 9, 9}, 1.0f, Log("early"));
    Tweens()->ScaleEase(middle, EaseType::Linear, {1, 1, 1}, {2, 2, 2}, 0.0f, [&] {
        calls.push_back("middle");
        Tweens()->ScaleEaseStop(early);
        Tweens()->ScaleEaseStop(late);
    });
    Tweens()->ScaleEase(late, EaseType::Linear, {5, 5, 5}, {6, 6, 6}, 0.0f, Log("late"));
    Tweens()->ScaleEase(last, EaseType::Linear, {3, 3, 3}, {4, 4, 4}, 1.0f);
    Frame(0.25f);
    EXPECT_EQ(calls, Calls{"middle"});
    EXPECT_EQ(early->transform()->localScale(), Vector3(1, 1, 1));  // written before the stop
    EXPECT_EQ(late->transform()->localScale(), Vector3(1, 1, 1));   // never written
    EXPECT_EQ(last->transform()->localScale(), Vector3(3, 3, 3));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]._targetObject.get(), last);
    Step(8, 0.25f);
    EXPECT_EQ(calls, Calls{"middle"});
}

// Delays run down on the frame time with nothing written; the first running frame writes the
// fraction the overshoot of the delay gives. The start was read at the request, so an object
// moved during the delay jumps back to it.
TEST_F(TweenPassTest, DelayedRecordWaitsThenStartsFromTheStartReadAtTheRequest) {
    bh::GameObject* box = Make("box", {2, 0, 0});
    Tweens()->PositionEaseDelay(box, EaseType::Linear, {12, 0, 0}, 1.0f, 0.5f, true, false,
                                Log("end"));
    EXPECT_TRUE(Tweens()->IsTargetObject(box));
    box->transform()->SetLocalPosition({-4, 1, 0});  // moved by something else meanwhile
    Step(3, 0.2f);                                   // -0.5, -0.3, -0.1
    EXPECT_EQ(box->transform()->localPosition(), Vector3(-4, 1, 0));
    EXPECT_TRUE(Tweens()->IsTargetObject(box));
    Frame(0.2f);  // elapsed 0.1
    ExpectNear(box->transform()->localPosition(), {3, 0, 0}, 1e-4f);
    Step(4, 0.2f);  // 0.3 to 0.9
    EXPECT_TRUE(calls.empty());
    Frame(0.2f);
    EXPECT_EQ(calls, Calls{"end"});
    EXPECT_EQ(box->transform()->localPosition(), Vector3(12, 0, 0));
    EXPECT_FALSE(Tweens()->IsTargetObject(box));
}

// A negative delay starts that far into the run; one at least as long as the duration
// finishes in the first pass.
TEST_F(TweenPassTest, NegativeDelayStartsPartWayThrough) {
    struct Case {
        float delay;
        float firstX;
        bool endsAtOnce;
    };
    const Case cases[] = {
        {-0.5f, 5.0f, false}, {-0.25f, 2.5f, false}, {-1.0f, 10.0f, true}, {-3.0f, 10.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        TearDown();
        SetUp();
        calls.clear();
        bh::GameObject* box = Make("box");
        Tweens()->PositionXYZEaseDelay(box, EaseType::Linear, TweenType::PositionX, 0.0f, 10.0f,
                                       c.delay, 1.0f, true, false, Log("end"));
        Frame(0.1f);
        EXPECT_FLOAT_EQ(box->transform()->localPosition().x, c.firstX);
        EXPECT_EQ(calls.size(), c.endsAtOnce ? 1u : 0u);
    }
}

// A time scale of 0 freezes every record, delays included; restoring it lets them go on.
TEST_F(TweenPassTest, TimeScaleZeroFreezesEveryRecord) {
    bh::GameObject* running = Make("running");
    bh::GameObject* waiting = Make("waiting");
    Tweens()->ScaleEase(running, EaseType::Linear, {0, 0, 0}, {4, 4, 4}, 1.0f, Log("running"));
    Tweens()->ScaleEaseDelay(waiting, EaseType::Linear, {3, 3, 3}, 0.5f, 1.0f, Log("waiting"));
    Step(2, 0.25f);  // running at 0.5 of its run, waiting half-way through its delay
    bh::Time::SetTimeScale(0.0f);
    Frame(0.25f);  // writes the value at the elapsed time, which no longer moves
    const bh::Vector3 frozen = running->transform()->localScale();
    EXPECT_EQ(frozen, Vector3(2, 2, 2));
    Step(50, 0.25f);
    EXPECT_EQ(running->transform()->localScale(), frozen);
    EXPECT_EQ(waiting->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(Records()[0]._currentTime, 0.5f);
    EXPECT_FLOAT_EQ(Records()[1]._currentTime, -0.5f);
    EXPECT_TRUE(calls.empty());
    bh::Time::SetTimeScale(1.0f);
    Step(3, 0.25f);
    EXPECT_EQ(calls, Calls{"running"});
    Step(2, 0.25f);
    EXPECT_EQ(calls, (Calls{"running", "waiting"}));
}

// A time-scale record runs on scaled time, so lowering the scale slows the record itself:
// it takes more frames than its duration in real time, and still lands exactly.
TEST_F(TweenPassTest, TimeScaleRecordSlowsItself) {
    Tweens()->TimeScaleEase(EaseType::Linear, 1.0f, 0.5f, 1.0f);
    float previous = 1.0f;
    int frames = 0;
    while (!Records().empty() && frames < 100) {
        Frame(0.1f);
        ++frames;
        EXPECT_LE(bh::Time::timeScale(), previous);
        previous = bh::Time::timeScale();
    }
    EXPECT_GT(frames, 11);  // 11 at a steady scale of 1
    EXPECT_LT(frames, 100);
    EXPECT_EQ(bh::Time::timeScale(), 0.5f);
}

// Paused, the pass does nothing at all: no write, no time, no callback, not even for a record
// already due. Unpaused, records go on from the same times.
TEST_F(TweenPassTest, PauseFreezesRecordsAndCallbacks) {
    bh::GameObject* box = Make("box");
    bh::GameObject* due = Make("due");
    Tweens()->PositionEase(box, EaseType::Linear, {0, 0, 0}, {4, 0, 0}, 1.0f, true, false,
                           Log("box"));
    Frame(0.25f);
    Tweens()->ScaleEase(due, EaseType::Linear, {1, 1, 1}, {2, 2, 2}, 0.0f, Log("due"));
    Tweens()->SetIsPause(true);
    box->transform()->SetLocalPosition({-1, 0, 0});
    Step(20, 0.25f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(box->transform()->localPosition(), Vector3(-1, 0, 0));
    EXPECT_EQ(due->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(Records()[0]._currentTime, 0.25f);
    Tweens()->SetIsPause(false);
    Frame(0.25f);
    EXPECT_EQ(box->transform()->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(calls, Calls{"due"});
    Step(3, 0.25f);
    EXPECT_EQ(calls, (Calls{"due", "box"}));
}

// Only the shared manager drives the list: a second manager placed by hand does not make
// records advance twice a frame.
TEST_F(TweenPassTest, AStraySecondManagerDoesNotAdvanceRecords) {
    TweenManager* shared = Tweens();
    bh::GameObject::Create("stray")->AddComponent<TweenManager>();
    EXPECT_EQ(Tweens(), shared);
    bh::GameObject* box = Make("box");
    Tweens()->ScaleEase(box, EaseType::Linear, {0, 0, 0}, {1, 1, 1}, 1.0f, Log("end"));
    Step(4, 0.25f);
    EXPECT_TRUE(calls.empty());
    Frame(0.25f);
    EXPECT_EQ(calls, Calls{"end"});
}

// A curve number outside the table leaves the running values as they were (zeros before the
// first frame); the record still finishes on its end value.
TEST_F(TweenPassTest, UnknownCurveKeepsOldValuesButStillFinishes) {
    bh::GameObject* box = Make("box", {5, 5, 5});
    Tweens()->PositionEase(box, static_cast<EaseType>(33), {1, 1, 1}, {2, 2, 2}, 0.5f, true, false,
                           Log("end"));
    Frame(0.25f);
    EXPECT_EQ(box->transform()->localPosition(), Vector3(0, 0, 0));
    Step(2, 0.25f);
    EXPECT_EQ(box->transform()->localPosition(), Vector3(2, 2, 2));
    EXPECT_EQ(calls, Calls{"end"});
}

}  // namespace
}  // namespace tween_test
