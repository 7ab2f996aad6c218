/*
 * Pins down how an EventHandler keeps and runs its list of callbacks, above all when that list
 * changes while it is being walked. Most tests attach callbacks that append names to a log, invoke
 * the handler, and compare the log with the exact expected sequence, so a skipped, repeated or
 * reordered call shows up. Tokens returned by Attach are the means of removing a single callback
 * later. The fixture gives each test its own handler and log.
 */
#include "game/tween/EventHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Token = EventHandler::Token;

class EventHandlerTest : public ::testing::Test {
protected:
    // A callback that writes its name into calls_ when it runs.
    EventHandler::Callback Record(std::string name) {
        // The name is copied into the lambda but the log is reached through the fixture pointer,
        // so copies of a handler all write to the same log.
        return [this, name] { calls_.push_back(name); };
    }

    EventHandler handler_;
    std::vector<std::string> calls_;
};

TEST_F(EventHandlerTest, CallsEveryCallbackInTheOrderAttached) {
    handler_.Attach(Record("a"));
    handler_.Attach(Record("b"));
    handler_.Attach(Record("c"));
    EXPECT_EQ(handler_.Count(), 3u);

    handler_.Invoke();
    handler_();
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(EventHandlerTest, DetachRemovesOnlyThatCallbackAndOnlyOnce) {
    const Token a = handler_.Attach(Record("a"));
    const Token b = handler_.Attach(Record("b"));
    handler_.Attach(Record("c"));
    EXPECT_NE(a, b);

    EXPECT_TRUE(handler_.Detach(b));
    EXPECT_FALSE(handler_.Detach(b));
    EXPECT_FALSE(handler_.Detach(EventHandler::kNoToken));
    EXPECT_FALSE(handler_.Detach(12345));
    handler_.Invoke();
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "c"}));

    // A fresh attachment never takes over a detached callback's token.
    const Token d = handler_.Attach(Record("d"));
    EXPECT_NE(d, b);
    EXPECT_FALSE(handler_.Detach(b));
    // Three attached, one detached, one attached again: a, c and d remain.
    EXPECT_EQ(handler_.Count(), 3u);
}

TEST_F(EventHandlerTest, EmptyHandlersDoNothingWhenInvoked) {
    // A typed null function pointer goes through the conversion from a callable, not the one from
    // nullptr, and must still count as empty.
    void (*noFunction)() = nullptr;
    EventHandler none;
    EventHandler null = nullptr;
    EventHandler emptyFunction = EventHandler::Callback();
    EventHandler nullPointer = noFunction;
    for (EventHandler* h : {&none, &null, &emptyFunction, &nullPointer}) {
        EXPECT_FALSE(h->IsSet());
        EXPECT_FALSE(static_cast<bool>(*h));
        EXPECT_EQ(h->Count(), 0u);
        h->Invoke();
    }
    // An empty callback is not stored, and the token returned is the one Detach refuses.
    EXPECT_EQ(handler_.Attach(EventHandler::Callback()), EventHandler::kNoToken);
    EXPECT_FALSE(handler_.IsSet());

    // Emptied by detaching its last callback.
    const Token a = handler_.Attach(Record("a"));
    EXPECT_TRUE(handler_.IsSet());
    handler_.Detach(a);
    EXPECT_FALSE(handler_.IsSet());
    handler_.Invoke();
    EXPECT_TRUE(calls_.empty());
}

TEST_F(EventHandlerTest, ConvertsFromASingleCallback) {
    // A tween request passes its end callback as a plain lambda.
    int calls = 0;
    // Copy-initialisation from a lambda compiles only while the converting constructor is
    // implicit.
    EventHandler h = [&calls] { ++calls; };
    EXPECT_TRUE(h.IsSet());
    h.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventHandlerTest, CallbackCanDetachItselfAndStaysAliveUntilTheInvocationEnds) {
    // The capture tells whether the callable still exists.
    auto life = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = life;
    // The token is known only after Attach returns, so the lambda captures this variable by
    // reference and reads it at call time.
    Token self = EventHandler::kNoToken;
    bool aliveAfterDetach = false;
    // Moving the pointer in leaves the stored callable as its sole owner, so the weak pointer
    // expires exactly when the last copy of the callable is destroyed.
    self = handler_.Attach([this, &self, &aliveAfterDetach, life = std::move(life)] {
        handler_.Detach(self);
        aliveAfterDetach = *life == 0;  // reads the capture after detaching
        calls_.push_back("self");
    });
    handler_.Attach(Record("after"));

    handler_.Invoke();
    EXPECT_TRUE(aliveAfterDetach);
    EXPECT_TRUE(watch.expired()) << "a detached callable is released when the invocation ends";
    EXPECT_EQ(handler_.Count(), 1u);

    handler_.Invoke();
    EXPECT_EQ(calls_, (std::vector<std::string>{"self", "after", "after"}));
}

TEST_F(EventHandlerTest, CallbackDetachedDuringInvocationIsNotCalledLaterInIt) {
    // Filled in after the detacher is attached, hence captured by reference; the first token is
    // already known and can be copied.
    Token victim = EventHandler::kNoToken;
    const Token first = handler_.Attach(Record("first"));
    handler_.Attach([this, &victim, first] {
        calls_.push_back("detacher");
        handler_.Detach(victim);
        handler_.Detach(first);  // already called in this invocation
    });
    victim = handler_.Attach(Record("victim"));
    handler_.Attach(Record("last"));

    handler_.Invoke();
    // Dropping an entry already passed and one still to come must not shift the walk, or "last"
    // would be missed.
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "detacher", "last"}));
    calls_.clear();
    handler_.Invoke();
    EXPECT_EQ(calls_, (std::vector<std::string>{"detacher", "last"}));
}

TEST_F(EventHandlerTest, CallbackAttachedDuringInvocationRunsFromTheNextOne) {
    bool attached = false;
    handler_.Attach([this, &attached] {
        calls_.push_back("attacher");
        // Without this guard the second invocation would attach another 16 callbacks.
        if (!attached) {
            attached = true;
            // Enough attachments to make the list grow while it is being walked.
            for (int i = 0; i < 16; ++i) handler_.Attach(Record("new" + std::to_string(i)));
        }
    });
    handler_.Attach(Record("old"));

    handler_.Invoke();
    EXPECT_EQ(calls_, (std::vector<std::string>{"attacher", "old"}));
    calls_.clear();
    handler_.Invoke();
    // The two original callbacks plus 16 new ones; a fatal check, because the indexing below needs
    // that size.
    ASSERT_EQ(calls_.size(), 18u);
    EXPECT_EQ(calls_[1], "old");
    EXPECT_EQ(calls_[2], "new0");
    EXPECT_EQ(calls_[17], "new15");
}

TEST_F(EventHandlerTest, ClearDuringInvocationStopsTheRest) {
    handler_.Attach([this] {
        calls_.push_back("clearer");
        handler_.Clear();
    });
    handler_.Attach(Record("later"));

    handler_.Invoke();
    EXPECT_EQ(calls_, (std::vector<std::string>{"clearer"}));
    EXPECT_FALSE(handler_.IsSet());
}

TEST_F(EventHandlerTest, NestedInvocationCallsEachCallbackAgain) {
    int depth = 0;
    handler_.Attach([this, &depth] {
        calls_.push_back("outer" + std::to_string(depth));
        // The post-increment lets only the first call nest: it sees 0, the inner one sees 1 and
        // returns.
        if (depth++ == 0) handler_.Invoke();
    });
    handler_.Attach(Record("b"));

    handler_.Invoke();
    // The inner invocation runs through "outer1" and "b" before the outer one resumes with its own
    // "b".
    EXPECT_EQ(calls_, (std::vector<std::string>{"outer0", "outer1", "b", "b"}));
}

TEST_F(EventHandlerTest, ThrowingCallbackLeavesTheHandlerUsable) {
    bool fail = true;
    const Token thrower = handler_.Attach([&fail] {
        if (fail) throw std::runtime_error("boom");
    });
    handler_.Attach(Record("b"));

    // The exception leaves Invoke before "b" is reached, so the log is still empty here.
    EXPECT_THROW(handler_.Invoke(), std::runtime_error);
    // Outside any invocation again: a detach takes effect at once and nothing is skipped.
    EXPECT_TRUE(handler_.Detach(thrower));
    EXPECT_EQ(handler_.Count(), 1u);
    handler_.Invoke();
    EXPECT_EQ(calls_, (std::vector<std::string>{"b"}));
}

TEST_F(EventHandlerTest, CopiesAreIndependentAndShareTokens) {
    int calls = 0;
    const Token a = handler_.Attach([&calls] { ++calls; });
    handler_.Attach(Record("b"));

    EventHandler copy = handler_;
    // The copy accepts a token issued by the original, and detaching there leaves the original's
    // callback in place, as the counter shows.
    EXPECT_TRUE(copy.Detach(a));
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    handler_.Invoke();
    EXPECT_EQ(calls, 1);
    // One "b" from the copy and one from the original.
    EXPECT_EQ(calls_, (std::vector<std::string>{"b", "b"}));

    EventHandler moved = std::move(copy);
    EXPECT_EQ(moved.Count(), 1u);
    EXPECT_FALSE(copy.IsSet());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

}  // namespace
