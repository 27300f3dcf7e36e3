/*
 * Installs archive settings built from a test's JSON and clears them again, together with what the
 * name and parser classes remember.
 */
#include "tests/support/archive_settings.h"

#include <fmt/format.h>

#include "asset/naming/asset_bundle_name.h"
#include "asset/naming/asset_bundle_parser.h"
#include "asset/settings/runtime_asset_bundle_settings.h"

namespace Testing {

using Settings = Game::RuntimeAssetBundleSettings;

ArchiveSettings::ArchiveSettings(std::string_view platformData) {
    // Must come before SetInstance, since it clears the instance too and would drop the new
    // settings.
    Forget();
    Settings::SetInstance(
        Settings::RegionData::Parse(fmt::format(R"({{"PlatformMap": {{"Android": {}}}}})", platformData)));
}

void ArchiveSettings::Forget() {
    Settings::ClearInstance();
    Game::AssetBundleName::ForgetNames();
    Game::AssetBundleParser::ForgetConfuseCharDict();
}

}  // namespace Testing
