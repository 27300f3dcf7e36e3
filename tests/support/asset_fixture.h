#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset/asset_manager.h"
#include "asset/settings/asset_bundle_enums.h"
#include "engine/assets/archive.h"
#include "patch/manifest/version_asset.h"
#include "tests/support/archive_settings.h"
#include "tests/support/http_server.h"
#include "tests/support/test_context.h"

namespace Engine {
class AssetBundle;
}

namespace Testing {

// The asset system on a test context. Archives are published in the package, the local folder or on the
// server, each in the form of its place, and requests are completed every frame, as the main scene does.
// Record files are named by their MD5, other archives by their physical path, so that a record named by
// the other type's rules is not found.
//
//     AssetFixture assets;
//     assets.Publish("ui$a.png.single", {Engine::TextObject("a", {})}, AssetFixture::Where::Package);
//     const auto answer = assets.Request("UI/a.png");
//     ASSERT_TRUE(assets.StepUntilAnswered(*answer));
class AssetFixture : public TestContext {
public:
    enum class Where { Package, Local, Server };

    struct Answer {
        int calls = 0;
        Game::ObjectRef object;  // of the last call
    };

    // The server may store archives in another form than the package and the local folder. `nameMode`
    // names archives of the type Asset in every place.
    explicit AssetFixture(Game::AssetBundleEncryptMode mode = Game::AssetBundleEncryptMode::None,
                          std::optional<Game::AssetBundleEncryptMode> serverMode = {},
                          Game::AssetBundleNameMode nameMode = Game::AssetBundleNameMode::None);
    ~AssetFixture();

    // Also lists it in the manifest. Returns the archive's MD5.
    std::string Publish(const std::string& physicalPath, const std::vector<Engine::ArchiveObject>& objects,
                        Where where);
    // Lists an archive that lies nowhere.
    void List(const std::string& physicalPath, const std::string& md5 = "0123456789ABCDEF0123456789ABCDEF");
    // Where a published archive lies in the local folder, or would lie.
    std::string LocalFile(const std::string& physicalPath) const;
    std::string PackageFile(const std::string& physicalPath) const;
    std::string ServerPath(const std::string& physicalPath) const;  // below the server's root

    // Of the main object, through AssetManager::GetObject.
    std::shared_ptr<Answer> Request(const std::string& logicalPath, int holdTime = 30);
    [[nodiscard]] bool StepUntilAnswered(const Answer& answer, double realSeconds = 30);

    // The bytes of an archive in the form of a place.
    Support::Bytes Encoded(const std::string& physicalPath, const std::vector<Engine::ArchiveObject>& objects,
                           Where where) const;

    const Game::AssetBundleEncryptMode Mode;
    const Game::AssetBundleEncryptMode ServerMode;
    ArchiveSettings Settings;
    HttpServer Server;

private:
    std::string Md5Of(const std::string& physicalPath) const;

    std::vector<Game::VersionAssetPtr> mEntries;
};

// What a soft restart does to the asset system, and the dependency record that outlives one forgotten, so
// that the next test finds its statics as a new process would. While the engine runs.
void DisposeAssets();

// Empties the dependency record, which lives as long as the process.
void ForgetAssetRecord();

// Opens an archive and enters it into the pool as the loader would, with its objects unless `later`.
Engine::Ref<Engine::AssetBundle> EnterArchive(const std::string& physicalPath,
                                              const std::vector<Engine::ArchiveObject>& objects,
                                              int holdTime = 30, bool later = false);

// A document object of the engine, such as a template, a shader or a clip: {"name": name} and `members`.
Engine::ArchiveObject DocumentObject(std::string type, std::string name, std::string_view members = {});

}  // namespace Testing
