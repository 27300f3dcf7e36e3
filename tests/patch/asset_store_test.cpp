/*
 * Checks that stored content reaches its final name only after it matches the size and MD5 of its
 * manifest entry, with a narrow exemption for configuration files. The tests call the static store
 * functions on temporary folders and then list the folder, so that leftover partial files would
 * show as well.
 */
#include "patch/store/asset_store.h"

#include "patch/manifest/version_asset.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/test_engine.h"

namespace Game {
namespace {

using Support::AsBytes;
using testing::ElementsAre;

// The fields are path, version, size and MD5, here for the three bytes "abc". The wrong content
// "abd" has the same length, so only the digest can tell them apart.
const VersionAsset kAbc("a$b", "2", "3", "900150983CD24FB0D6963F7D28E17F72");

TEST(AssetStore, WrongContentNeverTakesTheFinalName) {
    const Testing::TempFolder res;
    const std::string target = res.Write("target", "old");
    EXPECT_THROW(AssetStore::StoreBytes(kAbc, AsBytes("abd"), target), Support::FormatError);
    EXPECT_THROW(AssetStore::StoreFile(kAbc, res.Write("source", "abd"), target), Support::FormatError);
    EXPECT_THROW(AssetStore::StoreFile(kAbc, res / "missing", target), Support::FileError);
    EXPECT_THAT(Support::ListFiles(res.Path()), ElementsAre("target"));
    EXPECT_EQ(Support::ReadTextFile(target), "old");

    // A host that checks nothing has already put it there.
    EXPECT_THROW(AssetStore::StoreFile(kAbc, target, target), Support::FormatError);
    // With source and target the same file, refusing the content must also remove it, or the bad
    // file would keep the final name.
    EXPECT_FALSE(Support::FileExists(target));
}

TEST(AssetStore, OnlyConfigurationFilesAreExempt) {
    EXPECT_NO_THROW(AssetStore::Verify({"config.xml", "2", "3", kAbc.md5}, AsBytes("other")));
    // The exemption covers wrong content, not missing content: an empty file passes only if its
    // entry declares size 0, as the last case does.
    EXPECT_THROW(AssetStore::Verify({"config.xml", "2", "3", kAbc.md5}, {}), Support::FormatError);
    EXPECT_THROW(AssetStore::Verify({"map_data_1.json", "2", "3", kAbc.md5}, AsBytes("other")),
                 Support::FormatError);
    EXPECT_NO_THROW(AssetStore::Verify({"empty", "2", "0", "D41D8CD98F00B204E9800998ECF8427E"}, {}));
}

TEST(AssetStore, NoEntryLeavesTheFolder) {
    const Testing::TestEngine engine;
    EXPECT_EQ(AssetStore::LocalPath("/res", kAbc), "/res/31/a$b");
    EXPECT_THROW(AssetStore::LocalPath("/res", {"../a", "2", "3", "AA"}), Support::FormatError);
    EXPECT_THROW(AssetStore::PartialPath("/res/a", {"a", "2", "3", "/../../b"}), Support::FormatError);
}

TEST(AssetStore, ThreadsStoringOneArchiveNeverShowAPartOfIt) {
    const Testing::TempFolder res;
    const std::string target = res / "31/a$b";
    std::vector<std::jthread> writers;
    for (int thread = 0; thread < 4; ++thread) {
        writers.emplace_back([&] {
            for (int round = 0; round < 25; ++round) {
                AssetStore::StoreBytes(kAbc, AsBytes("abc"), target);
                EXPECT_EQ(Support::ReadTextFile(target), "abc");
            }
        });
    }
    // Destroying a jthread joins it, so the listing below runs after all 100 stores and must find
    // no partial file.
    writers.clear();
    EXPECT_THAT(Support::ListFiles(res.Path()), ElementsAre("31/a$b"));
}

}  // namespace
}  // namespace Game
