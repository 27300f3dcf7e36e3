#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Support {

using Action = std::function<void()>;
using ListenerId = std::uint64_t;  // 0 names no listener

// Empties a one-shot callback and then runs it, if it was set. It may set itself again or destroy its owner.
template <class Callback, class... Args>
void RunOnce(Callback& callback, Args&&... args) {
    if (Callback taken = std::exchange(callback, nullptr))
        taken(std::forward<Args>(args)...);
}

// A list of listeners, for one thread. Listeners may add and remove listeners, raise the event again or
// destroy it: one that is added during a call waits for the next, and one that is removed is not called
// any more. An exception from a listener ends the call. Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // `tag` lets a caller that keeps no id find its listener again, see RemoveTagged.
    ListenerId Add(Listener listener, const void* tag = nullptr) {
        if (!listener)
            return 0;
        auto list = mList ? std::make_shared<List>(*mList) : std::make_shared<List>();
        list->push_back(std::make_shared<Entry>(std::move(listener), ++mLastId, tag));
        mList = std::move(list);
        return mLastId;
    }

    void Remove(ListenerId id) {
        RemoveIf([id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveTagged(const void* tag) {
        RemoveIf([tag](const Entry& entry) { return entry.tag == tag; });
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

    std::size_t Count() const { return mList ? mList->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> list = mList;
        if (!list)
            return;
        for (const auto& entry : *list) {
            if (!entry->removed)
                entry->listener(args...);
        }
    }

private:
    struct Entry {
        Listener listener;
        ListenerId id;
        const void* tag;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    template <class Match>
    void RemoveIf(Match matches) {
        if (!mList)
            return;
        auto kept = std::make_shared<List>();
        for (const auto& entry : *mList) {
            entry->removed = matches(*entry);
            if (!entry->removed)
                kept->push_back(entry);
        }
        mList = std::move(kept);
    }

    std::shared_ptr<const List> mList;  // replaced whole, so a running call keeps its own
    ListenerId mLastId = 0;
};

// Runs an action when the scope is left, whichever way. The action must not throw.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : mAction(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { mAction(); }

private:
    F mAction;
};

}  // namespace Support
