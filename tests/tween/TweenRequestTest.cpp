// Requests and control operations: what record each makes, where starts are read, which
// record a stop removes.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/scene/Quaternion.h"
#include "game/tween/TweenPlatform.h"

namespace tween_test {
namespace {

using bh::Quaternion;
using bh::Vector3;
using Calls = std::vector<std::string>;

using TweenRequestTest = TweenTest;

std::vector<TweenType> Kinds() {
    std::vector<TweenType> kinds;
    for (const TweenInformation& r : TweenManager::_tweenObjectList) kinds.push_back(r._tweenType);
    return kinds;
}

// The argument orders, in particular delay before duration in PositionXYZEaseDelay only, and
// the fixed flags each form puts into the record.
TEST_F(TweenRequestTest, EachFormFillsItsRecordInItsOwnArgumentOrder) {
    bh::GameObject* box = Make("box", {1, 2, 3});
    box->transform()->SetLocalScale({4, 5, 6});
    box->AddComponent<bh::Rigidbody>()->isKinematic = true;
    Tweens()->PositionEaseDelay(box, EaseType::EaseInQuad, {7, 8, 9}, 2.0f, 0.5f, true, false);
    Tweens()->PositionXYZEaseDelay(box, EaseType::EaseOutQuad, TweenType::PositionZ, -1.0f, 1.0f,
                                   0.25f, 3.0f, false, true);
    Tweens()->ScaleEaseDelay(box, EaseType::Spring, {0, 0, 0}, 4.0f, 1.5f);
    Tweens()->AmbientLightEase(EaseType::Linear, {0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 0},
                               5.0f);
    Tweens()->TimeScaleEase(EaseType::Clerp, 1.0f, 0.25f, 6.0f);
    ASSERT_EQ(Records().size(), 5u);

    const TweenInformation& pos = Records()[0];
    EXPECT_EQ(pos._tweenType, TweenType::Position);
    EXPECT_EQ(pos._easeType, EaseType::EaseInQuad);
    EXPECT_EQ(pos.channelCount(), 3);
    EXPECT_EQ(pos._start, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(pos._end, (std::array<float, 3>{7, 8, 9}));
    EXPECT_EQ(pos._currentValue, (std::array<float, 3>{0, 0, 0}));
    EXPECT_FLOAT_EQ(pos._time, 2.0f);
    EXPECT_FLOAT_EQ(pos._currentTime, -0.5f);
    EXPECT_TRUE(pos._isLocal);
    EXPECT_FALSE(pos._isRigidbody);
    EXPECT_FALSE(pos._targetRigidbody);

    const TweenInformation& axis = Records()[1];
    EXPECT_EQ(axis._tweenType, TweenType::PositionZ);
    EXPECT_EQ(axis.channelCount(), 1);
    EXPECT_FLOAT_EQ(axis._start[0], -1.0f);
    EXPECT_FLOAT_EQ(axis._end[0], 1.0f);
    EXPECT_FLOAT_EQ(axis._currentTime, -0.25f);
    EXPECT_FLOAT_EQ(axis._time, 3.0f);
    EXPECT_FALSE(axis._isLocal);
    EXPECT_TRUE(axis._isRigidbody);
    EXPECT_TRUE(axis._targetRigidbody);

    const TweenInformation& scale = Records()[2];
    EXPECT_EQ(scale._start, (std::array<float, 3>{4, 5, 6}));
    EXPECT_FLOAT_EQ(scale._time, 4.0f);
    EXPECT_FLOAT_EQ(scale._currentTime, -1.5f);
    EXPECT_TRUE(scale._isLocal);
    EXPECT_FALSE(scale._isRigidbody);

    const TweenInformation& ambient = Records()[3];
    EXPECT_EQ(ambient._tweenType, TweenType::Ambient);
    EXPECT_FALSE(ambient._targetObject);
    EXPECT_EQ(ambient.channelCount(), 3);
    EXPECT_EQ(ambient._end, (std::array<float, 3>{0.4f, 0.5f, 0.6f}));
    EXPECT_FALSE(ambient._isLocal);

    const TweenInformation& scaleTime = Records()[4];
    EXPECT_EQ(scaleTime._tweenType, TweenType::TimeScale);
    EXPECT_EQ(scaleTime.channelCount(), 1);
    EXPECT_FLOAT_EQ(scaleTime._start[0], 1.0f);
    EXPECT_FLOAT_EQ(scaleTime._end[0], 0.25f);
    EXPECT_FLOAT_EQ(scaleTime._currentTime, 0.0f);
}

// "To" forms read the start from the target at the request, in the space the record writes.
TEST_F(TweenRequestTest, ToFormsStartFromTheTargetInTheirOwnSpace) {
    struct Case {
        bool isLocal;
        Vector3 start;
        Vector3 endLocal;
        Vector3 endWorld;
    };
    // Parent at (10, 0, 0); the child is at local (1, 0, 0), world (11, 0, 0); end (0, 0, 4).
    const Case cases[] = {{true, {1, 0, 0}, {0, 0, 4}, {10, 0, 4}},
                          {false, {11, 0, 0}, {-10, 0, 4}, {0, 0, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "local " << c.isLocal);
        TearDown();
        SetUp();
        bh::GameObject* parent = Make("parent", {10, 0, 0});
        bh::GameObject* child = Make("child", {1, 0, 0}, parent->transform());
        Tweens()->PositionEase(child, EaseType::Linear, {0, 0, 4}, 0.5f, c.isLocal, false);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0]._start, (std::array<float, 3>{c.start.x, c.start.y, c.start.z}));
        Step(3, 0.25f);
        EXPECT_TRUE(Records().empty());
        ExpectNear(child->transform()->localPosition(), c.endLocal);
        ExpectNear(child->transform()->position(), c.endWorld);
    }
}

// A one-axis record writes its coordinate and keeps the other two as they are on the object
// each frame, even when something else moves them meanwhile.
TEST_F(TweenRequestTest, SingleAxisRecordsKeepTheOtherCoordinates) {
    const TweenType kinds[] = {TweenType::PositionX, TweenType::PositionY, TweenType::PositionZ};
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(testing::Message() << "axis " << axis);
        TearDown();
        SetUp();
        bh::GameObject* parent = Make("parent", {0, 100, 0});
        bh::GameObject* box = Make("box", {1, 2, 3}, parent->transform());
        Tweens()->PositionXYZEase(box, EaseType::Linear, kinds[axis], 0.0f, 8.0f, 1.0f, true,
                                  false);
        Step(2, 0.25f);
        Vector3 expected{1, 2, 3};
        expected[axis] = 2.0f;
        ExpectNear(box->transform()->localPosition(), expected);
        // Something else moves the object; the record only overrides its own coordinate.
        box->transform()->SetLocalPosition({-5, -6, -7});
        Step(10, 0.25f);
        expected = {-5, -6, -7};
        expected[axis] = 8.0f;
        EXPECT_EQ(box->transform()->localPosition(), expected);
    }
    // In world space the axis is a world coordinate.
    TearDown();
    SetUp();
    bh::GameObject* parent = Make("parent", {0, 100, 0});
    bh::GameObject* box = Make("box", {1, 2, 3}, parent->transform());
    Tweens()->PositionXYZEase(box, EaseType::Linear, TweenType::PositionY, 0.0f, 8.0f, 0.0f, false,
                              false);
    Frame(0.25f);
    ExpectNear(box->transform()->position(), {1, 8, 3});
}

// Two scale records on one object both run; the newer one's value is the one left while both
// run, the older one still ends on schedule with its own value and callback.
TEST_F(TweenRequestTest, TwoRecordsOnOneTargetBothRunAndTheNewerWins) {
    bh::GameObject* box = Make("box");
    Tweens()->ScaleEase(box, EaseType::Linear, {1, 1, 1}, {2, 2, 2}, 0.5f, Log("older"));
    Tweens()->ScaleEase(box, EaseType::Linear, {1, 1, 1}, {3, 3, 3}, 1.0f, Log("newer"));
    for (int pass = 1; pass <= 8; ++pass) {
        Frame(0.125f);
        const float newer = 1.0f + 2.0f * 0.125f * float(pass - 1);
        EXPECT_FLOAT_EQ(box->transform()->localScale().x, newer) << "pass " << pass;
        EXPECT_EQ(calls, pass < 5 ? Calls{} : Calls{"older"}) << "pass " << pass;
    }
    Frame(0.125f);
    EXPECT_EQ(calls, (Calls{"older", "newer"}));
    EXPECT_EQ(box->transform()->localScale(), Vector3(3, 3, 3));
}

// Each stop removes only the first matching record of that target, calls nothing, and
// leaves the object where the last frame put it.
TEST_F(TweenRequestTest, StopsRemoveOnlyTheFirstMatchingRecordOfTheTarget) {
    using Stop = void (TweenManager::*)(bh::GameObject*);
    struct Case {
        const char* name;
        Stop stop;
        std::vector<TweenType> left;
    };
    using T = TweenType;
    // Each stop is made twice, so that every operation leaves its own list behind.
    const Case cases[] = {
        {"PositionEaseStop",
         &TweenManager::PositionEaseStop,
         {T::Scale, T::Scale, T::Rotation, T::Scale, T::Position}},
        {"ScaleEaseStop",
         &TweenManager::ScaleEaseStop,
         {T::Scale, T::PositionY, T::Rotation, T::Position, T::Position}},
        {"RotateEaseStop",
         &TweenManager::RotateEaseStop,
         {T::Scale, T::PositionY, T::Scale, T::Position, T::Scale, T::Position}},
        {"RotationEaseStop",
         &TweenManager::RotationEaseStop,
         {T::Scale, T::Rotation, T::Position, T::Scale, T::Position}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        calls.clear();
        bh::GameObject* box = Make("box");
        bh::GameObject* other = Make("other");
        TweenManager* tw = Tweens();
        // The other object's records come first and must be passed over.
        tw->ScaleEase(other, EaseType::Linear, {1, 1, 1}, {2, 2, 2}, 1.0f, Log("other"));
        tw->PositionXYZEase(box, EaseType::Linear, T::PositionY, 0, 4, 1.0f, true, false,
                            Log("box"));
        tw->ScaleEase(box, EaseType::Linear, {0, 0, 0}, {4, 4, 4}, 1.0f, Log("box"));
        tw->RotationEase(box, EaseType::Linear, Quaternion::Euler(0, 90, 0), 1.0f, true,
                         Log("box"));
        tw->PositionEase(box, EaseType::Linear, {0, 0, 0}, {4, 4, 4}, 1.0f, true, false,
                         Log("box"));
        tw->ScaleEase(box, EaseType::Linear, {0, 0, 0}, {4, 4, 4}, 1.0f, Log("box"));
        tw->PositionEase(other, EaseType::Linear, {0, 0, 0}, {1, 1, 1}, 1.0f, true, false,
                         Log("other"));
        Step(2, 0.25f);
        const Vector3 position = box->transform()->localPosition();
        const Vector3 scale = box->transform()->localScale();
        (tw->*c.stop)(box);
        (tw->*c.stop)(box);
        (tw->*c.stop)(nullptr);  // nothing to match
        EXPECT_EQ(Kinds(), c.left);
        EXPECT_EQ(box->transform()->localPosition(), position);
        EXPECT_EQ(box->transform()->localScale(), scale);
        Step(4, 0.25f);
        EXPECT_EQ(calls.size(), c.left.size());  // the stopped records never call back
    }
}

// IsTargetObject covers waiting and running records of any kind, until the last record of
// the object goes.
TEST_F(TweenRequestTest, IsTargetObjectHoldsFromTheRequestThroughDelaysToTheLastRecord) {
    bh::GameObject* box = Make("box");
    bh::GameObject* other = Make("other");
    EXPECT_FALSE(Tweens()->IsTargetObject(box));
    Tweens()->ScaleEaseDelay(box, EaseType::Linear, {2, 2, 2}, 0.25f, 1.0f);
    Tweens()->PositionXYZEase(box, EaseType::Linear, TweenType::PositionX, 0, 1, 0.5f, true, false);
    Tweens()->AmbientLightEase(EaseType::Linear, {0, 0, 0, 1}, {1, 1, 1, 1}, 2.0f);
    EXPECT_TRUE(Tweens()->IsTargetObject(box));
    EXPECT_FALSE(Tweens()->IsTargetObject(other));
    EXPECT_FALSE(Tweens()->IsTargetObject(nullptr));  // not even for the ambient record
    Step(3, 0.25f);                                   // the position record has finished
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_TRUE(Tweens()->IsTargetObject(box));  // still delayed
    Step(2, 0.25f);
    EXPECT_TRUE(Tweens()->IsTargetObject(box));  // running
    Frame(0.25f);
    EXPECT_FALSE(Tweens()->IsTargetObject(box));
}

// The ambient record animates r, g and b; the colour is written with alpha 0 whatever the
// alphas of the two colours.
TEST_F(TweenRequestTest, AmbientRecordAnimatesColourOnlyAndWritesAlphaZero) {
    TweenPlatform::SetAmbientLight({0.9f, 0.9f, 0.9f, 1.0f});
    Tweens()->AmbientLightEase(EaseType::Linear, {1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 0.0f},
                               1.0f);
    Step(3, 0.25f);
    const bh::Color mid = TweenPlatform::AmbientLight();
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_EQ(mid.a, 0.0f);
    Step(2, 0.25f);
    EXPECT_EQ(TweenPlatform::AmbientLight(), bh::Color(0.0f, 0.5f, 1.0f, 0.0f));
    EXPECT_TRUE(Records().empty());
}

// Per axis, the end is the given angle or the one a turn away, whichever is nearer; a tie
// (exactly half a turn) takes the turn away.
TEST_F(TweenRequestTest, ShortestTurnPicksTheNearerEndAndTheTurnAwayOnATie) {
    struct Case {
        float s, e, end;
    };
    const Case cases[] = {{0, 180, -180}, {180, 0, 360}, {350, 10, 370}, {10, 350, -10},
                          {0, 90, 90},    {90, 0, 0},    {270, 90, 450}, {90, 270, -90},
                          {45, 45, 45},   {0, 0, 0},     {359, 0, 360},  {1, 200, -160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " -> " << c.e);
        EXPECT_FLOAT_EQ(TweenManager::ShortestTurnEnd(c.s, c.e), c.end);
    }
}

// On a rotation record the channels may leave [0, 360): from 350 to 10 the yaw runs up
// through 360, from 10 to 350 down through 0, with Clerp as with any curve.
TEST_F(TweenRequestTest, RotationRecordTurnsTheShortWayThroughZero) {
    struct Case {
        float from, to, quarter, half;
    };
    const Case cases[] = {{350, 10, 355, 360}, {10, 350, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        TearDown();
        SetUp();
        calls.clear();
        bh::GameObject* box = Make("box");
        Tweens()->RotationEase(box, EaseType::Clerp, Quaternion::Euler(0, c.from, 0),
                               Quaternion::Euler(0, c.to, 0), 1.0f, true, Log("end"));
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_NEAR(Records()[0]._start[1], c.from, 1e-3f);
        EXPECT_NEAR(Records()[0]._end[1], c.from < c.to ? c.to - 360 : c.to + 360, 1e-3f);
        Step(2, 0.25f);
        EXPECT_NEAR(Records()[0]._currentValue[1], c.quarter, 1e-3f);
        EXPECT_LT(Quaternion::Angle(box->transform()->localRotation(),
                                    Quaternion::Euler(0, c.quarter, 0)),
                  0.05f);
        Frame(0.25f);
        EXPECT_NEAR(Records()[0]._currentValue[1], c.half, 1e-3f);
        EXPECT_LT(Quaternion::Angle(box->transform()->localRotation(), Quaternion::identity()),
                  0.05f);
        Step(2, 0.25f);
        EXPECT_EQ(calls, Calls{"end"});
        EXPECT_LT(
            Quaternion::Angle(box->transform()->localRotation(), Quaternion::Euler(0, c.to, 0)),
            0.05f);
    }
}

// World rotation records write the world rotation under a rotated parent.
TEST_F(TweenRequestTest, WorldRotationRecordWritesTheWorldRotation) {
    bh::GameObject* parent = Make("parent");
    parent->transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    bh::GameObject* box = Make("box", {}, parent->transform());
    Tweens()->RotationEase(box, EaseType::Linear, Quaternion::Euler(0, 80, 0), 0.0f, false);
    EXPECT_NEAR(Records()[0]._start[1], 30.0f, 1e-3f);  // the world yaw now
    Frame(0.25f);
    EXPECT_LT(Quaternion::Angle(box->transform()->rotation(), Quaternion::Euler(0, 80, 0)), 0.05f);
    EXPECT_LT(Quaternion::Angle(box->transform()->localRotation(), Quaternion::Euler(0, 50, 0)),
              0.05f);
}

// A delayed rotation makes no record while it waits and reads its start when the wait
// ends, unlike the delayed position and scale forms.
TEST_F(TweenRequestTest, DelayedRotationReadsItsStartWhenTheWaitEnds) {
    bh::GameObject* box = Make("box");
    Tweens()->RotationEaseDelay(box, EaseType::Linear, Quaternion::Euler(0, 90, 0), 1.0f, 0.5f,
                                true, Log("end"));
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(Tweens()->IsTargetObject(box));
    box->transform()->SetLocalRotation(Quaternion::Euler(0, 60, 0));
    int frames = 0;
    while (Records().empty() && frames < 10) {
        Frame(0.125f);
        ++frames;
    }
    EXPECT_EQ(frames, 4);  // the wait of 0.5 s ends in the fourth frame's sequence step
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_NEAR(Records()[0]._start[1], 60.0f, 1e-3f);
    EXPECT_NEAR(Records()[0]._end[1], 90.0f, 1e-3f);
    Frame(0.125f);
    EXPECT_LT(Quaternion::Angle(box->transform()->localRotation(), Quaternion::Euler(0, 60, 0)),
              0.05f);
    Step(8, 0.125f);
    EXPECT_EQ(calls, Calls{"end"});
    EXPECT_LT(Quaternion::Angle(box->transform()->localRotation(), Quaternion::Euler(0, 90, 0)),
              0.05f);
}

// RotationEaseStop also cancels the target's delayed rotations still waiting, and only that
// target's.
TEST_F(TweenRequestTest, RotationEaseStopCancelsWaitingRotationsOfItsTarget) {
    bh::GameObject* box = Make("box");
    bh::GameObject* other = Make("other");
    Tweens()->RotationEaseDelay(box, EaseType::Linear, Quaternion::Euler(0, 90, 0), 0.25f, 0.25f,
                                true, Log("box"));
    Tweens()->RotationEaseDelay(other, EaseType::Linear, Quaternion::Euler(0, 90, 0), 0.25f, 0.25f,
                                true, Log("other"));
    Tweens()->RotationEaseStop(box);
    Step(10, 0.125f);
    EXPECT_EQ(calls, Calls{"other"});
    EXPECT_EQ(box->transform()->localRotation(), Quaternion::identity());
}

// A world position record with a physics body moves the body; one in local space writes the
// local position, body or not.
TEST_F(TweenRequestTest, PhysicsBodyRecordsMoveTheBodyToWorldPositions) {
    bh::GameObject* parent = Make("parent", {0, 0, 10});
    bh::GameObject* body = Make("body", {0, 0, 0}, parent->transform());
    body->AddComponent<bh::Rigidbody>()->isKinematic = true;
    bh::GameObject* local = Make("local", {0, 0, 0}, parent->transform());
    Tweens()->PositionEase(body, EaseType::Linear, {4, 0, 0}, 0.5f, false, true);
    Tweens()->PositionEase(local, EaseType::Linear, {4, 0, 0}, 0.5f, true, true);
    EXPECT_TRUE(Records()[0]._targetRigidbody);
    EXPECT_EQ(Records()[0]._start, (std::array<float, 3>{0, 0, 10}));
    Step(3, 0.25f);
    EXPECT_TRUE(Records().empty());
    Frame(0.25f);  // a body's move lands in the next physics step
    ExpectNear(body->transform()->position(), {4, 0, 0});
    ExpectNear(local->transform()->localPosition(), {4, 0, 0});
}

// A request without a target is refused rather than read through a null object.
TEST_F(TweenRequestTest, RequestsWithoutATargetAreRefused) {
    bh::test::LogCapture log;
    Tweens()->PositionEase(nullptr, EaseType::Linear, {1, 1, 1}, 1.0f, true, false, Log("x"));
    Tweens()->ScaleEaseDelay(nullptr, EaseType::Linear, {1, 1, 1}, 1.0f, 1.0f, Log("x"));
    Tweens()->RotationEaseDelay(nullptr, EaseType::Linear, Quaternion::identity(), 1.0f, 1.0f, true,
                                Log("x"));
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(log.Contains("without a target")) << log.text();
    Step(10, 0.25f);
    EXPECT_TRUE(calls.empty());
}

// GetEaseTypeValue is the curve lookup of the pass, 0 outside the table.
TEST_F(TweenRequestTest, GetEaseTypeValueUsesTheCurveTable) {
    EXPECT_FLOAT_EQ(TweenManager::GetEaseTypeValue(EaseType::Linear, 2, 4, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Tweens()->GetEaseTypeValue(EaseType::EaseInQuad, 0, 8, 0.5f), 2.0f);
    EXPECT_EQ(TweenManager::GetEaseTypeValue(static_cast<EaseType>(-1), 2, 4, 0.5f), 0.0f);
    EXPECT_EQ(TweenManager::GetEaseTypeValue(static_cast<EaseType>(33), 2, 4, 0.5f), 0.0f);
}

}  // namespace
}  // namespace tween_test
