/*
 * Writes a small archive of two texts and reads it back from a file, from memory, from a stream
 * and asynchronously, then checks that damaged bytes give a null bundle and a logged error. The
 * tests share the two helpers below: one makes the objects to write, the other turns a bundle into
 * a string to compare. Failure to open is judged by the log as well as by the result, so the log
 * is cleared before each count that must stand alone.
 */
#include "engine/assets/archive.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/test_engine.h"

namespace Engine {
namespace {

using Support::Bytes;

std::vector<ArchiveObject> TwoTexts() {
    return {TextObject("first", Support::ToBytes("one")),
            TextObject("second", Support::ToBytes("two, longer"))};
}

// A null bundle and a missing text both give "(none)", so a failed load shows up as a failed
// comparison and not as a null dereference.
std::string ContentOf(const Ref<AssetBundle>& bundle, std::string_view name) {
    const Ref<TextAsset> text = bundle ? bundle->LoadAsset<TextAsset>(name) : nullptr;
    return text ? std::string(text->Text()) : "(none)";
}

TEST(Archive, OpensFromAFileAtAnOffsetFromMemoryAndFromAStreamWithZerosAfterIt) {
    Testing::TestEngine engine;
    const Bytes archive = WriteArchive(TwoTexts());
    Bytes padded = Support::ToBytes("prefix");
    Support::Append(padded, archive);
    padded.resize(padded.size() + 15, 0);  // as AES padding leaves it
    const std::string file = engine.Folder.Write("padded.archive", Support::AsText(padded));

    const auto stream = std::make_shared<const Bytes>(padded);
    // The offset 6 is the length of "prefix", where the archive begins in the padded bytes.
    const Ref<AssetBundle> bundles[] = {AssetBundle::LoadFromFile(file, 6),
                                        AssetBundle::LoadFromMemory(archive),
                                        AssetBundle::LoadFromStream({stream, 6})};
    for (const Ref<AssetBundle>& bundle : bundles) {
        EXPECT_EQ(ContentOf(bundle, "second"), "two, longer");
        EXPECT_EQ(ContentOf(bundle, "first"), "one");
    }
    // The bundle is read only once IsDone holds, and the engine is stepped until then.
    const auto awaited = AssetBundle::LoadFromFileAsync(file, 6);
    ASSERT_TRUE(engine.StepUntil([&] { return awaited->IsDone(); }));
    EXPECT_EQ(ContentOf(awaited->Bundle, "first"), "one");
    EXPECT_EQ(engine.Log.Count("Cannot open"), 0);
}

// Every cut and every changed byte: no archive, and one line that says so.
TEST(Archive, ADamagedOrCutArchiveGivesNoneAndOneErrorLine) {
    Testing::TestEngine engine;
    const Bytes archive = WriteArchive(TwoTexts());
    const auto refused = [&](const Bytes& bytes, const std::string& what) {
        engine.Log.Clear();
        EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes)) << what;
        EXPECT_EQ(engine.Log.Count("Cannot open the archive"), 1) << what;
    };
    // Starts with no bytes at all and stops one byte short of the whole archive.
    for (std::size_t size = 0; size < archive.size(); ++size)
        refused(Bytes(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(size)),
                "cut to " + std::to_string(size));
    for (std::size_t at = 0; at < archive.size(); ++at) {
        Bytes changed = archive;
        // Flipping one bit makes the byte differ whatever its value was.
        changed[at] ^= 0x40;
        refused(changed, "byte " + std::to_string(at) + " changed");
    }
    Bytes followed = archive;
    // Zeros after the archive are accepted above, but a single byte of 1 is not.
    followed.push_back(1);
    refused(followed, "other data after it");

    const std::string file = engine.Folder.Write("cut.archive", Support::AsText(archive).substr(0, 30));
    engine.Log.Clear();
    EXPECT_FALSE(AssetBundle::LoadFromFile(file));
    EXPECT_FALSE(AssetBundle::LoadFromFile(engine.Folder / "missing.archive"));
    // One line for the cut file and one for the missing file.
    EXPECT_EQ(engine.Log.Count("Cannot open the archive"), 2);
}

TEST(Archive, IsTheSameBytesForTheSameObjectsAndRefusesAnOverlongName) {
    EXPECT_EQ(WriteArchive(TwoTexts()), WriteArchive(TwoTexts()));
    // 65536 is one more than the largest 16-bit number, 65535.
    const ArchiveObject overlong = TextObject(std::string(65536, 'n'), {});
    EXPECT_THROW(WriteArchive(std::span(&overlong, 1)), Support::ArgumentError);
}

}  // namespace
}  // namespace Engine
