#pragma once

#include <string>
#include <string_view>

#include "patch/manifest/version_reader.h"
#include "support/json.h"
#include "tests/support/temp_folder.h"
#include "tools/pack/packer.h"

namespace Testing {

// Content that does not compress, the same for the same seed: for files large enough to be cut off.
std::string Noise(std::size_t size, uint32_t seed = 1);

// A game's source folder to edit, and the packer's output beside it.
//
//     GameSource game;
//     server.ServeFolder(game.Cdn());
//     game.Pack("v1", server.Url());
//     game.Write("assets/notes.txt", "changed");
//     game.EditSettings(R"({"remoteSettings": {"javaCount": 0}})");
//     game.Pack("v2", server.Url());
class GameSource {
public:
    enum class Start {
        Sample,   // a copy of sample/, which the client can launch
        Minimal,  // default settings and a set-up module; no scenes and no launcher
    };

    explicit GameSource(Start start = Start::Sample);

    // Paths are relative to the source folder.
    void Write(std::string_view path, std::string_view content) const;
    std::string Read(std::string_view path) const;
    void Remove(std::string_view path) const;  // a file or a folder
    // Applies a JSON merge patch: objects merge, null removes, anything else replaces.
    void EditJson(std::string_view path, std::string_view mergePatch) const;
    void EditSettings(std::string_view mergePatch) const { EditJson("game.json", mergePatch); }

    // In this process. Throws what the packer refuses.
    Pack::Summary Pack(std::string version, std::string url = "http://127.0.0.1:9") const;

    std::string Source() const { return Folder / "source"; }
    std::string Out() const { return Folder / "out"; }
    std::string Package() const { return Folder / "out/package"; }
    std::string Cdn() const { return Folder / "out/cdn"; }
    // A file of the patch server, such as ("v2", "_hotswap.lua") or (entry.patchVersion, entry.md5).
    std::string PatchFile(std::string_view version, std::string_view name) const;
    Game::VersionAssetDict Manifest(std::string_view version) const;

    TempFolder Folder;
};

}  // namespace Testing
