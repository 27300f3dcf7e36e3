// The scrambled names and bytes below were worked out apart from this code, with a script and openssl.
// Published content depends on them: a change that needs other values breaks every installation.

#include "asset/naming/asset_bundle_name.h"
#include "asset/naming/asset_paths.h"
#include "asset/naming/subtractive_random.h"
#include "patch/manifest/version_reader.h"
#include "tests/support/archive_settings.h"
#include "tests/support/matchers.h"
#include "tests/support/test_context.h"
#include "tests/support/test_scripts.h"

namespace {

using namespace Game;
using namespace Support;
using Parser = AssetBundleParser;
using Name = AssetBundleNameMode;
using Root = AssetBundleRootMode;
using Encrypt = AssetBundleEncryptMode;
using Type = AssetBundleAssetType;

const EncryptKeys kKeys{"first key", "second key"};
const std::string kPath = "ui$icon.png.single";
const std::string kMd5 = "0123456789ABCDEF0123456789ABCDEF";
// The path has 18 characters, which fill two AES blocks of 16 bytes, and 32 bytes are written as
// 64 hexadecimal digits.
const std::string kAesOfPath = "962E20BEBA3E7242E1FB6B9042323BE37D15B2EECE5ED3099AD82F9C36E64E79";

class Naming : public testing::Test {
protected:
    // Every location has the modes `streaming` or `local` for the type Asset.
    void Use(std::string_view streaming, std::string_view local, std::string_view more = R"("NameMap": {})",
             std::string_view localKey1 = "") {
        mSettings.reset();
        // Streaming and Remote share the first argument, Local takes the second. The second key is
        // given once for all locations, so localKey1 changes the first key of Local alone.
        mSettings.emplace(
            fmt::format(R"({{"EncryptKey1": "first key", "EncryptKey2": "second key", {2}, "LocationMap": {{
            "Streaming": {{"AssetMap": {{"Asset": {{{0}}}}}}}, "Remote": {{"AssetMap": {{"Asset": {{{0}}}}}}},
            "Local": {{"EncryptKey1": "{3}", "AssetMap": {{"Asset": {{{1}}}}}}}}}}})",
                        streaming, local, more, localKey1));
    }

    // Members are destroyed in reverse order, so the settings go before the context. The in_place
    // default gives settings also to tests that do not call Use.
    Testing::TestContext mContext;
    std::optional<Testing::ArchiveSettings> mSettings{std::in_place};
};

TEST(SubtractiveRandom, GivesItsFixedSequence) {
    // INT32_MIN has no positive counterpart in 32 bits, so it needs separate handling. Its first
    // two values equal those of seed 0 and only the third tells them apart.
    for (const auto& [seed, values] : {std::pair{0, std::array{1559595546, 1755192844, 1649316166}},
                                       {42, {1434747710, 302596119, 269548474}},
                                       {INT32_MIN, {1559595546, 1755192844, 1649316172}}}) {
        SubtractiveRandom random(seed);
        // Inside braces the three calls to Next run from left to right, which function arguments
        // would not guarantee.
        EXPECT_EQ((std::array{random.Next(), random.Next(), random.Next()}), values);
    }
}

TEST_F(Naming, KeysComeFromBothTexts) {
    // Whatever the length of the text, even none, the result is 16 bytes, the size of an AES-128
    // key.
    EXPECT_EQ(ToHex(Parser::GetBytes("", 123)), "31023332013233003131023332013233");
    EXPECT_EQ(ToHex(Parser::GetBytes("\x01\x02", 5)), "34023535003535003535003535003535");
    EXPECT_EQ(ToHex(Parser::GetAESKey(kKeys, false)), "576A4047721259654D32003131033234");
    EXPECT_EQ(ToHex(Parser::GetAESKey(kKeys, true)), "5769434076145F604A31003131003133");
    // Changing the first text alone must already give another key.
    EXPECT_NE(Parser::GetAESKey({"other key", "second key"}, false), Parser::GetAESKey(kKeys, false));
}

TEST_F(Naming, EveryModeGivesItsNameAndReverts) {
    // The first three modes, one of them an undefined number, leave the path as it is. Md5, AES,
    // XOR and Confuse work on the md5, and the Simple modes on the path: XOR gives 32 characters,
    // XORSimple 18. The XORSimple literal is split because a hexadecimal escape would swallow a
    // following d or B.
    const std::pair<Name, std::string> cases[] = {
        {Name::None, kPath},
        {Name::Undefine, kPath},
        {static_cast<Name>(9), kPath},
        {Name::Md5, kMd5},
        {Name::AES, "2906158BF040F26B2724B70BEF5CD7A3B845302C5256441388F9E23C73E08D28"},
        {Name::AESSimple, kAesOfPath},
        {Name::XOR, "g[rtF'oRu\vAsrGwrgXqsB!iWr\bAsrDtu"},
        {Name::XORSimple,
         "\"\x03"
         "d.\x11}7K=\\g\x1F"
         "Bj\\S;\f"},
        {Name::Confuse, "JZtbwdVRhfnLe-GOJZtbwdVRhfnLe-GO"},
        {Name::ConfuseSimple, "iu$uaQA.qAv.YuAvrC"},
    };
    // A name made from an md5 leads back to the md5 only, so RevertName needs this lookup to reach
    // the path.
    const auto pathOf = [](std::string_view md5) {
        return md5 == kMd5 ? std::optional(kPath) : std::nullopt;
    };
    for (const auto& [mode, name] : cases) {
        EXPECT_EQ(Parser::Rename(kPath, kMd5, mode, kKeys), name) << static_cast<int>(mode);
        EXPECT_EQ(Parser::RevertName(name, pathOf, mode, kKeys), kPath) << static_cast<int>(mode);
    }
    // With an empty md5, AES falls back to the path and gives the same name as AESSimple.
    EXPECT_EQ(Parser::Rename(kPath, "", Name::AES, kKeys), kAesOfPath);
    EXPECT_EQ(Parser::Rename(kPath, {}, Name::ConfuseSimple, {"the first table", "stays"}),
              "iu$uaQA.qAv.YuAvrC");
    // An empty second key text leaves the path unscrambled, and the last check of this test holds
    // that this is not logged.
    EXPECT_EQ(Parser::Rename(kPath, {}, Name::ConfuseSimple, {"first key", ""}), kPath);
    // The letter takes two bytes in UTF-8, and each byte outside ASCII becomes its own replacement
    // character.
    EXPECT_EQ(Parser::Rename("é", {}, Name::XORSimple, {"", ""}), "\uFFFD\uFFFD");
    EXPECT_EQ(mContext.Log.Count("["), 0);
}

TEST_F(Naming, TroubleIsLoggedOrThrownAsTheCallerExpects) {
    // Forty characters pad to 48 bytes and so to 96 digits. The long name is still returned, with
    // a warning in the log.
    EXPECT_EQ(Parser::Rename(std::string(40, 'a'), {}, Name::AESSimple, kKeys).size(), 96);
    EXPECT_TRUE(mContext.Log.Has("The new name maybe invalid, path: " + std::string(40, 'a') +
                                 ", md5: <null>, newName: "));
    // Rename and ReverNameRoot log the exception and hand back their input, which accounts for the
    // count of 2. RenameRoot and DecryptFileName let theirs reach the caller, so code that calls
    // those must be ready for it.
    EXPECT_EQ(Parser::Rename(kPath, kMd5, Name::AES, {"first key", std::nullopt}), kPath);
    EXPECT_EQ(Parser::ReverNameRoot("zz", Root::AES, kKeys), "zz");
    EXPECT_EQ(mContext.Log.Count("[Exception]"), 2);
    EXPECT_THAT([] { Parser::RenameRoot(1, Root::AES, {}); }, Testing::FailsWith("no key text"));
    EXPECT_THAT([] { Parser::DecryptFileName("-1", Name::AES, kKeys); },
                Testing::FailsWith("not hexadecimal"));
}

TEST_F(Naming, RootFoldersFollowTheCharacterSum) {
    // 97 + 98 + 99 is 294, and 294 modulo 50 gives folder 44, or 2C in hexadecimal.
    EXPECT_EQ(AssetPaths::GetPathAsciiCount("abc"), 294);
    // A character outside ASCII counts as 63, the code of a question mark, once per character and
    // not per byte: these two take five bytes.
    EXPECT_EQ(AssetPaths::GetPathAsciiCount("é中"), 2 * 63);
    for (const auto& [mode, root] :
         {std::pair{Root::None, "44"}, {Root::HEX, "2C"}, {Root::AES, "DF4A1795DFCA960707567F35341B6446"}}) {
        EXPECT_EQ(Parser::RenameRoot(294, mode, kKeys), root);
        EXPECT_EQ(Parser::ReverNameRoot(root, mode, kKeys), "44");
    }
    // The hexadecimal form is padded to two digits.
    EXPECT_EQ(Parser::RenameRoot(3, Root::HEX, {}), "03");
    // The folder comes from the path and not from the md5 that names the file: the characters of
    // kPath add up to 1742, which leaves 42, or 2A.
    EXPECT_EQ(AssetPaths::GetAssetRealPath(kPath, kMd5, Name::Md5, Root::HEX), "2A/" + kMd5);
    EXPECT_EQ(AssetPaths::GetAssetRealPath(kPath, kMd5, Name::Md5, Root::Empty), kMd5);
    // Root mode None still means a folder, in plain decimal. These two names go without one even
    // so, as Root::Empty does for the others.
    for (const char* rootless : {"business$icons.single", "config.json"})
        EXPECT_EQ(AssetPaths::GetAssetRealPath(rootless, {}, Name::None, Root::None), rootless);
}

TEST_F(Naming, ContentIsEncodedByPathAndKeys) {
    // The offset of config.json is the plain sum of its characters, 1118. The two names with a $
    // come out 147 above their sums of 231 and 3113.
    EXPECT_EQ(Parser::GetOffset("a$b"), 378);
    EXPECT_EQ(Parser::GetOffset("config.json"), 1118);
    EXPECT_EQ(Parser::GetOffset("unit$npc$prefab$71006.prefab.single"), 3260);
    // The path "\x03" has an offset of 3, so three bytes go in front, taken from the content and
    // starting over when it runs out: 10, 20, 10. Content of three bytes has nothing behind such a
    // prefix and is returned undecoded, and empty content stays empty.
    EXPECT_EQ(Parser::Encode("\x03", Bytes{10, 20}, Encrypt::Offset, {}), (Bytes{10, 20, 10, 10, 20}));
    EXPECT_EQ(Parser::Decode("\x03", Bytes{1, 2, 3}, Encrypt::Offset, {}), (Bytes{1, 2, 3}));
    EXPECT_EQ(Parser::Encode("a", {}, Encrypt::Offset, {}), Bytes());

    // Seventeen bytes are padded with zeros to 32, and decoding keeps the 15 zeros, so a caller
    // that needs the exact length has to get it elsewhere.
    const Bytes cipher = Parser::Encode(kPath, AsBytes("seventeen bytes!!"), Encrypt::AES, kKeys);
    EXPECT_EQ(ToHex(cipher), "6992AFE2DF558FEBC631917168B3631AA6930E244D3EA0F75036D1E5F3426EB4");
    EXPECT_EQ(ToText(Parser::Decode(kPath, cipher, Encrypt::AES, kKeys)),
              "seventeen bytes!!" + std::string(15, '\0'));
    // Both an empty key text and a length that is no multiple of 16 return the input unchanged,
    // but just one of the two is logged.
    EXPECT_EQ(Parser::Decode(kPath, cipher, Encrypt::AES, {"first key", ""}), cipher);
    EXPECT_EQ(Parser::Decode(kPath, Bytes(15), Encrypt::AES, kKeys), Bytes(15));
    EXPECT_EQ(mContext.Log.Count("AES解密失败, 加密的文件为: " + kPath), 1);
}

TEST_F(Naming, ReencodingReportsAFailedDecodeOnlyInTheFormForStoring) {
    const Bytes content(16, 7);
    const Bytes cipher = Parser::Encode("\x03", content, Encrypt::AES, kKeys);
    Use(R"("EncryptMode": 3)", R"("EncryptMode": 2)");
    // Here 3 is AES and 2 is Offset. The 16 decoded bytes gain a prefix of three sevens, which
    // makes 19.
    EXPECT_EQ(Parser::TryParseRemote2Local("\x03", Type::Asset, cipher), Bytes(19, 7));
    EXPECT_EQ(Parser::TryParseRemote2Local("\x03", Type::Asset, Bytes(15)), std::nullopt);
    // Fifteen bytes are no whole AES block. The Try form returns nothing, while this one passes
    // the undecoded bytes on and still adds the prefix, 15 + 3 = 18.
    EXPECT_EQ(Parser::ParseRemote2Local("\x03", Type::Asset, Bytes(15)), Bytes(18));

    Use(R"("EncryptMode": 2)", R"("EncryptMode": 1)");
    EXPECT_EQ(Parser::TryParseStreaming2Local("\x03", Type::Asset, Bytes(19, 7)), content);
    // Three bytes are no longer than the offset of 3, so there is no content to recover: the Try
    // form reports it and the plain form returns them as they came.
    EXPECT_EQ(Parser::TryParseStreaming2Local("\x03", Type::Asset, Bytes(3)), std::nullopt);
    EXPECT_EQ(Parser::ParseStreaming2Local("\x03", Type::Asset, Bytes(3)), Bytes(3));

    // The mode is AES on both sides, but Local has another first key. The bytes must therefore be
    // encoded again, since a mere copy could not be read with the local keys.
    Use(R"("EncryptMode": 3)", R"("EncryptMode": 3)", R"("NameMap": {})", "local key");
    EXPECT_EQ(Parser::Decode("", Parser::ParseStreaming2Local("", Type::Asset, cipher), Encrypt::AES,
                             {"local key", "second key"}),
              content);
}

TEST_F(Naming, WellKnownNamesComeFromTheNameMapOrTheDataArchive) {
    Use(R"("NameMode": 3)", R"("NameMode": 1)",
        fmt::format(R"("NameMap": {{"luaData": {{"StreamingName": "{}", "LocalName": "l"}}}})", kAesOfPath));
    // The map holds only the scrambled streaming name, and the original is recovered by decrypting
    // it. For another language the suffix goes before .single, and the streaming name is then
    // encrypted anew from that.
    EXPECT_EQ(AssetBundleName::GetLuaDataNameByLang("cn").OriginName, kPath);
    const auto english = AssetBundleName::GetLuaDataNameByLang("en");
    EXPECT_EQ(english.OriginName, "ui$icon.png_en.single");
    EXPECT_EQ(english.LocalName, english.OriginName);
    EXPECT_EQ(Parser::DecryptNameByAes(english.StreamingName, kKeys), english.OriginName);

    // A key that the map lacks gives empty names and one log line instead of an exception.
    EXPECT_EQ(AssetBundleName::LuaName().OriginName + AssetBundleName::LuaName().LocalName, "");
    EXPECT_EQ(mContext.Log.Count("No define file name, key: lua"), 1);

    Use(R"("NameMode": 2)", "", R"("NameMap": {"lua": {"StreamingName": "s", "LocalName": "l"}})");
    // Name mode 2 is Md5, and an md5 cannot be turned back into the original name, so this lookup
    // throws.
    EXPECT_THAT(AssetBundleName::LuaName, Testing::FailsWith("not supported"));
}

TEST_F(Naming, LocalFilesAreKnownByTheNameOfTheirManifestMd5) {
    Use("", R"("NameMode": 2, "RootMode": 2)");
    // Writes a one-entry manifest and reads it back, so the lookups below go through the real
    // format.
    const auto manifest = [](const std::string& md5) {
        return std::make_shared<VersionReader>(
            VersionReader::WriteEntries({std::make_shared<VersionAsset>(kPath, "0", "1", md5)}),
            VersionReader::ReaderEnum::Dict);
    };
    mContext->PackageAssetVersionReader = manifest("PACKAGED");
    // The packaged manifest answers as long as there is no local one, unless the flags on the next
    // line rule it out. Once there is a local manifest, its md5 wins.
    EXPECT_EQ(AssetPaths::GetAssetMd5(kPath), "PACKAGED");
    EXPECT_EQ(AssetPaths::GetAssetMd5(kPath, false, true), std::nullopt);
    mContext->LocalAssetVersionReader = manifest(kMd5);
    EXPECT_EQ(AssetPaths::GetAssetMd5(kPath), kMd5);

    // The set is static and outlives the fixture, so it is cleared here and again at the end.
    AssetPaths::LocalAssetDict.Clear();
    EXPECT_FALSE(AssetPaths::ExistLocalAsset(kPath));
    AssetPaths::AddLocalAsset(kPath);
    // An empty path adds nothing, as the single name in the next check shows.
    AssetPaths::AddLocalAsset("");
    EXPECT_THAT(AssetPaths::LocalAssetDict.Names(), testing::ElementsAre(kMd5));
    // An empty md5 is looked up in the manifest, while one that is given is used as it is, so
    // "PACKAGED" finds nothing.
    EXPECT_TRUE(AssetPaths::ExistLocalAsset(kPath, ""));
    EXPECT_FALSE(AssetPaths::ExistLocalAsset(kPath, "PACKAGED"));
    EXPECT_EQ(AssetPaths::GetAssetLocalFullPath(kPath, kMd5), AssetPaths::LocalResPath + "/2A/" + kMd5);
    // For an undefined asset type the path itself comes back, without scrambling and without a
    // folder.
    EXPECT_EQ(AssetPaths::GetAssetRealPath(kPath, kMd5, static_cast<Type>(7), AssetBundleLocationType::Local),
              kPath);
    AssetPaths::LocalAssetDict.Clear();
}

// Grid maps are stored under the name mode of maps, manifests under their own names; a scan of the folder
// finds those names, and so must the check for a local file.
TEST_F(Naming, LocalFilesAreKnownByTheNameTheyAreStoredUnder) {
    mSettings.reset();
    mSettings.emplace(R"({"NameMap": {}, "LocationMap": {"Local": {"AssetMap": {
        "Asset": {"NameMode": 1}, "Map": {"NameMode": 2}, "Config": {"NameMode": 2}}}}})");
    for (const auto& [path, storedName] : {std::pair{"7.map", kMd5},
                                           {"cn_version.json", "cn_version.json"},
                                           {"ui$icon.png.single", "ui$icon.png.single"}}) {
        // The set is filled in two ways, first as a scan of the folder would and then through
        // AddLocalAsset. Both must arrive at the same stored name, or a file would be known after
        // a download and forgotten after a restart.
        AssetPaths::LocalAssetDict.Clear();
        AssetPaths::LocalAssetDict.Add(storedName);
        EXPECT_TRUE(AssetPaths::ExistLocalAsset(path, kMd5)) << path;
        AssetPaths::LocalAssetDict.Clear();
        AssetPaths::AddLocalAsset(path, kMd5);
        EXPECT_THAT(AssetPaths::LocalAssetDict.Names(), testing::ElementsAre(storedName)) << path;
    }
    AssetPaths::LocalAssetDict.Clear();
}

TEST_F(Naming, ScriptsReachBothFormsOfThePathOperations) {
    Use("", R"("NameMode": 2, "RootMode": 2)");
    // The argument types choose the form: an asset type with a location takes the modes from the
    // settings, a name mode is used directly. The context has no manifest, so GetAssetMd5 gives
    // nil and AddLocalAsset falls back to the path as the name. That is why the check with "MD5"
    // fails to find it.
    EXPECT_TRUE(Testing::TestScripts().Passes(R"(
        local A, M, path = Game.Asset, Game.Asset.AssetManager, "ui$icon.png.single"
        local Asset, Local = A.AssetBundleAssetType.Asset, A.AssetBundleLocationType.Local
        local Name, Root = A.AssetBundleNameMode, A.AssetBundleRootMode
        equal(M.GetAssetRealPath(path, "MD5", Asset, Local), "2A/MD5")
        equal(M.GetAssetRealName(path, "MD5", Asset, Local), "MD5")
        equal(M.GetAssetRealPath(path, "MD5", Name.None, Root.None, nil, nil), "42/" .. path)
        equal(M.GetAssetRealName(path, nil, Name.ConfuseSimple, "first key", "second key"), "iu$uaQA.qAv.YuAvrC")
        fails("no key text", M.GetAssetRealPathRoot, path, Root.AES)
        equal(M.GetAssetMd5(path), nil)
        M.AddLocalAsset(path)
        assert(M.ExistLocalAsset(path) and M.LocalAssetDict[path] and not M.ExistLocalAsset(path, "MD5"))
    )"));
    AssetPaths::LocalAssetDict.Clear();
}

// The property is the set that ExistLocalAsset and the scan use, under its lock; it was a copy.
TEST_F(Naming, ScriptsReadAndWriteTheLocalFileSetItself) {
    Use("", R"("NameMode": 2)");
    AssetPaths::LocalAssetDict.Clear();
    AssetPaths::LocalAssetDict.Add("scanned");
    // Unlike in a plain Lua table, assigning false removes a name just as nil does, so the loop
    // meets only MD5 and later. Single names may be changed, but the set as a whole cannot be
    // replaced.
    EXPECT_TRUE(Testing::TestScripts().Passes(R"(
        local M = Game.Asset.AssetManager
        local dict = M.LocalAssetDict
        equal({dict.scanned, dict.absent, #dict}, {true, nil, 1})
        dict["MD5"] = true
        dict.scanned = false
        dict.later = true
        assert(M.ExistLocalAsset("ui$icon.png.single", "MD5"))
        local names = {}
        for name, present in M.LocalAssetDict() do names[#names + 1] = name .. "=" .. tostring(present) end
        equal(names, {"MD5=true", "later=true"})
        dict.later = nil
        fails("read-only", function() M.LocalAssetDict = {} end)
    )"));
    // Read from the C++ side, which shows that the script changed the shared set and not a copy.
    EXPECT_THAT(AssetPaths::LocalAssetDict.Names(), testing::ElementsAre("MD5"));
    AssetPaths::LocalAssetDict.Clear();
}

}  // namespace
