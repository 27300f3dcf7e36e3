/*
 * Parses the fuzz input as a collection of subpackage assets and aborts if an entry in one of
 * three groups has a target that fails the relative path check.
 */
#include <cstdlib>

#include "patch/manifest/version_sort_reader.h"
#include "support/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto collection = Game::VersionSortAssetCollection::Parse({data, size}, true);
    // Input that does not parse is an accepted outcome.
    if (!collection)
        return 0;
    for (const char* group : {"list", "extend", "stream"}) {
        const Game::VersionSortReader reader(collection->GetAssetArr(group),
                                             Game::VersionReader::ReaderEnum::Both, "");
        for (const Game::VersionSortAssetPtr& entry : reader.dict) {
            if (!Support::IsSafeRelativePath(entry->target))
                std::abort();
        }
    }
    return 0;
}
