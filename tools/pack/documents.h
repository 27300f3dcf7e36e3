#pragma once

// The small documents of a build, before any encoding.

#include <string>

#include "tools/pack/game_settings.h"

namespace Pack {

// <config> with one element for each member.
std::string XmlDocument(const Support::Json& members);

std::string BaseSettingDocument(const GameSettings& settings, const std::string& resVersion,
                                const std::string& gameVersion);
std::string RemoteSettingsDocument(const GameSettings& settings, const std::string& resVersion);
Game::BaseAssetBundleSettings::RegionData ArchiveSettings(
    const GameSettings& settings, const Game::BaseAssetBundleSettings::AssetNameMap& names);

}  // namespace Pack
