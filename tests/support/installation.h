#pragma once

// Judges a data folder against what the packer published.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/archive_settings.h"
#include "tests/support/game_source.h"

namespace Testing {

// Merge patches for a game's settings.
inline constexpr const char* kPlainNames = R"({"archives": {
    "Asset": {"name": "None", "root": "None"}, "Map": {"name": "None"}, "Record": {"name": "None"}}})";
inline constexpr const char* kScrambledNames = R"({"archives": {"key1": "first key", "key2": "second key",
    "Asset": {"name": "AES", "root": "HEX"}, "Map": {"name": "AES"}, "Record": {"name": "AES"}}})";

// For tests with the parameters (whether the host downloads, whether names are scrambled): "HostPlain",
// "OwnScrambled" and so on.
std::string HostAndNamesName(const testing::TestParamInfo<std::tuple<bool, bool>>& setup);

// Installs the package's archive settings, as the operations below do too. A fixture that calls them
// declares a ForgetArchiveSettings first.
void UseArchiveSettingsOf(const std::string& package);

// Where the client keeps the file of this entry of the game's manifest.
std::string StoredPath(const GameSource& game, const std::string& dataFolder,
                       const Game::VersionAsset& entry);

// The version that the folder's base setting records; empty without one.
std::string RecordedVersion(const GameSource& game, const std::string& dataFolder);

struct InstallationCheck {
    // Whether a patch may still be under way, with its journal and files that are about to go.
    bool allowLeftovers = false;
    // Entries of other languages: their files may be missing or old.
    std::set<std::string> ignoredPaths;
};

// What a stored file may suffer: a flipped byte in its middle, its last 7 bytes cut off, its second half
// cut off, or all of it.
enum class Damage { FlipAByte, Cut, Halve, Empty };
void Spoil(const std::string& file, Damage damage);

// One line for each way in which the folder is not exactly that version. A file of the first version may be
// missing, since the package has it.
std::vector<std::string> InstallationFaults(const GameSource& game, const std::string& dataFolder,
                                            const std::string& version, const InstallationCheck& check = {});

}  // namespace Testing
