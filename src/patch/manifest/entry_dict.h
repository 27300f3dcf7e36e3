#pragma once

// The collections of the manifest readers. A large manifest has tens of thousands of entries, so neither
// collection allocates for each: building and freeing one costs a few large blocks.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// Makes entries in blocks that are shared as one: a pointer to any entry keeps them all, and they go with
// the last pointer. For entries that are made together and mostly kept or dropped together.
template <class Entry>
class EntryStore {
public:
    // A default entry, which the caller fills before it shares it.
    std::shared_ptr<Entry> Add() {
        Blocks& blocks = *mBlocks;
        if (blocks.used == blocks.lastSize) {
            // Each block is as large as those before it together, so a store of n entries has about
            // log2(n / kFirstBlock) blocks.
            blocks.lastSize = blocks.list.empty() ? kFirstBlock : blocks.total;
            blocks.list.push_back(std::make_unique<Entry[]>(blocks.lastSize));
            blocks.total += blocks.lastSize;
            blocks.used = 0;
        }
        return {mBlocks, &blocks.list.back()[blocks.used++]};
    }

private:
    static constexpr std::size_t kFirstBlock = 16;

    struct Blocks {
        std::vector<std::unique_ptr<Entry[]>> list;
        std::size_t total = 0;     // entries in all blocks
        std::size_t lastSize = 0;  // entries in the last block
        std::size_t used = 0;      // of those
    };
    std::shared_ptr<Blocks> mBlocks = std::make_shared<Blocks>();
};

// Shared entries by their member `Key`, which must not change while they are here. Walking it gives the
// entries in the order in which their keys first came. The index is one open-addressed table of
// positions, whose keys are the entries' own texts.
template <class Entry, std::string Entry::*Key>
class EntryDict {
public:
    // Takes the place of an entry with the same key.
    void Set(std::shared_ptr<Entry> entry) {
        if ((mEntries.size() + 1) * 4 > mSlots.size() * 3)
            Rehash(std::max<std::size_t>(16, mSlots.size() * 2));
        const std::string_view key = (*entry).*Key;
        const std::uint32_t tag = Tag(key);
        std::uint64_t& slot = mSlots[Place(key, tag)];
        if (slot != kEmpty) {
            mEntries[Position(slot)] = std::move(entry);
            return;
        }
        slot = std::uint64_t{tag} << 32 | (mEntries.size() + 1);
        mEntries.push_back(std::move(entry));
    }

    // Null when there is none.
    std::shared_ptr<Entry> Find(std::string_view key) const {
        if (mSlots.empty())
            return nullptr;
        const std::uint64_t slot = mSlots[Place(key, Tag(key))];
        return slot == kEmpty ? nullptr : mEntries[Position(slot)];
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    void Reserve(std::size_t count) {
        mEntries.reserve(count);
        std::size_t slots = 16;
        while (count * 4 > slots * 3)
            slots *= 2;
        if (slots > mSlots.size())
            Rehash(slots);
    }

    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

    // 32 bits of the key's hash: both halves of a 64-bit one, all of a 32-bit one. Keys that share it are
    // still told apart by their texts.
    static std::uint32_t Tag(std::string_view key) {
        const std::uint64_t hash = std::hash<std::string_view>{}(key);
        return static_cast<std::uint32_t>(hash >> 32 ^ hash);
    }

private:
    // A slot holds its key's tag, which also chooses where the search for it starts, and one more than the
    // entry's position. Most keys that meet in a place are told apart without reading the entry, and
    // growing the table reads no entry at all.
    static constexpr std::uint64_t kEmpty = 0;
    static std::uint32_t TagOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
    static std::size_t Position(std::uint64_t slot) { return (slot & 0xFFFFFFFF) - 1; }

    // The slot that holds the key, or the empty one where it would go. The table is never full.
    std::size_t Place(std::string_view key, std::uint32_t tag) const {
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
            const std::uint64_t slot = mSlots[at];
            if (slot == kEmpty || (TagOf(slot) == tag && (*mEntries[Position(slot)]).*Key == key))
                return at;
        }
    }

    void Rehash(std::size_t slotCount) {
        std::vector<std::uint64_t> old(slotCount, kEmpty);
        old.swap(mSlots);
        const std::size_t mask = slotCount - 1;
        for (const std::uint64_t slot : old) {
            if (slot == kEmpty)
                continue;
            std::size_t at = TagOf(slot) & mask;
            while (mSlots[at] != kEmpty)
                at = (at + 1) & mask;
            mSlots[at] = slot;
        }
    }

    std::vector<std::shared_ptr<Entry>> mEntries;
    std::vector<std::uint64_t> mSlots;  // a power of two of them, at most three quarters in use
};

}  // namespace Game
