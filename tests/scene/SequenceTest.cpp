/*
 * Checks how coroutines started on a behaviour run, wait, nest, stop and get their memory.
 * Sequencer's coroutines write lines to a log, many with the frame number, so a test can tell in
 * which frame a step ran: StartCoroutine runs the body up to its first wait, and Step then resumes
 * it frame by frame. Stopping is tried through the coroutine calls, through deactivation and
 * through destruction of the owner. The last test watches the count of shelved coroutine frames to
 * see that memory is reused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/CoroutineFrames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "support/WorldFixture.h"

namespace bh::test {

class Sequencer : public Behaviour {
    BH_TYPE(Sequencer, Behaviour)
public:
    std::vector<std::string> log;
    std::vector<std::string>* sink = &log;  // outlives the behaviour when a test says so

    Coroutine Timed(float seconds) {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(seconds);
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Coroutine Frames() {
        log.push_back("f0@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("f1@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("f2@" + std::to_string(Time::frameCount()));
    }
    Coroutine Child() {
        log.push_back("child-in");
        co_await NextFrame();
        log.push_back("child-out");
    }
    Coroutine Parent() {
        log.push_back("parent-in");
        // Awaiting another coroutine runs it inside this one, so the parent has no wait of its own
        // here.
        co_await Child();
        log.push_back("parent-out@" + std::to_string(Time::frameCount()));
    }
    Coroutine Forever() {
        for (;;) {
            sink->push_back("tick");
            co_await NextFrame();
        }
    }
    Coroutine StopsItself() {
        log.push_back("a");
        co_await NextFrame();
        // Stopping from within cannot cut the running step short; it takes effect at the next
        // wait, which is not resumed.
        StopAllCoroutines();
        log.push_back("b");  // the current step still finishes
        co_await NextFrame();
        log.push_back("never");
    }
};

BH_REFLECT(Sequencer) {}

// Each sequence counts its own frames in a value that lives across its waits.
Coroutine Counted(int frames, std::vector<int>* out) {
    int seen = 0;
    for (int i = 0; i < frames; ++i) {
        ++seen;
        co_await NextFrame();
    }
    out->push_back(seen);
}

// A frame too big for the shelves: its bytes must still survive the wait.
Coroutine Big(std::vector<int>* out) {
    // Locals that live across a wait are stored in the coroutine's frame, so an array twice the
    // largest shelved size pushes the frame past that limit.
    unsigned char block[CoroutineFrames::kLargestShelved * 2];
    // A pattern that differs from byte to byte shows up shifted or overwritten memory; the cast
    // keeps the low 8 bits, so i = 37 gives 259, stored as 3.
    for (size_t i = 0; i < sizeof block; ++i) block[i] = static_cast<unsigned char>(i * 7);
    co_await NextFrame();
    int wrong = 0;
    for (size_t i = 0; i < sizeof block; ++i)
        wrong += block[i] != static_cast<unsigned char>(i * 7) ? 1 : 0;
    out->push_back(wrong);
}

class SequenceTest : public WorldTest {
protected:
    Sequencer* Make() { return GameObject::Create("s")->AddComponent<Sequencer>(); }
};

using Lines = std::vector<std::string>;

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitAndResumesOncePerFrame) {
    Sequencer* s = Make();
    Step(1, 0.0f);  // frame 1
    s->StartCoroutine(s->Frames());
    EXPECT_EQ(s->log, (Lines{"f0@1"}));
    Step(2, 0.0f);
    EXPECT_EQ(s->log, (Lines{"f0@1", "f1@2", "f2@3"}));
    // The body ran off its end after f2, which takes the sequence off the running count.
    EXPECT_EQ(s->runningCoroutineCount(), 0);
}

// Scaled waits follow the time scale: at 0 they never end, at 0.5 they take twice as long.
TEST_F(SequenceTest, WaitForSecondsFollowsTimeScale) {
    struct Case {
        float scale;
        int framesOfTenth;  // frames of 0.1 s real time
        bool done;
    };
    const Case cases[] = {{1.0f, 10, true},
                          {1.0f, 9, false},
                          {0.5f, 19, false},
                          {0.5f, 20, true},
                          {0.0f, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " frames " << c.framesOfTenth);
        // Cases share one test body, so the world is torn down and built anew by hand; the pair
        // leaves the fixture set up, as gtest's own closing TearDown expects.
        TearDown();
        SetUp();
        Sequencer* s = Make();
        Time::SetTimeScale(c.scale);
        s->StartCoroutine(s->Timed(1.0f));
        Step(c.framesOfTenth, 0.1f);
        // Timed writes one line before its wait and one after, so two lines mean the wait is over.
        // At scale 0.5 a frame adds 0.05 s: 19 frames give 0.95 s, 20 give the full second.
        const bool ended = s->log.size() == 2;
        EXPECT_EQ(ended, c.done);
    }
}

TEST_F(SequenceTest, AwaitedChildRunsInlineAndParentGoesOnWhenItEnds) {
    Sequencer* s = Make();
    Step(1, 0.0f);
    s->StartCoroutine(s->Parent());
    EXPECT_EQ(s->log, (Lines{"parent-in", "child-in"}));
    Step(1, 0.0f);
    // The child's end and the parent's next line fall in the same frame 2: returning from an
    // awaited child costs no extra frame.
    EXPECT_EQ(s->log, (Lines{"parent-in", "child-in", "child-out", "parent-out@2"}));
}

TEST_F(SequenceTest, StopOneLeavesTheOthers) {
    Sequencer* s = Make();
    auto a = s->StartCoroutine(s->Forever());
    s->StartCoroutine(s->Frames());
    s->StopCoroutine(a);
    // Drops the lines both sequences wrote on starting, so a tick from the stopped one would stand
    // out.
    s->log.clear();
    Step(1, 0.0f);
    EXPECT_EQ(s->log.size(), 1u);
    // Compares the label without the frame number.
    EXPECT_EQ(s->log[0].substr(0, 2), "f1");
}

TEST_F(SequenceTest, StopAllFromInsideASequenceEndsItAfterTheCurrentStep) {
    Sequencer* s = Make();
    s->StartCoroutine(s->StopsItself());
    Step(3, 0.0f);
    EXPECT_EQ(s->log, (Lines{"a", "b"}));
    EXPECT_EQ(s->runningCoroutineCount(), 0);
}

TEST_F(SequenceTest, DeactivationStopsAndInactiveObjectsRefuse) {
    Sequencer* s = Make();
    s->StartCoroutine(s->Forever());
    s->gameObject()->SetActive(false);
    EXPECT_EQ(s->runningCoroutineCount(), 0);
    LogCapture capture;
    // The handle of a refused start tests false, and the refusal is also logged.
    EXPECT_FALSE(s->StartCoroutine(s->Forever()));
    EXPECT_TRUE(capture.Contains("inactive"));
    s->gameObject()->SetActive(true);
    s->log.clear();
    Step(2, 0.0f);
    EXPECT_TRUE(s->log.empty());  // nothing came back to life
}

TEST_F(SequenceTest, DisablingTheBehaviourDoesNotStopItsSequences) {
    Sequencer* s = Make();
    s->StartCoroutine(s->Forever());
    // Unlike SetActive(false) on the object, switching off the behaviour leaves its sequences
    // running: two frames, two ticks.
    s->SetEnabled(false);
    s->log.clear();
    Step(2, 0.0f);
    EXPECT_EQ(s->log.size(), 2u);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    std::vector<std::string> outside;
    Sequencer* s = Make();
    // The behaviour's own log goes away with it, so the ticks are sent to a vector that is still
    // there to read afterwards.
    s->sink = &outside;
    s->StartCoroutine(s->Forever());
    Object::Destroy(s->gameObject());
    Step(3, 0.0f);
    EXPECT_EQ(outside, (Lines{"tick", "tick"}));  // the start and the destroy frame, no more
}

TEST_F(SequenceTest, FramesOfEndedSequencesAreHandedOutAgain) {
    Sequencer* s = Make();
    std::vector<int> done;
    // Taken as a baseline because the checks below are about changes; the next one needs at least
    // one frame of this size in stock.
    const size_t before = CoroutineFrames::shelved();
    s->StartCoroutine(Counted(2, &done));
    EXPECT_EQ(CoroutineFrames::shelved(), before - 1) << "a stocked frame was taken";
    Step(3, 0.0f);
    EXPECT_EQ(done, (std::vector<int>{2}));
    EXPECT_EQ(CoroutineFrames::shelved(), before) << "its frame went back on the shelf";

    // More at once than the shelf holds: each keeps its own state, all frames come back.
    done.clear();
    for (int i = 1; i <= 20; ++i) s->StartCoroutine(Counted(i, &done));
    // The longest sequence ends in the 20th frame, so 25 are enough for the whole batch.
    // Counted(i) ends in frame i, which is why the results come out as 1 to 20.
    Step(25, 0.0f);
    std::vector<int> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(done, expected);
    // The batch needs more frames than were in stock, and the newly made ones join the shelf when
    // they end, so the count rises above the baseline.
    EXPECT_GE(CoroutineFrames::shelved(), before + 16);

    const size_t shelvedNow = CoroutineFrames::shelved();
    done.clear();
    s->StartCoroutine(Big(&done));
    Step(2, 0.0f);
    EXPECT_EQ(done, (std::vector<int>{0})) << "bytes of a big frame changed across its wait";
    EXPECT_EQ(CoroutineFrames::shelved(), shelvedNow) << "big frames are not shelved";
}

}  // namespace bh::test
