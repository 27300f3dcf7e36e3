/*
 * Answers a query for a named counter by searching a table of categories, names and reading
 * functions. Object counts and texture memory come from one walk over the live objects, kept for
 * the rest of the frame. Drawing figures come from the last composed frame, and the process's
 * memory from the system.
 */
#include "engine/runtime/counters.h"

#include <fstream>
#include <unordered_set>

#include <unistd.h>

#include "engine/assets/texture.h"
#include "engine/render/rendering.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/game_object.h"

namespace Engine {
namespace {

// The second number in statm is the resident size in pages, so 1000 pages of 4096 bytes give
// 4096000. If the file cannot be read, the result is 0.
int64_t ResidentBytes() {
    int64_t size = 0;
    int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int64_t BytesOf(const Texture* texture) {
    return texture ? std::ssize(texture->Pixels().pixels) : 0;
}

struct Census {
    int64_t gameObjects = 0;
    int64_t assets = 0;
    int64_t textureBytes = 0;
    // Matches no frame count, since those start at 0, so the first reading does the walk.
    int64_t frame = -1;

    // One walk over the objects serves all readings of a frame.
    static const Census& OfThisFrame() {
        Census& census = Runtime::Get().Service<Census>();
        // Objects made or destroyed after the first reading of a frame show up only in the next
        // frame.
        if (census.frame == Time().FrameCount())
            return census;
        census = {.frame = Time().FrameCount()};
        for (Object* object : LiveObjects()) {
            const TypeInfo& type = object->Type();
            // Only the exact GameObject type counts here; components are left out, and whatever
            // remains counts as an asset.
            if (&type == &GameObject::StaticType()) {
                ++census.gameObjects;
            } else if (!type.IsA(Component::StaticType())) {
                ++census.assets;
                census.textureBytes += BytesOf(Cast<Texture>(object));
            }
        }
        return census;
    }
};

int64_t DrawnTextureBytes() {
    std::unordered_set<const Texture*> seen;
    int64_t bytes = 0;
    for (const DrawItem& item : Rendering::Get().LastFrame().items) {
        // A texture shared by several items is counted once.
        if (seen.insert(item.texture.Get()).second)
            bytes += BytesOf(item.texture.Get());
    }
    return bytes;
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
    {CounterCategory::Memory, "Game Object Count", [] { return Census::OfThisFrame().gameObjects; }},
    {CounterCategory::Memory, "Asset Count", [] { return Census::OfThisFrame().assets; }},
    {CounterCategory::Memory, "Texture Memory", [] { return Census::OfThisFrame().textureBytes; }},
    {CounterCategory::Render, "Used Textures Bytes", DrawnTextureBytes},
    {CounterCategory::Render, "Triangles Count",
     []() -> int64_t { return Rendering::Get().TriangleCount(); }},
    {CounterCategory::Render, "Batches Count", []() -> int64_t { return Rendering::Get().BatchCount(); }},
};

}  // namespace

int64_t Counters::Read(CounterCategory category, std::string_view name) {
    for (const Counter& counter : kCounters) {
        if (counter.category == category && counter.name == name)
            return counter.read();
    }
    // An unknown counter reads the same as one whose value is 0.
    return 0;
}

}  // namespace Engine
