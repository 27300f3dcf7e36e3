// The input is the manifest's JSON: through a compressed stream the fuzzer would hardly ever reach it.

#include <cstdlib>

#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/utils_compression.h"
#include "patch/manifest/version_reader.h"
#include "support/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game::RuntimeAssetBundleSettings::SetInstance({});
    const Game::VersionReader reader(Game::Utils::Compress({data, size}),
                                     Game::VersionReader::ReaderEnum::Both);
    if (reader.Failed() && !reader.list.empty())
        std::abort();
    for (const Game::VersionAssetPtr& entry : reader.dict) {
        if (!Support::IsSafeRelativePath(entry->path) || reader.GetAsset(entry->path) != entry)
            std::abort();
    }
    return 0;
}
