/*
 * Checks that the ring queue keeps its order while wrapping and growing, reuses its buffer when
 * there is room, and releases elements as soon as they leave.
 */
#include "engine/scene/RingQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bh::test {
namespace {

std::vector<int> Contents(const RingQueue<int>& q) {
    return std::vector<int>(q.begin(), q.end());
}

TEST(RingQueueTest, StaysFirstInFirstOutAcrossWrapsAndGrowth) {
    RingQueue<int> q;
    q.reserve(4);
    int next = 0, expected = 0;
    // Take two, add three, over and over: the ring wraps, then has to grow mid-wrap.
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 3; ++i) q.push_back(next++);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(q.front(), expected) << "round " << round;
            q.pop_front();
            ++expected;
        }
    }
    std::vector<int> rest;
    for (int i = expected; i < next; ++i) rest.push_back(i);
    EXPECT_EQ(Contents(q), rest);
    // 18 pushed and 12 taken leaves 12 to 17, six items, more than the 4 reserved at first.
    EXPECT_EQ(q.size(), rest.size());
}

TEST(RingQueueTest, CyclingWithinItsRoomKeepsTheSameBuffer) {
    RingQueue<int> q;
    q.reserve(8);
    for (int i = 0; i < 8; ++i) q.push_back(i);
    const size_t room = q.capacity();
    for (int i = 0; i < 100; ++i) {
        const int v = q.front();
        // Taking before adding keeps the size at 8 or below, so there is no need to grow.
        q.pop_front();
        q.push_back(v);
    }
    EXPECT_EQ(q.capacity(), room);
    // 100 turns over 8 items is 12 full rounds and 4 more, so 4 is at the front.
    EXPECT_EQ(Contents(q), (std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}));
}

TEST(RingQueueTest, TakingAndClearingLetGoOfWhatWasHeld) {
    auto held = std::make_shared<int>(7);
    RingQueue<std::shared_ptr<int>> q;
    q.push_back(held);
    q.push_back(held);
    EXPECT_EQ(held.use_count(), 3);
    q.pop_front();
    // The slot must drop its pointer on pop, not when it is next overwritten.
    EXPECT_EQ(held.use_count(), 2);
    q.clear();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace bh::test
