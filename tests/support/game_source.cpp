/*
 * Builds a game's source folder in a temporary folder, lets tests edit it, and runs the packer on
 * it in this process. Edits touch only the source; the packer's output lies beside it, and
 * Manifest and PatchFile look there, so a version must be packed before its files can be read.
 */
#include "tests/support/game_source.h"

#include <filesystem>

#include "support/files.h"
#include "tests/support/project_paths.h"

namespace Testing {

std::string Noise(std::size_t size, uint32_t seed) {
    std::string noise;
    noise.reserve(size);
    // Takes the top byte, since the low bits of such a generator repeat after a few steps. Seed 1
    // gives byte 0, then seed 1015568748 gives 60.
    for (; noise.size() < size; seed = seed * 1664525 + 1013904223)
        noise += static_cast<char>(seed >> 24);
    return noise;
}

GameSource::GameSource(Start start) {
    if (start == Start::Sample) {
        std::filesystem::copy(SourcePath("sample"), Source(), std::filesystem::copy_options::recursive);
    } else {
        Write("game.json", "{}");
        Write("lua/core/setupfiles.lua", "_SETUPFILE_IS_OK_ = true\n");
    }
}

void GameSource::Write(std::string_view path, std::string_view content) const {
    Folder.Write(fmt::format("source/{}", path), content);
}

std::string GameSource::Read(std::string_view path) const {
    return Support::ReadTextFile(fmt::format("{}/{}", Source(), path));
}

void GameSource::Remove(std::string_view path) const {
    // Removes a folder with its content; a missing path is no error.
    std::filesystem::remove_all(fmt::format("{}/{}", Source(), path));
}

void GameSource::EditJson(std::string_view path, std::string_view mergePatch) const {
    const bool exists = Support::FileExists(fmt::format("{}/{}", Source(), path));
    // A missing file counts as an empty object, so a patch can also create one.
    Support::Json document = Support::ParseJson(exists ? Read(path) : "{}");
    document.merge_patch(Support::ParseJson(mergePatch));
    Write(path, Support::ToJsonText(document, 2));
}

Pack::Summary GameSource::Pack(std::string version, std::string url) const {
    return Pack::PackVersion({Source(), Out(), std::move(version), std::move(url)});
}

std::string GameSource::PatchFile(std::string_view version, std::string_view name) const {
    return fmt::format("{}/android_patch/{}/{}", Cdn(), version, name);
}

Game::VersionAssetDict GameSource::Manifest(std::string_view version) const {
    Game::VersionAssetDict entries;
    for (auto& entry :
         Game::VersionReader::ReadEntries(Support::ReadFile(PatchFile(version, "_version.json"))))
        entries.Set(std::move(entry));
    return entries;
}

}  // namespace Testing
