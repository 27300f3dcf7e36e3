#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Support {

// Numbers texts in the order in which they first come: the first is 0, the next new one 1, and so on, so
// that a list beside the index can hold what belongs to each. Nothing is removed.
//
// It lies in flat arrays, the texts one after the other in a copy of its own: a look-up reads one slot and
// the one text that it names, where a node map would read a bucket, a node and the text, each elsewhere in
// memory. Fewer than 2^32 texts, of fewer than 2^32 bytes in all; more throw std::length_error.
class TextIndex {
public:
    void Reserve(std::size_t count) {
        mStarts.reserve(count);
        if (SlotCountFor(count) > mSlots.size())
            Rehash(SlotCountFor(count));
    }

    // The number of `text`, and whether it is new.
    std::pair<std::size_t, bool> Insert(std::string_view text) { return Insert(text, Hash(text)); }
    // The same with the text's HashOf, worked out beforehand.
    std::pair<std::size_t, bool> Insert(std::string_view text, std::size_t hash) {
        constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max();
        if (size() + 1 >= kMost || text.size() > kMost - mText.size())
            throw std::length_error("too many texts for one index");
        if (SlotCountFor(size() + 1) > mSlots.size())
            Rehash(SlotCountFor(size() + 1));
        Slot& slot = mSlots[SlotOf(text, hash)];
        if (slot.number != 0)
            return {slot.number - 1, false};
        mStarts.push_back(static_cast<std::uint32_t>(mText.size()));
        mText += text;
        slot = {static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(size())};
        return {size() - 1, true};
    }

    std::optional<std::size_t> Find(std::string_view text) const {
        if (mSlots.empty())
            return std::nullopt;
        const Slot& slot = mSlots[SlotOf(text, Hash(text))];
        return slot.number == 0 ? std::nullopt : std::optional<std::size_t>(slot.number - 1);
    }
    bool Contains(std::string_view text) const { return Find(text).has_value(); }

    std::size_t size() const { return mStarts.size(); }

    // A caller that inserts many texts can hash each a few ahead and have its slot fetched from memory
    // while it inserts the earlier ones.
    static std::size_t HashOf(std::string_view text) { return Hash(text); }
    void Prefetch(std::size_t hash) const {
        if (!mSlots.empty())
            __builtin_prefetch(&mSlots[hash & (mSlots.size() - 1)]);
    }

private:
    struct Slot {
        std::uint32_t hash = 0;    // its low bits, which pick the first slot tried
        std::uint32_t number = 0;  // of the text + 1; 0 while the slot is free
    };

    static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }

    // At most three quarters full, so that a search soon meets its text or a free slot.
    static std::size_t SlotCountFor(std::size_t count) {
        std::size_t slots = 16;
        while (slots / 4 * 3 < count)
            slots *= 2;
        return slots;
    }

    // The slot of `text`, or the free one where it would go.
    std::size_t SlotOf(std::string_view text, std::size_t hash) const {
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
            const Slot& slot = mSlots[place];
            if (slot.number == 0 ||
                (slot.hash == static_cast<std::uint32_t>(hash) && TextOf(slot.number - 1) == text))
                return place;
        }
    }

    std::string_view TextOf(std::size_t number) const {
        const std::size_t end = number + 1 < mStarts.size() ? mStarts[number + 1] : mText.size();
        return std::string_view(mText).substr(mStarts[number], end - mStarts[number]);
    }

    void Rehash(std::size_t slotCount) {
        std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(slotCount));
        const std::size_t mask = slotCount - 1;
        for (const Slot& slot : old) {
            if (slot.number == 0)
                continue;
            std::size_t place = slot.hash & mask;
            while (mSlots[place].number != 0)
                place = (place + 1) & mask;
            mSlots[place] = slot;
        }
    }

    std::string mText;                   // all texts, one after the other
    std::vector<std::uint32_t> mStarts;  // of each text in mText
    std::vector<Slot> mSlots;            // a power of two of them
};

}  // namespace Support
