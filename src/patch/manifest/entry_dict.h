#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Game {

// Shared entries by their member `Key`, which must not change while they are here. Walking it gives the
// entries in the order in which their keys first came.
template <class Entry, std::string Entry::*Key>
class EntryDict {
public:
    // Takes the place of an entry with the same key.
    void Set(std::shared_ptr<Entry> entry) {
        const std::string_view key = (*entry).*Key;
        const auto [place, isNew] = mIndex.try_emplace(key, mEntries.size());
        if (isNew) {
            mEntries.push_back(std::move(entry));
            return;
        }
        auto node = mIndex.extract(place);  // its key is a view into the entry that goes
        node.key() = key;
        mEntries[node.mapped()] = std::move(entry);
        mIndex.insert(std::move(node));
    }

    // Null when there is none.
    std::shared_ptr<Entry> Find(std::string_view key) const {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? nullptr : mEntries[found->second];
    }
    bool Contains(std::string_view key) const { return mIndex.contains(key); }

    void Reserve(std::size_t count) {
        mEntries.reserve(count);
        mIndex.reserve(count);
    }

    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    std::vector<std::shared_ptr<Entry>> mEntries;
    std::unordered_map<std::string_view, std::size_t> mIndex;
};

}  // namespace Game
