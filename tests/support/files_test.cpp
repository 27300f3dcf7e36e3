/*
 * Checks that replacing a file is all or nothing, that file operations make missing folders and
 * refuse bad names, and that path checks keep names below their folder. The first test injects
 * errors through the process-wide file hook, which it removes on leaving.
 */
#include "support/files.h"

#include <gmock/gmock.h>

#include "support/error.h"
#include "support/event.h"
#include "support/paths.h"
#include "tests/support/temp_folder.h"

namespace Support {
namespace {

using testing::AnyOf;
using testing::ElementsAre;

TEST(Files, AFailureAtAnyStepLeavesOneWholeFileAndNoDraft) {
    const ScopeExit unhook([] { SetFileHook(nullptr); });
    int failures = 0;
    // Each round lets `failures` operations pass and fails the next. The first fails at once; the
    // seventh lets all six pass, so the file is replaced and the loop ends.
    for (bool replaced = false; !replaced;) {
        const Testing::TempFolder folder;
        const std::string path = folder.Write("file", "old");
        SetFileHook([left = failures](FileOperation, const std::string&) mutable {
            if (left-- == 0)
                throw FileError("injected");
        });
        try {
            ReplaceFile(path, "new");
            replaced = true;
            EXPECT_EQ(ReadTextFile(path), "new");
        } catch (const FileError&) {
            ++failures;
            // A failure up to the rename leaves the old content, one in the folder's sync the new.
            EXPECT_THAT(ReadTextFile(path), AnyOf("old", "new"));
        }
        EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("file"));
    }
    EXPECT_EQ(failures, 6);  // open, write, sync, close, rename, sync of the folder
}

TEST(Files, WritingAndMovingMakeMissingFoldersAndTakeTheLongestName) {
    const Testing::TempFolder folder;
    // The longest name that Linux file systems commonly take, so a draft cannot be named by adding
    // to it.
    const std::string name(255, 'n');
    ReplaceFile(folder / ("a/b/" + name), "one");
    Testing::AppendToFile(folder / ("a/b/" + name), " two");
    MoveFile(folder / ("a/b/" + name), folder / "c/d");
    EXPECT_EQ(ReadTextFile(folder / "c/d"), "one two");

    EXPECT_THROW(MoveFile(folder / "missing", folder / "e/f"), FileError);
    EXPECT_FALSE(FolderExists(folder / "e"));
    EXPECT_THROW(ReadFile(folder / "c"), FileError);
    // A C string would end at the null and name the existing "c/d"; the next line shows that the
    // file was not removed.
    EXPECT_THROW(RemoveFile(folder / std::string("c/d\0x", 5)), FileError);
    EXPECT_TRUE(RemoveFile(folder / "c/d"));
    EXPECT_FALSE(RemoveFile(folder / "c/d"));
}

TEST(Paths, OnlyNamesThatStayBelowTheirFolderPass) {
    // Two dots are refused only as a whole part of the path, so "a..b" passes.
    for (const char* safe : {"a", "a/b.c", "a..b", "..a/b..", "./a"})
        EXPECT_TRUE(IsSafeRelativePath(safe)) << safe;
    for (const char* unsafe : {"", "/a", "..", "../a", "a/..", "a/../b", "a\\..\\b"})
        EXPECT_THROW(JoinChecked("root", unsafe), FormatError) << unsafe;
    EXPECT_FALSE(IsSafeRelativePath({"a\0b", 3}));
    EXPECT_TRUE(IsPlainName("game.apk"));
    for (const char* unsafe : {".", "..", "a/b", "a\\b"})
        EXPECT_FALSE(IsPlainName(unsafe)) << unsafe;
}

}  // namespace
}  // namespace Support
