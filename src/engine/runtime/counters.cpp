#include "engine/runtime/counters.h"

#include <fstream>

#include <unistd.h>

#include "engine/runtime/clock.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

int64_t ResidentBytes() {
    int64_t size = 0;
    int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

template <class T>
int64_t CountOf() {
    return std::ranges::count_if(LiveObjects(), [](Object* object) { return Cast<T>(object) != nullptr; });
}

struct Counter {
    CounterCategory category;
    std::string_view name;
    int64_t (*read)();
};

constexpr Counter kCounters[] = {
    {CounterCategory::Internal, "Main Thread",
     []() -> int64_t { return std::llround(Time().UnscaledDeltaTime() * 1e6) * 1000; }},
    {CounterCategory::Memory, "Total Used Memory", ResidentBytes},
    {CounterCategory::Memory, "Game Object Count", CountOf<GameObject>},
};

}  // namespace

int64_t Counters::Read(CounterCategory category, std::string_view name) {
    for (const Counter& counter : kCounters) {
        if (counter.category == category && counter.name == name)
            return counter.read();
    }
    return 0;
}

}  // namespace Engine
