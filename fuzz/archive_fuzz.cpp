/*
 * Reads arbitrary bytes as an archive, writes what was read and reads it again; a format error is
 * an accepted result, while a difference aborts.
 */
#include <cstdlib>
#include <memory>

#include "engine/assets/archive.h"
#include "support/error.h"

// An archive that opens must read back whole, and be written again to the same objects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<const Support::Bytes>(data, data + size);
    try {
        const Engine::ArchiveReader reader(bytes, 0);
        std::vector<Engine::ArchiveObject> objects;
        for (std::size_t i = 0; i < reader.Entries().size(); ++i)
            objects.push_back({reader.Entries()[i], reader.Read(i)});
        const Engine::ArchiveReader again(
            std::make_shared<const Support::Bytes>(Engine::WriteArchive(objects)), 0);
        // Comes before the loop, which uses one index for both lists.
        if (again.Entries().size() != objects.size())
            std::abort();
        // Compares by position, so the order of the objects must survive as well.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (again.Entries()[i].name != objects[i].name || again.Read(i) != objects[i].content)
                std::abort();
    } catch (const Support::FormatError&) {
    }
    return 0;
}
