/*
 * Runs the script host against a small installation in a temporary folder: archives of Lua
 * modules, a manifest with their MD5s, and a VM. A test writes and lists files, calls Start to
 * open the VM and load the archives, then usually SetupFiles, which checks the archives, runs the
 * set-up module and preloads listed scripts. Results are read from Lua globals and from the game's
 * log. The host, the editor flag and the working folder belong to the whole process, so the
 * fixture puts them back after each test.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "asset/asset_manager.h"
#include "core/loader/loader_manager.h"
#include "engine/assets/archive.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/game_object.h"
#include "patch/manifest/patch_log.h"
#include "patch/manifest/version_reader.h"
#include "script/host/lua_asset_loader.h"
#include "script/host/lua_svr_manager.h"
#include "support/digest.h"
#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using namespace Game;
using Modules = std::map<std::string, std::string>;

// Run by the set-up module, this global tells the host that set-up succeeded; without a
// confirmation the repair is offered.
constexpr const char* kConfirm = "_SETUPFILE_IS_OK_ = true";
// In a module, ... begins with the name given to require, so order collects names in loading
// order: a and then b give "a b ".
constexpr const char* kRecord = "order = (order or '') .. ... .. ' '";

// An installation with plain archives in the local folder, and a started VM.
class ScriptHost : public testing::Test {
protected:
    // Every test starts with a listed data archive, so one that says nothing about data still has
    // something to load.
    ScriptHost() {
        AssetManager::LocalResPath = game->LocalResPath;
        game->LoaderManager = &Engine::GameObject::Create()->AddComponent<LoaderManager>();
        game->UpdateSupportLanguage("cn|en|fr");
        Install("data.single", {{"data_item", "return 'cn'"}, {"data_protocol", "return 'protocol'"}});
    }

    // The body runs before the members are destroyed, so the VM is closed while game still exists.
    // The flag and the working folder would otherwise carry over into the next test.
    ~ScriptHost() override {
        host->Dispose();
        AssetManager::UseEditorLua = false;
        std::filesystem::current_path(mWorkingFolder);
    }

    // Gives the archive's MD5.
    std::string Write(const std::string& name, const Modules& modules) const {
        std::vector<Engine::ArchiveObject> objects;
        for (const auto& [module, text] : modules)
            objects.push_back(Engine::TextObject(module, Support::ToBytes(text)));
        const Support::Bytes archive = Engine::WriteArchive(objects);
        Support::ReplaceFile(game->LocalResPath + "/" + name, archive);
        return Support::Md5Hex(archive);
    }

    // Writes the file and lists its MD5. Write alone leaves the manifest as it was, which is how
    // tests make a file that does not match or is not listed.
    void Install(const std::string& name, const Modules& modules) { List(name, Write(name, modules)); }

    // Entries add up over a test, and the whole manifest is written and read again each time.
    // Installing a name twice lists it twice, and the test then relies on the newest MD5 being
    // accepted.
    void List(const std::string& path, const std::string& md5 = "0") {
        mEntries.push_back(std::make_shared<VersionAsset>(path, "0", "1", md5));
        const std::string manifest = game->LocalResPath + "/" + VersionReader::FILE_VERSION;
        Support::ReplaceFile(manifest, VersionReader::WriteEntries(mEntries));
        game->LocalAssetVersionReader =
            std::make_shared<VersionReader>(manifest, VersionReader::ReaderEnum::Both);
    }

    // The log is cleared first, so later checks see only what this start wrote. Loading ends some
    // steps after Load, so the engine is stepped until the callback has counted.
    void Start() {
        game.Log.Clear();
        host->Initialize(nullptr, nullptr);
        completions = 0;
        game->LuaAssetLoader = std::make_shared<LuaAssetLoader>(*game, [this] { ++completions; });
        game->LuaAssetLoader->Load();
        ASSERT_TRUE(game.StepUntil([this] { return completions > 0; }));
    }

    // Scripts come from the folders "lua" and "data" of the test's folder.
    void UseDevelopmentFolders() {
        AssetManager::UseEditorLua = true;
        // The folder has to exist before it can become the working folder; it lies beside lua and
        // data, not above them.
        Support::CreateFolders(game.Folder / "project");
        std::filesystem::current_path(game.Folder / "project");
    }

    testing::AssertionResult Passes(std::string_view chunk) const {
        return Testing::ScriptPasses(*host->LuaState(), chunk);
    }
    bool OfferedRepair() const { return game.Log.Has("ShowAlertWindow, tips: 修复客户端"); }

    // Declared before game, so the settings exist before the context is built and until after it
    // is gone.
    Testing::ArchiveSettings settings{R"({
        "LocationMap": {"Local": {"AssetMap": {"Asset": {"NameMode": 1, "EncryptMode": 1, "RootMode": 1}}}},
        "NameMap": {"lua": {"StreamingName": "lua.single", "LocalName": "lua.single"},
                    "luaData": {"StreamingName": "data.single", "LocalName": "data.single"}}})"};
    Testing::TestContext game;
    // The previous test's destructor disposed its host, so this is a fresh instance, as the last
    // test shows.
    std::shared_ptr<LuaSvrManager> host = LuaSvrManager::GetInstance();
    int completions = 0;

private:
    std::vector<VersionAssetPtr> mEntries;
    // Taken while the fixture is built, before a test can move to the project folder.
    std::filesystem::path mWorkingFolder = std::filesystem::current_path();
};

// The word is the run of letters, digits, underscores or non-ASCII characters at the very end;
// slash, dot and hyphen end it. "a/b[" closes with a character outside that set and so gives an
// empty name.
TEST(ModuleName, IsKnownByItsLastWord) {
    for (const auto& [path, word] : {std::pair{"core/setupfiles", "setupfiles"},
                                     {"a/b-c", "c"},
                                     {"ui.bag_2", "bag_2"},
                                     {"ui/背包", "背包"},
                                     {"a/b[", ""},
                                     {"", ""}})
        EXPECT_EQ(LuaSvrManager::GetFileName(path), word);
}

TEST_F(ScriptHost, PreloadsTheListedModulesInOrderUpToTheFirstThatFails) {
    Install("lua.single", {{"setupfiles", kConfirm},
                           {"a", kRecord},
                           {"b", kRecord},
                           {"c", kRecord},
                           {"broken", "error('bad module')"},
                           {"late", kRecord}});
    // Of these, ui/c and the path ending in /a are run, in listed order and not by name. Neither
    // base/b.lua nor d.txt is preloaded, and ui/broken stops the run before late. The quote in the
    // fourth path must stay part of a name: were it pasted into source, injected would be set.
    for (const char* path :
         {"ui/c.lua", "base/b.lua", "d.txt", "x') injected = true --/a.lua", "ui/broken.lua", "late.lua"})
        List(path);
    Start();
    host->SetupFiles();

    EXPECT_TRUE(Passes(R"lua(equal({order, injected}, {"ui/c x') injected = true --/a "}))lua"));
    EXPECT_TRUE(game.Log.Has("ui/broken读取失败 ui/broken:1: bad module\nLua (at stack traceback:"));
    // A module that fails in preloading is logged, but the installation is not treated as damaged.
    EXPECT_FALSE(OfferedRepair());
    EXPECT_THAT(host->LuaState()->GetGlobal<std::string>("package.path"),
                testing::EndsWith(";" + game->LocalResPath + "/lua/?.lua"));
}

TEST_F(ScriptHost, OnlyAMissingOrSilentSetUpModuleOffersTheRepair) {
    struct Case {
        Modules modules;
        bool repairs, preloads;
    };
    // Listed so that order shows whether preloading took place at all.
    List("a.lua");
    // No set-up module, or one that runs and confirms nothing, offers the repair. One that raises
    // an error does not, but stops preloading. Setting _require counts as a confirmation just like
    // the flag in kConfirm.
    for (auto [modules, repairs, preloads] : {Case{{}, true, false}, Case{{{"setupfiles", ""}}, true, false},
                                              Case{{{"setupfiles", "require('other')"}}, false, false},
                                              Case{{{"setupfiles", "_require = require"}}, false, true}}) {
        SCOPED_TRACE(testing::PrintToString(modules));
        modules["a"] = kRecord;
        Install("lua.single", modules);
        Start();
        host->SetupFiles();
        EXPECT_EQ(OfferedRepair(), repairs);
        EXPECT_EQ(!host->LuaState()->GetGlobal("order").IsNil(), preloads);
    }
}

TEST_F(ScriptHost, AnArchiveMustMatchTheManifestOrTheJournal) {
    Install("lua.single", {{"setupfiles", kConfirm}});
    // The manifest keeps the MD5 from the constructor's archive. Loading still completes, and the
    // mismatch is found in SetupFiles, before the set-up module runs, so its flag stays nil.
    const std::string tampered = Write("data.single", {{"data_item", "return 'cheat'"}});
    Start();
    EXPECT_THAT([&] { host->SetupFiles(); },
                testing::ThrowsMessage<Support::Error>(testing::StartsWith(
                    "The file:data.single is broken, msg: md5: " + tampered + ", verMd5: ")));
    EXPECT_TRUE(OfferedRepair());
    EXPECT_TRUE(Passes("equal(_SETUPFILE_IS_OK_, nil)"));

    // The journal now holds the new MD5, which makes the same file acceptable although the
    // manifest still disagrees.
    PatchLogWriter(PatchLogReader::GetPatchLogPath()).Append({"data.single", tampered});
    EXPECT_TRUE(host->CheckFileMd5(""));

    Write("lua.single", {});
    EXPECT_THROW(host->CheckFileMd5(""), Support::Error);
    Support::RemoveFile(game->LocalResPath + "/lua.single");  // then the package's is used
    EXPECT_TRUE(host->CheckFileMd5(""));
}

TEST_F(ScriptHost, TheDataArchiveFollowsTheLanguageWhereItsVariantIsListed) {
    // The English variant is installed, while the French one is written but not listed, so French
    // falls back to the default data and gives 'cn'.
    Install("data_en.single", {{"data_item", "return 'en'"}});
    Write("data_fr.single", {{"data_item", "return 'fr'"}});
    for (const auto& [language, served] : {std::pair{"en", "en"}, {"fr", "cn"}}) {
        game->AssignCurLanguage(language);
        Start();  // the script archive is missing, and completes all the same
        const bool isVariant = std::string_view(served) == "en";
        EXPECT_EQ(host->LuaState()->Require("database/data_item").AsText(), served);
        EXPECT_EQ(LuaAssetLoader::FILE_LUA_DATA_CUR(), isVariant ? "data_en.single" : "data.single");
        EXPECT_EQ(game.Log.Has("切换配置文件, 来源: 多语言, 语言: en, 名称: data_en.single"), isVariant);
    }
    // French was the last language, so data.single is the data archive in use and the English
    // variant no longer counts as one.
    EXPECT_TRUE(LuaAssetLoader::CheckIsLuaFile("data.single") &&
                !LuaAssetLoader::CheckIsLuaFile("data_en.single"));
}

TEST_F(ScriptHost, OnlyTheProtocolOutlivesTheArchives) {
    Install("lua.single", {{"a", ""}});
    Start();
    ASSERT_TRUE(Passes("require('data/data_protocol')"));
    // The protocol was required before the release and is still served afterwards, even under
    // another path. data_item and a were not, and are gone with their archives.
    game->LuaAssetLoader->Release();
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(Passes(R"lua(
        equal(require("data_protocol"), "protocol")
        fails("not found", require, "data/data_item")
        fails("not found", require, "a")
    )lua"));

    game->LuaAssetLoader->Load();
    EXPECT_TRUE(game.StepUntil([&] { return game->LuaAssetLoader->GetAssetCode("a").has_value(); }));
    // Loading again brings the code back, but the extra steps show that the completion callback is
    // not called a second time.
    game.Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(ScriptHost, DevelopmentFoldersAreReadAsTheyLie) {
    UseDevelopmentFolders();
    // In order, checked below, ui/a appears, but base/b, the copy under .history and z do not.
    for (const char* file : {"lua/base/b.lua", "lua/ui/a.lua", "lua/.history/a.lua", "lua/notes.txt",
                             "lua/z.lua", "data/lua_en/data_item.lua", "data/lua_en/item.lua"})
        game.Folder.Write(file, kRecord);
    game.Folder.Write("lua/ui/broken.lua", "\nerror('bad module')");
    // A data module is named like any table of a game, not only like data_item.
    for (const char* file : {"data/lua/data_item.lua", "data/lua/item.lua"})
        game.Folder.Write(file, "error('the wrong language')");
    game->AssignCurLanguage("en");
    Start();
    host->SetupFiles();
    EXPECT_TRUE(OfferedRepair());

    // The first start had no set-up module and offered the repair; the second finds one and must
    // not. Start clears the log between them, so the folder switch is counted once.
    game.Folder.Write("lua/base/setupfiles.lua", kConfirm);
    Start();
    host->SetupFiles();
    EXPECT_TRUE(Passes("require('data/item') equal(order, 'ui/a data/data_item data/item ')"));
    EXPECT_TRUE(game.Log.Has("[ERROR]ui/broken:2: bad module\nLua (at ui/broken:2)[/ERROR]"));
    EXPECT_EQ(game.Log.Count("更换data目录, 来源: 多语言, 语言: en, 路径: lua_en"), 1);
    EXPECT_FALSE(OfferedRepair());
}

TEST_F(ScriptHost, DisposeMakesWayForAFreshVm) {
    EXPECT_FALSE(host->LuaState());
    std::vector<int> progress;
    // Progress must not go backwards and has to run from 0 to 100. Completion adds one only if the
    // state can already be reached from the callback.
    host->Initialize([&](int percent) { progress.push_back(percent); },
                     [&] { completions += host->LuaState() ? 1 : 0; });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(std::ranges::is_sorted(progress) && progress.front() == 0 && progress.back() == 100);

    // Holding the state shows that Dispose closes the VM itself and does not wait for the last
    // reference to go.
    const std::shared_ptr<Binding::State> old = host->LuaState();
    host->Dispose();
    EXPECT_FALSE(old->IsOpen() || host->LuaState());
    const auto next = LuaSvrManager::GetInstance();
    // Disposing the old host a second time must leave the new instance in place.
    host->Dispose();
    EXPECT_TRUE(next != host && LuaSvrManager::GetInstance() == next);
}

}  // namespace
