/*
 * Parses arbitrary text as region data and requires that a parsed value survives being written and
 * parsed again.
 */
#include <cstdlib>

#include "asset/settings/base_asset_bundle_settings.h"
#include "support/bytes.h"
#include "support/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using RegionData = Game::BaseAssetBundleSettings::RegionData;
    RegionData region;
    try {
        region = RegionData::Parse(Support::AsText({data, size}));
    } catch (const Support::FormatError&) {
        return 0;
    }
    // Outside the try block, so output that fails to parse also ends the run.
    if (RegionData::Parse(region.ToDocument()) != region)
        std::abort();
    return 0;
}
