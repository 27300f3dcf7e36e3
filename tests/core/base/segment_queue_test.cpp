/*
 * Checks that the queue lets go of its items and keeps their order between one producer and one
 * consumer thread. An empty queue hands out a default value, which is why the second test wraps
 * its integers in optional.
 */
#include "core/base/segment_queue.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(SegmentQueue, KeepsNoItemThatItHandedOutOrWasDroppedWith) {
    auto item = std::make_shared<int>();
    {
        SegmentQueue<std::shared_ptr<int>> queue;
        EXPECT_TRUE(queue.IsEmpty());
        EXPECT_EQ(queue.Dequeue(), nullptr);
        for (int i = 0; i < 350; ++i)
            queue.Enqueue(item);
        for (int i = 0; i < 100; ++i)
            queue.Dequeue();
        EXPECT_FALSE(queue.IsEmpty());
        // 350 - 100 = 250 queued copies and the local one; a slot still holding a dequeued item
        // would raise the count.
        EXPECT_EQ(item.use_count(), 251);
    }
    EXPECT_EQ(item.use_count(), 1);
}

TEST(SegmentQueue, HandsEveryItemOverOnceAndInOrderBetweenThreads) {
    constexpr int kCount = 200'000;
    SegmentQueue<std::optional<int>> queue;
    std::jthread producer([&] {
        for (int i = 0; i < kCount; ++i)
            queue.Enqueue(i);
    });
    for (int next = 0; next < kCount;) {
        if (auto item = queue.Dequeue())
            ASSERT_EQ(*item, next++);
    }
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
}  // namespace Game
