#pragma once

#include <vector>

namespace Game {

// The open set of the path search: a binary heap whose first element compares greatest, with each element's
// place kept in its `heapIndex`, so that membership is one comparison. The exact sift rules decide which of
// two equally good paths is found, and are part of the behaviour.
template <class T>
class Heap {
public:
    explicit Heap(int maxHeapSize = 0) { mItems.reserve(static_cast<std::size_t>(maxHeapSize > 0 ? maxHeapSize : 0)); }

    int Count() const { return static_cast<int>(mItems.size()); }

    void Add(T* item) {
        item->heapIndex = Count();
        mItems.push_back(item);
        SortUp(item);
    }

    T* RemoveFirst() {
        T* first = mItems.front();
        T* last = mItems.back();
        mItems.front() = last;
        last->heapIndex = 0;
        mItems.pop_back();
        if (!mItems.empty())
            SortDown(last);
        return first;
    }

    // The item's priority rose.
    void UpdateItem(T* item) { SortUp(item); }

    bool Contains(const T* item) const {
        return item->heapIndex >= 0 && item->heapIndex < Count() && mItems[item->heapIndex] == item;
    }

    // The items keep their old heapIndex.
    void Clear() { mItems.clear(); }

private:
    void SortUp(T* item) {
        while (item->heapIndex > 0) {
            T* parent = mItems[(item->heapIndex - 1) / 2];
            if (item->CompareTo(*parent) <= 0)
                break;
            Swap(item, parent);
        }
    }

    void SortDown(T* item) {
        for (;;) {
            const int left = item->heapIndex * 2 + 1;
            const int right = left + 1;
            if (left >= Count())
                return;
            int swapIndex = left;
            if (right < Count() && mItems[left]->CompareTo(*mItems[right]) < 0)
                swapIndex = right;
            if (item->CompareTo(*mItems[swapIndex]) >= 0)
                return;
            Swap(item, mItems[swapIndex]);
        }
    }

    void Swap(T* a, T* b) {
        mItems[a->heapIndex] = b;
        mItems[b->heapIndex] = a;
        std::swap(a->heapIndex, b->heapIndex);
    }

    std::vector<T*> mItems;
};

}  // namespace Game
