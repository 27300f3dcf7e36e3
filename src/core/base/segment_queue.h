#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace Game {

// An unbounded first-in first-out queue from one producer thread to one consumer thread, without a lock
// and with one allocation for each 100 items. Several producers or consumers need a lock of their own.
//
// T can be null, as a smart pointer or std::optional can. Null is never enqueued.
template <class T>
class SegmentQueue {
public:
    SegmentQueue() = default;
    SegmentQueue(const SegmentQueue&) = delete;
    SegmentQueue& operator=(const SegmentQueue&) = delete;

    ~SegmentQueue() {
        while (mDeNode)
            delete std::exchange(mDeNode, mDeNode->next.load(std::memory_order_acquire));
    }

    // Producer.
    void Enqueue(T value) {
        if (mEnNode->IsFull()) {
            auto* fresh = new SegmentNode;
            mEnNode->next.store(fresh, std::memory_order_release);
            mEnNode = fresh;
        }
        mEnNode->Enqueue(std::move(value));
    }

    // Consumer. Null means that nothing is available yet, whatever IsEmpty said.
    T Dequeue() {
        if (SegmentNode* next = mDeNode->Successor())
            delete std::exchange(mDeNode, next);
        return mDeNode->Dequeue();
    }

    // Consumer.
    bool IsEmpty() const { return !mDeNode->Successor() && mDeNode->IsEmpty(); }

private:
    struct SegmentNode {
        static constexpr size_t kSize = 100;

        bool IsFull() const { return tail.load(std::memory_order_relaxed) >= kSize; }
        bool IsEmpty() const { return head == tail.load(std::memory_order_acquire); }
        // The following segment, once every slot of this one has been read.
        SegmentNode* Successor() const {
            return head >= kSize ? next.load(std::memory_order_acquire) : nullptr;
        }

        void Enqueue(T value) {
            size_t slot = tail.load(std::memory_order_relaxed);
            list[slot] = std::move(value);
            tail.store(slot + 1, std::memory_order_release);
        }
        T Dequeue() { return IsEmpty() ? T{} : std::exchange(list[head++], T{}); }

        size_t head = 0;  // the consumer's
        std::array<T, kSize> list{};
        std::atomic<size_t> tail{0};  // the producer's
        std::atomic<SegmentNode*> next{nullptr};
    };

    SegmentNode* mEnNode = new SegmentNode;
    SegmentNode* mDeNode = mEnNode;
};

}  // namespace Game
