/*
 * Checks when a manifest that has been read may be shared and when it must be read again. A reader
 * is kept for as long as its holder has it and the bytes and the mode stay the same; the pointers
 * are compared to tell a kept reader from a new one. Failed reads are not shared, and a missing
 * file replaces the reader in the caller's slot by an empty one.
 */
#include "core/context/manifest_files.h"

#include "support/files.h"
#include "tests/support/archive_settings.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_context.h"

namespace {

using namespace Game;
using enum VersionReader::ReaderEnum;

// A manifest of one entry; the same size for each MD5 of two digits.
Support::Bytes ManifestOf(std::string_view md5) {
    return VersionReader::WriteEntries(
        {std::make_shared<VersionAsset>("a.ab", "v1", "10", std::string(md5))});
}

class ManifestFilesTest : public testing::Test {
protected:
    // The contents need not survive a crash of the machine, so the write may be deferred.
    void WriteManifest(std::string_view md5) const {
        Support::ReplaceFile(mFile, ManifestOf(md5), Support::Durability::Deferred);
    }

    Testing::TestContext mContext;
    Testing::ArchiveSettings mSettings;
    Testing::TempFolder mFolder;
    // Built from mFolder, which must therefore be declared before it.
    const std::string mFile = mFolder / "_version.json";
    ManifestFiles mFiles;
};

// The change from "M1" to "M2" leaves the size alone, so a comparison by size would wrongly keep
// the old reader. Writing the same bytes again must not cost a new one.
TEST_F(ManifestFilesTest, KeepsTheReaderOnlyOfTheSameBytesInTheSameMode) {
    struct Case {
        const char* name;
        const char* md5Then;  // the file when the second read comes; null leaves it
        VersionReader::ReaderEnum modeThen;
        bool kept;
    };
    for (const Case& c : {
             Case{"unchanged", nullptr, Both, true},
             Case{"written again with the same bytes", "M1", Both, true},
             Case{"changed, at the same size", "M2", Both, false},
             Case{"read in another mode", nullptr, Dict, false},
         }) {
        // Puts back the first contents, which the case before may have replaced.
        WriteManifest("M1");
        ManifestFiles::ReaderPtr first, second;
        mFiles.Read(first, mFile, Both);
        if (c.md5Then)
            WriteManifest(c.md5Then);
        mFiles.Read(second, mFile, c.modeThen);
        EXPECT_EQ(second == first, c.kept) << c.name;
        EXPECT_EQ(second->GetAsset("a.ab")->md5, c.md5Then ? c.md5Then : "M1") << c.name;
        // A reader in the Dict mode finds entries by name but leaves the list empty, so one read
        // as Both cannot stand in for it.
        EXPECT_EQ(second->list.empty(), c.modeThen == Dict) << c.name;
    }
}

// ReadAs is given the bytes by its caller. When the file is read afterwards and holds the same
// bytes, the reader already made is returned.
TEST_F(ManifestFilesTest, AReaderOfTheFilesBytesServesForTheFile) {
    WriteManifest("M1");
    const auto read = mFiles.ReadAs(mFile, ManifestOf("M1"), Both);
    ManifestFiles::ReaderPtr again;
    mFiles.Read(again, mFile, Both);
    EXPECT_EQ(again, read);

    WriteManifest("M2");  // as a patch does
    mFiles.Read(again, mFile, Both);
    EXPECT_NE(again, read);
    EXPECT_EQ(again->GetAsset("a.ab")->md5, "M2");
}

TEST_F(ManifestFilesTest, AReaderThatNobodyHoldsIsReadAgain) {
    WriteManifest("M1");
    ManifestFiles::ReaderPtr slot;
    mFiles.Read(slot, mFile, Both);
    // A weak pointer watches the reader without keeping it alive, which would spoil the test.
    const std::weak_ptr<const VersionReader> first = slot;
    slot.reset();
    mFiles.Read(slot, mFile, Both);
    // ManifestFiles itself does not keep a reader alive: once the slot is empty the reader is
    // freed, and the next read builds another.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(slot->GetAsset("a.ab")->md5, "M1");
}

TEST_F(ManifestFilesTest, AMissingFileGivesAnEmptyReaderInPlaceOfTheOldOne) {
    WriteManifest("M1");
    ManifestFiles::ReaderPtr slot;
    mFiles.Read(slot, mFile, Both);
    Support::RemoveFile(mFile);
    // The slot still holds the good reader here. It must not survive, or entries of a deleted file
    // would still be found.
    mFiles.Read(slot, mFile, Both);
    EXPECT_TRUE(slot->Failed());
    EXPECT_EQ(slot->GetAsset("a.ab"), nullptr);
}

TEST_F(ManifestFilesTest, DamagedBytesAreReadAgainAtEachReadWithTheirErrorLine) {
    Support::Bytes damaged = ManifestOf("M1");
    // Half of the bytes cannot be read as a manifest.
    damaged.resize(damaged.size() / 2);
    Support::ReplaceFile(mFile, damaged, Support::Durability::Deferred);
    ManifestFiles::ReaderPtr first, second;
    mFiles.Read(first, mFile, Both);
    const auto third = mFiles.ReadAs(mFile, damaged, Both);
    mFiles.Read(second, mFile, Both);
    EXPECT_TRUE(first->Failed() && second->Failed() && third->Failed());
    // All three readers are still held, so different addresses prove that they are separate
    // objects.
    EXPECT_NE(second.get(), first.get());
    EXPECT_NE(second.get(), third.get());
    // One line for each of the three reads: a failed reader is not reused, even for equal bytes.
    EXPECT_EQ(mContext.Log.Count("[Error] VersionReader"), 3);
}

}  // namespace
