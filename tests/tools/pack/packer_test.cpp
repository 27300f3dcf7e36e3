/*
 * Packs small games into temporary folders and checks the output from the client's side. Reader
 * finds and decodes files with the client's own naming, key and parsing code, while Snapshot
 * reduces a folder to checksums, which shows whether a later, refused or failed pack touched what
 * was there. The last tests run the packing program as a child process, and one of them compares
 * its files with those of a pack made in this process. Archive settings outlive a single game, so
 * Reader drops them when it begins and when it ends.
 */
#include "tools/pack/packer.h"

#include "asset/naming/asset_bundle_name.h"
#include "asset/naming/asset_paths.h"
#include "asset/settings/runtime_asset_bundle_settings.h"
#include "core/base/utils_compression.h"
#include "engine/assets/archive.h"
#include "patch/manifest/version_sort_reader.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/game_source.h"
#include "tests/support/matchers.h"
#include "tests/support/project_paths.h"
#include "tests/support/test_context.h"

namespace {

using namespace Game;
using namespace Support;
using testing::ElementsAre;
using Testing::FailsWith;
using Testing::GameSource;
using testing::HasSubstr;
using Location = AssetBundleLocationType;
using Type = AssetBundleAssetType;

// One asset, one map and one data module, written before the first pack so that a test can add to
// them or overwrite them. The map has a number for a name because the packer refuses others.
struct SmallGame : GameSource {
    SmallGame() : GameSource(Start::Minimal) {
        Write("assets/Ui/Note.txt", "a note");
        Write("maps/7.map", "seven");
        Write("data/lua/items.lua", "Items = 'cn'");
    }
};

// The MD5 of every file below a folder.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    // The keys are paths below the folder, so snapshots of two different folders are equal when
    // names and contents are.
    std::map<std::string, std::string> files;
    for (const std::string& file : ListFiles(folder))
        files[file] = Md5HexOfFile(folder + "/" + file);
    return files;
}

std::map<std::string, std::string> TextsIn(Bytes archive) {
    const Engine::ArchiveReader reader(std::make_shared<const Bytes>(std::move(archive)), 0);
    std::map<std::string, std::string> texts;
    // Entries of the same name would fall together here, so the size of the result counts distinct
    // names.
    for (std::size_t index = 0; index < reader.Entries().size(); ++index)
        texts[reader.Entries()[index].name] = ToText(reader.Read(index));
    return texts;
}

// Finds and decodes a game's files as the client does, from nothing but its package.
class Reader {
public:
    // Settings left by an earlier game are dropped before the first decode; otherwise its modes
    // and keys would be applied to this game's files.
    explicit Reader(const GameSource& game) : mGame(game), mContext({.PackageFolder = game.Package()}) {
        Testing::ArchiveSettings::Forget();
    }
    ~Reader() { Testing::ArchiveSettings::Forget(); }

    // Mode and key both depend on the location, so bytes must be decoded for the same place they
    // were read from. The same asset can be AES in the package and plain elsewhere.
    static Bytes Decode(const std::string& path, Type type, Location location, ByteView stored) {
        return AssetBundleParser::DecodeOrThrow(path, stored,
                                                AssetBundleEnumHelper::GetAssetEncryptMode(type, location),
                                                RuntimeAssetBundleSettings::GetEncryptKey(location));
    }

    // At Local it is the patch file, which the client stores as it is.
    Bytes Stored(const VersionAsset& entry, Location location) const {
        if (location == Location::Local)
            return ReadFile(mGame.PatchFile(entry.patchVersion, entry.md5));
        const std::string root =
            location == Location::Remote ? mGame.Cdn() + "/android/" : mGame.Package() + "/streaming/";
        // Maps and records are looked up with the type Asset as well. That finds them as long as
        // the settings give the three types the same name mode and root, as the cases of the first
        // test do.
        return ReadFile(root + AssetPaths::GetAssetRealPath(entry.path, entry.md5, Type::Asset, location));
    }

    Bytes Content(const std::string& path, Type type = Type::Asset, Location location = Location::Local,
                  const char* version = "v1") const {
        // By default this reads the patch file of v1. A path that the manifest lacks throws with
        // its name, before the entry is used.
        const VersionAssetPtr entry = mGame.Manifest(version).Find(path);
        if (!entry)
            throw Error("the manifest has no {}", path);
        return Decode(path, type, location, Stored(*entry, location));
    }

    // Goes by the name alone, without the manifest: the streaming name finds the file, and the
    // origin name is what decoding needs.
    std::string Document(const AssetBundleName::NameData& name) const {
        return ToText(Decode(name.OriginName, Type::Config, Location::Streaming,
                             ReadFile(mGame.Package() + "/streaming/" + name.StreamingName)));
    }

private:
    // Held by reference, so the game must outlive its reader.
    const GameSource& mGame;
    Testing::TestContext mContext;
};

TEST(Packer, TheClientReadsBackEveryNameRootAndEncryptionMode) {
    struct Case {
        // The two streaming fields hold for the package, and the name and encrypt fields for the
        // patch files and the CDN; the root is the same in all three places.
        const char *streamingName, *name, *root, *streamingEncrypt, *encrypt, *key1 = "first key";
    };
    // The XOR keys keep the key stream away from the characters of the names.
    const Case cases[] = {
        {"None", "None", "None", "None", "None"},
        {"None", "Md5", "HEX", "Offset", "AES"},
        {"AES", "AES", "AES", "AES", "AES"},
        {"AESSimple", "AESSimple", "Empty", "AES", "Offset"},
        {"XOR", "XOR", "None", "Offset", "Offset", "aPaaPaaPaaPaaPaa"},
        {"XORSimple", "XORSimple", "HEX", "None", "Offset", R"(!\u0011!!\u0011!!\u0011!!\u0011!!\u0011!!)"},
        {"Confuse", "Confuse", "AES", "AES", "None"},
        {"ConfuseSimple", "ConfuseSimple", "Empty", "None", "AES"},
        {"AES", "Confuse", "AES", "AES", "AES", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the modes for one place. Asset, Map and Record get the same text, while Config
        // follows the name mode for AES alone and is otherwise None, since the packer refuses
        // other names for the package's Config.
        const auto modes = [&](const char* name, const char* encrypt) {
            return fmt::format(
                R"("Asset": {{{0}}}, "Map": {{{0}}}, "Record": {{{0}}}, "Config": {{"name": "{1}", "encrypt": "{2}"}})",
                fmt::format(R"("name": "{}", "root": "{}", "encrypt": "{}")", name, c.root, encrypt),
                name == std::string("AES") ? name : "None", encrypt);
        };
        const SmallGame game;
        // The modes directly under "archives" apply to each place, and the "Streaming" object
        // overrides them for the package. In the second case that gives Md5 names outside and None
        // inside, because Md5 is refused for the package. The "<" in the game's name is there to
        // be escaped further down.
        game.EditSettings(fmt::format(
            R"({{"build": {{"gameName": "a<b"}}, "archives": {{"key1": "{}", "key2": "second key", {}, "Streaming": {{{}}}}}}})",
            c.key1, modes(c.name, c.encrypt), modes(c.streamingName, c.streamingEncrypt)));
        game.Pack("v1");

        const Reader reader(game);
        for (const Location location : {Location::Streaming, Location::Local, Location::Remote}) {
            EXPECT_EQ(TextsIn(reader.Content("ui$note.txt.single", Type::Asset, location))["Note"], "a note");
            EXPECT_EQ(TextsIn(reader.Content(AssetBundleName::LuaDataName().OriginName, Type::Asset,
                                             location))["items"],
                      "Items = 'cn'");
            EXPECT_EQ(TextsIn(reader.Content("_resources_act.asset", Type::Record, location)).size(), 1);
            // A map is compressed beneath its encryption, so it is decoded first and decompressed
            // after.
            EXPECT_EQ(ToText(Utils::Decompress(reader.Content("7.map", Type::Map, location))), "seven");
        }
        const VersionAssetPtr map = game.Manifest("v1").Find("7.map");
        // The manifest's checksum is that of the patch file. Turning the package's copy into the
        // local form must therefore give exactly those bytes, even where the two places use
        // different encryption.
        EXPECT_EQ(Md5Hex(AssetBundleParser::ParseStreaming2Local("7.map", Type::Map,
                                                                 reader.Stored(*map, Location::Streaming))),
                  map->md5);
        EXPECT_THAT(reader.Document(AssetBundleName::CsVersionName()),
                    HasSubstr("<gameName>a&lt;b</gameName>"));
        EXPECT_THAT(reader.Document(AssetBundleName::BaseSettingName()), HasSubstr(R"("res_version":"v1")"));
    }
}

TEST(Packer, ListsModulesForThePreloadAndFillsGapsInALanguagesData) {
    const SmallGame game;
    // The three bytes in front are a UTF-8 byte order mark, which must be gone from the packed
    // text. The module's entry is named "window", the last word of its file name.
    game.Write("lua/ui/my-window.lua", "\xEF\xBB\xBFWindow = {}");
    game.Write("lua/database.lua", "Database = {}");
    game.Write("data/lua/skills.lua", "Skills = 'cn'");
    // English has its own items but no skills, so its archive must take the skills from the
    // default data.
    game.Write("data/lua_en/items.lua", "Items = 'en'");
    game.Pack("v1");

    const Reader reader(game);
    const VersionReader manifest(game.Package() + "/streaming/_version.json",
                                 VersionReader::ReaderEnum::Both);
    // Collected in the manifest's order, because the order is part of what is tested: the modules
    // of the lua folder come before those of the data folder.
    std::vector<std::string> modules;
    for (const VersionAssetPtr& entry : manifest.list) {
        if (entry->path.ends_with(".lua"))
            modules.push_back(entry->path);
    }
    EXPECT_THAT(modules, ElementsAre("core/setupfiles.lua", "database.lua", "ui/my-window.lua",
                                     "data/items.lua", "data/skills.lua"));
    EXPECT_THAT(manifest.langList, ElementsAre("en"));
    EXPECT_EQ(TextsIn(reader.Content(AssetBundleName::LuaName().OriginName))["window"], "Window = {}");
    // The match is for the whole archive, so an entry too many fails as well. The database module,
    // though it lies in the lua folder, belongs to a language's data.
    EXPECT_THAT(TextsIn(reader.Content(AssetBundleName::GetLuaDataNameByLang("en").OriginName)),
                ElementsAre(testing::Key("database"), testing::Pair("items", "Items = 'en'"),
                            testing::Pair("skills", "Skills = 'cn'")));

    // The language's manifest is itself listed as an asset. It must hold as many entries as the
    // main one, with the same checksum for a file that has no translation.
    const VersionReader copy(reader.Stored(*manifest.GetAsset("en_version.json"), Location::Streaming),
                             VersionReader::ReaderEnum::Both);
    EXPECT_EQ(copy.list.size(), manifest.list.size());
    EXPECT_EQ(copy.GetAsset("7.map")->md5, manifest.GetAsset("7.map")->md5);
}

TEST(Packer, SubpackageFilesStayOutOfThePackageAndItsDataArchives) {
    const SmallGame game;
    game.Write("assets/World/a.txt", "a");
    // This folder only begins with the name of the subpackage's folder. A match by prefix would
    // take it along, and the last check of this test would not find its file in the data archives.
    game.Write("assets/Worldly/b.txt", "b");
    game.Write("assets/Extra/c.txt", "c");
    game.EditSettings(
        R"({"subpackage": {"folders": ["World"], "extend": ["Extra/"]}, "dataZips": 2, "archives": {"Asset": {"root": "Empty"}}})");
    game.Pack("v1");

    const std::string streaming = game.Package() + "/streaming/";
    const auto groups = VersionSortAssetCollection::Parse(ReadFile(streaming + "subpackage.json"));
    // These stop the test on a wrong count, so front() below is not called on an empty list.
    ASSERT_EQ(groups->list->size(), 2);
    ASSERT_EQ(groups->extend->size(), 1);
    EXPECT_EQ(groups->extend->front()->target, "extra$c.txt.single");
    EXPECT_EQ(ReadTextFile(streaming + "files.text"), "2");
    // Both archives are unpacked into one folder, so the checks need not know which of them holds
    // a file.
    for (const char* zip : {"data1.zip", "data2.zip"})
        Utils::DeCompressFromFileZip(streaming + zip, game.Folder / "unpacked/");

    // A subpackage file must be missing from the package and from its archives, yet be there as a
    // patch file and on the CDN. Its listed size is a text with the number of bytes of the CDN's
    // file.
    for (const VersionSortAssetPtr& entry : *groups->list) {
        EXPECT_FALSE(FileExists(streaming + entry->target) ||
                     FileExists(game.Folder / "unpacked/" + entry->target));
        EXPECT_EQ(Md5HexOfFile(game.PatchFile(entry->version, entry->md5)), entry->md5);
        EXPECT_EQ(FileSize(game.Cdn() + "/ios/" + entry->target), std::stoul(entry->size));
    }
    EXPECT_EQ(Md5HexOfFile(game.Folder / "unpacked/worldly$b.txt.single"),
              game.Manifest("v1").Find("worldly$b.txt.single")->md5);
}

TEST(Packer, ALaterVersionAddsOnlyWhatChanged) {
    const SmallGame game;
    game.Write("assets/gone.txt", "soon");
    game.Pack("v1", "https://cdn.example/game/");
    // Compared again at the end: the two later versions must leave the package as v1 made it.
    const auto package = Snapshot(game.Package());

    game.Write("assets/Ui/Note.txt", "changed");
    game.Write("hotswap.lua", "Fixed = true");
    game.Remove("assets/gone.txt");
    game.EditSettings(
        R"({"build": {"version": "2.0.0"}, "remoteSettings": {"javaCount": 0, "no_sdk": true, "cdn_bak_path": "{url}/bak"}})");
    // Only the note counts. The new hotswap script, the removed asset and the edited settings do
    // not add to the number.
    EXPECT_EQ(game.Pack("v2", "https://cdn.example/game").changedFiles, 1);
    const std::string changed = game.Manifest("v2").Find("ui$note.txt.single")->md5;
    // An empty file name gives the version's folder itself, so this lists everything that the
    // patch contains.
    EXPECT_THAT(ListFiles(game.PatchFile("v2", "")),
                ElementsAre(changed, "_hotswap.lua", "_version.json", "base_setting.json"));
    EXPECT_EQ(ReadTextFile(game.PatchFile("v2", "_hotswap.lua")), "Fixed = true");
    // The build version has been edited to 2.0.0, but the patch goes to installed programs and
    // still names 1.0.0.
    EXPECT_THAT(ReadTextFile(game.PatchFile("v2", "base_setting.json")),
                HasSubstr(R"("res_version":"v2","game_version":"1.0.0")"));
    // The number and the boolean from the settings arrive as texts, and {url} is replaced by the
    // address given to Pack.
    EXPECT_EQ(
        ToJsonText(ParseJson(ReadTextFile(game.Cdn() + "/settings.json"))),
        R"({"res_version":"v2","cdn_path":"https://cdn.example/game","deviru_cdn_path":"https://cdn.example/game",)"
        R"("javaCount":"0","no_sdk":"true","cdn_bak_path":"https://cdn.example/game/bak"})");

    game.Write("maps/7.map", "redrawn");
    game.Pack("v3");
    const VersionAssetDict manifest = game.Manifest("v3");
    // An entry names the version that last changed its file, which is also the folder where its
    // patch file lies. The map changed in v3 and the note in v2, while "0" marks files that are
    // still those of the package.
    for (const auto& [path, version] : {std::pair{"7.map", "v3"},
                                        {"ui$note.txt.single", "v2"},
                                        {"_resources.asset", "0"},
                                        {"cn_version.json", "0"}}) {
        EXPECT_EQ(manifest.Find(path)->patchVersion, version) << path;
        EXPECT_EQ(Md5HexOfFile(game.PatchFile(version, manifest.Find(path)->md5)), manifest.Find(path)->md5)
            << path;
    }
    EXPECT_FALSE(manifest.Contains("gone.txt.single"));
    EXPECT_EQ(ToJsonText(ParseJson(ReadTextFile(game.Cdn() + "/pc_patch/patch_list.json"))),
              R"([{"version":"v1"},{"version":"v2"},{"version":"v3"}])");
    EXPECT_EQ(Snapshot(game.Package()), package);
}

TEST(Packer, RefusesWhatTheClientCouldNotLoadAndWritesNothing) {
    // Gives the three types one name mode. If only one had it, the packer could stop at the rule
    // that Map and Asset must agree, as in the third case below, and not at the rule under test.
    const auto allNames = [](std::string_view mode, std::string_view more) {
        return fmt::format(R"({{"archives": {{"Asset": {0}, "Map": {0}, "Record": {0}, {1}}}}})",
                           fmt::format(R"({{"name": "{}"}})", mode), more);
    };
    const std::array<std::string, 3> cases[] = {
        {"game.json", R"({"archives": {"Local": {"Map": {"encrypt": "AES"}}}})",
         "archives.Remote.Map.encrypt and archives.Local.Map.encrypt differ"},
        {"game.json", R"({"archives": {"Remote": {"key2": "k"}}})",
         "keys of archives.Remote and archives.Local differ"},
        {"game.json", R"({"archives": {"Local": {"Asset": {"name": "Md5"}}}})",
         "archives.Local.Map.name and archives.Local.Asset.name differ"},
        {"game.json", allNames("Md5", R"("key1": "")"), "archives.Streaming.Asset.name cannot be Md5"},
        {"game.json", R"({"archives": {"Config": {"name": "XOR"}}})",
         "archives.Streaming.Config.name must be None or AES"},
        {"game.json", allNames("XORSimple", R"("key1": "k")"),
         "put \"/\" or NUL into the name of _lua.single"},
        {"game.json", allNames("Confuse", R"("key1": "a", "key2": "b", "Streaming": {"key1": "c"})"),
         "Confuse mode with different keys"},
        {"game.json", R"({"archives": {"Asset": {"root": "hex"}}})",
         "archives.Asset.root must be one of None, HEX, AES, Empty"},
        {"game.json", R"({"bild": {}})", "game.json: bild is unknown"},
        {"game.json", R"({"subpackage": {"folders": ["Nowhere"]}})",
         "subpackage.folders: there is no folder assets/Nowhere"},
        {"game.json", "{", "game.json: "},
        {"assets/" + std::string(220, 'n') + ".txt", "x", "nnn.txt: its name at Local is too long"},
        {"assets/ui/note.txt", "x",
         "assets/Ui/Note.txt and assets/ui/note.txt would both become ui$note.txt.single"},
        {"assets/a<#>b.txt", "x", "not safe in a manifest"},
        {"assets/w.prefab", R"({"components": [{"type": "Image", "sprite": "key:Icons/none.png"}]})",
         "Icons/none.png"},
        {"lua/ui/old-setupfiles.lua", "", "old-setupfiles.lua have the same last word 'setupfiles'"},
        {"lua/broken.lua", "\nif then", "lua/broken.lua:2: unexpected symbol near 'then'"},
        {"hotswap.lua", "end", "hotswap.lua:1:"},
        {"data/lua_xx/items.lua", "", "'xx' is no language"},
        {"maps/first.map", "", "maps/NUMBER.map"},
    };
    for (const auto& [file, content, reason] : cases) {
        const SmallGame game;
        game.Write(file, content);
        EXPECT_THAT([&] { game.Pack("v1"); }, FailsWith(reason));
        // A refusal must not leave even an empty output folder behind.
        EXPECT_FALSE(FolderExists(game.Out())) << reason;
    }
}

TEST(Packer, RefusesAPatchThatInstalledClientsCouldNotFollow) {
    const SmallGame game;
    game.Pack("9");
    const auto before = Snapshot(game.Out());
    // Versions compare as texts, character by character. After "9", "10" is lower because "1"
    // comes before "9". "0" is refused because manifests use it for the package's own files.
    for (const auto& refused : {std::pair{"10", "does not compare greater"},
                                {"9", "does not compare greater"},
                                {"0", "and not \"0\""},
                                {"x/y", "must be letters"}})
        EXPECT_THAT([&] { game.Pack(refused.first); }, FailsWith(refused.second));
    // "91" does compare greater than "9", so it passes that check and is refused for the changed
    // key alone. Installed clients have the package's keys and could not decode files made with
    // another.
    game.EditSettings(R"({"archives": {"key1": "new"}})");
    EXPECT_THAT([&] { game.Pack("91"); }, FailsWith("not those of the package"));
    EXPECT_EQ(Snapshot(game.Out()), before);
}

TEST(Packer, WhicheverFileOperationFailsTheOutputStaysAsItWas) {
    const SmallGame game;
    // The first round packs where there is no earlier version, the second on top of v1.
    for (const char* version : {"v1", "v2"}) {
        const auto before = Snapshot(game.Out());
        game.Write("assets/Ui/Note.txt", version);
        bool packed = false;
        int failing = 0;
        // Each try lets one more file operation succeed than the last. If Pack needs 30, the tries
        // with 0 to 29 fail and the one with 30 gets through. The bound keeps a pack that never
        // succeeds from looping forever.
        for (; !packed && failing < 1000; ++failing) {
            // Atomic, so that the count stays right if operations come from several threads.
            std::atomic<int> count = 0;
            SetFileHook([&](FileOperation, const std::string&) {
                // Equality makes a single operation fail. Those after it go through, including any
                // clean-up and the snapshot taken in the catch block while the hook is still set.
                if (count++ == failing)
                    throw FileError("injected");
            });
            try {
                game.Pack(version);
                packed = true;
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), HasSubstr("injected"));
                EXPECT_EQ(Snapshot(game.Out()), before) << failing;
            }
            // The hook refers to the local count, so it must be gone before this try ends. It
            // would also disturb the next Write.
            SetFileHook({});
        }
        EXPECT_TRUE(packed);
        // The loop adds one more after the successful try, so this asks for at least ten
        // operations. It guards against a hook that is hardly called, with which the test would
        // prove nothing.
        EXPECT_GT(failing, 10);
    }
}

TEST(PackCommand, PacksTheSampleToTheSameBytesAndXzReadsItsManifests) {
    const GameSource game;
    game.Pack("v1", "http://cdn");
    const std::string out = game.Folder / "again";
    Testing::ChildProcess pack({Testing::ProgramPath("morvane-pack"), Testing::SourcePath("sample"), out,
                                "--res-version", "v1", "--url", "http://cdn"});
    ASSERT_EQ(pack.Wait(), 0) << pack.Output();
    EXPECT_THAT(pack.Output(), HasSubstr("Packing "));
    // Equal only if neither the output folder's path nor the time of packing finds its way into a
    // file.
    EXPECT_EQ(Snapshot(out), Snapshot(game.Out()));

    for (const char* manifest : {"_version.json", "en_version.json", "subpackage.json"}) {
        // A second decoder, independent of the project's own, must accept the manifests as
        // ordinary LZMA streams.
        Testing::ChildProcess xz({"xz", "--format=lzma", "-dc", out + "/package/streaming/" + manifest});
        EXPECT_EQ(xz.Wait(), 0);
        EXPECT_THAT(ToJsonText(ParseJson(xz.Output())), HasSubstr("\"world$"));
    }
}

TEST(PackCommand, BadUsageOrInputIsOneLineAndAStatus) {
    const Testing::TempFolder folder;
    const std::string program = Testing::ProgramPath("morvane-pack");
    // No arguments at all, a source folder that does not exist, and an address without a scheme.
    for (const std::vector<std::string>& command :
         {std::vector{program},
          {program, folder / "none", folder / "out", "--res-version", "v1", "--url", "http://cdn"},
          {program, folder.Path(), folder / "out", "--res-version", "v1", "--url", "cdn"}}) {
        Testing::ChildProcess pack(command);
        EXPECT_GT(pack.Wait(), 0);
        // The expression must match the whole output, so a second line or a missing line break at
        // the end fails.
        EXPECT_THAT(pack.Output(), testing::MatchesRegex("morvane-pack: [^\n]+\n"));
    }
    EXPECT_EQ(Testing::ChildProcess({program, "--help"}).Wait(), 0);
}

}  // namespace
