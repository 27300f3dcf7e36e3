#pragma once

#include <cstdint>
#include <vector>

namespace Game {

// The open set of the path search: a binary heap whose first element compares greatest, with each element's
// place kept in its `heapIndex`, so that membership is one comparison. The exact sift rules decide which of
// two equally good paths is found, and are part of the behaviour. T::CompareTo orders by F and then H, and
// the heap keeps both beside each element, as they were at Add or UpdateItem, so that a sift reads no node.
template <class T>
class Heap {
public:
    explicit Heap(int maxHeapSize = 0) {
        mItems.reserve(static_cast<std::size_t>(maxHeapSize > 0 ? maxHeapSize : 0));
    }

    int Count() const { return static_cast<int>(mItems.size()); }
    // The element that RemoveFirst would take now. The heap must not be empty.
    const T* First() const { return mItems.front().item; }

    void Add(T* item) {
        item->heapIndex = Count();
        mItems.push_back(Entry::Of(item));
        SortUp(item->heapIndex);
    }

    T* RemoveFirst() {
        T* first = mItems.front().item;
        mItems.front() = mItems.back();
        mItems.front().item->heapIndex = 0;
        mItems.pop_back();
        if (!mItems.empty())
            SortDown(0);
        return first;
    }

    // The item's priority rose.
    void UpdateItem(T* item) {
        mItems[item->heapIndex] = Entry::Of(item);
        SortUp(item->heapIndex);
    }

    bool Contains(const T* item) const {
        return item->heapIndex >= 0 && item->heapIndex < Count() && mItems[item->heapIndex].item == item;
    }

    // The items keep their old heapIndex.
    void Clear() { mItems.clear(); }

private:
    struct Entry {
        T* item;
        std::int64_t key;  // F, then H: the smaller comes first

        static Entry Of(T* item) {
            return {item, static_cast<std::int64_t>(item->F()) * (std::int64_t{1} << 32) +
                              (static_cast<std::int64_t>(item->H) - INT32_MIN)};
        }
        // As T::CompareTo: positive when this one comes first.
        int CompareTo(const Entry& other) const { return key < other.key ? 1 : (key > other.key ? -1 : 0); }
    };

    void SortUp(int index) {
        const Entry entry = mItems[index];
        while (index > 0) {
            const int parent = (index - 1) / 2;
            if (entry.CompareTo(mItems[parent]) <= 0)
                break;
            Place(mItems[parent], index);
            index = parent;
        }
        Place(entry, index);
    }

    void SortDown(int index) {
        const Entry entry = mItems[index];
        for (;;) {
            const int left = index * 2 + 1;
            const int right = left + 1;
            if (left >= Count())
                break;
            int swapIndex = left;
            if (right < Count() && mItems[left].CompareTo(mItems[right]) < 0)
                swapIndex = right;
            if (entry.CompareTo(mItems[swapIndex]) >= 0)
                break;
            Place(mItems[swapIndex], index);
            index = swapIndex;
        }
        Place(entry, index);
    }

    // A chain of swaps of one element, written as moves.
    void Place(const Entry& entry, int index) {
        mItems[index] = entry;
        entry.item->heapIndex = index;
    }

    std::vector<Entry> mItems;
};

}  // namespace Game
