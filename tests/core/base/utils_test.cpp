/*
 * Tests the LZMA codec, the packed-file archives, the digests and the file helpers that scripts
 * use. The codec is checked in both directions against the xz program, which must be installed,
 * and then with altered headers and a limit on memory. The archive tests look at the folder after
 * good, bad, failing and stopped runs, using a file hook to interfere with writes. That hook is
 * global, so the tests that set it clear it again. The last test runs a Lua script over the same
 * helpers in a test engine.
 */
#include "core/base/utils_compression.h"
#include "core/base/utils_files.h"
#include "core/base/utils_hash.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/child_process.h"
#include "tests/support/matchers.h"
#include "tests/support/process_usage.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_scripts.h"

namespace {

using namespace Game::Utils;
using namespace Support;
using namespace std::string_literals;
using testing::ElementsAre;
using Testing::FailsWith;

std::string SomeText() {
    std::string text;
    for (int line = 0; line < 3000; ++line)
        text += fmt::format("line {} of {}\n", line, line * line % 97);
    return text;
}

TEST(Lzma, XzReadsOursAndWeReadItsWithAnyProperties) {
    const Testing::TempFolder folder;
    // Five MiB of zeros are longer than the 4 MiB window of our own streams, so the window has to
    // wrap around.
    for (const std::string& content : {""s, SomeText(), std::string(5 << 20, '\0')}) {
        const Bytes ours = Compress(AsBytes(content));
        // The header is a properties byte, the window size in four bytes and the content size in
        // eight, low byte first. 0x5D is 93 = (2 * 5 + 0) * 9 + 3, so pb 2, lp 0 and lc 3;
        // 00004000 is 0x400000, or 4 MiB.
        EXPECT_EQ(ToHex({ours.data(), 5}), "5D00004000");
        EXPECT_EQ(LoadInteger<std::uint64_t>(ours.data() + 5), content.size());
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
        EXPECT_TRUE(ToText(Decompress(ours)) == content);

        folder.Write("file.lzma", AsText(ours));
        // xz replaces its input: this leaves "file" in place of "file.lzma", and the next call
        // turns it back.
        ASSERT_EQ(Testing::ChildProcess({"xz", "--format=lzma", "-df", folder / "file.lzma"}).Wait(), 0);
        EXPECT_TRUE(ReadTextFile(folder / "file") == content);
        ASSERT_EQ(
            Testing::ChildProcess({"xz", "--format=lzma", "--lzma1=preset=1,lc=1,lp=2,pb=1", folder / "file"})
                .Wait(),
            0);
        EXPECT_TRUE(ToText(Decompress(ReadFile(folder / "file.lzma"))) == content);
    }
}

// The room is part of the buffer, so that a reader may look there.
TEST(Lzma, AStreamOfKnownSizeEndsInABufferSizedFromItsHeaderWithTheRoomInside) {
    for (const std::string& content : {"x"s, SomeText(), std::string(5 << 20, '\0')}) {
        for (const std::size_t room : {0, 64}) {
            const PaddedBytes decoded = DecompressLeavingRoom(Compress(AsBytes(content)), room);
            EXPECT_TRUE(ToText(decoded.Content()) == content);
            EXPECT_EQ(decoded.bytes.size(), content.size() + room);
            // A capacity beyond the size would betray a buffer that had grown instead of being
            // allocated once.
            EXPECT_EQ(decoded.bytes.capacity(), content.size() + room);
            EXPECT_EQ(std::count(decoded.bytes.begin() + decoded.length, decoded.bytes.end(), 0), room);
        }
    }
}

// A header may claim up to 10,000 times what follows it. A lie costs about what the stream delivers, and a
// stream that keeps its word is decoded into one buffer: one grown to its size would have stood beside the
// buffer before it.
TEST(Lzma, MemoryFollowsWhatTheStreamDeliversNotWhatItsHeaderClaims) {
    // About fivefold smaller, like a manifest, as xz's quickest setting leaves it, with a window of 256 KiB.
    // xz writes no size but an end marker, which may also follow a stated size.
    const Testing::TempFolder folder;
    // The product with the unsigned constant wraps around and gives each line eight scattered hex
    // digits, which keep the text from shrinking too far.
    std::string text;
    for (int line = 0; text.size() < (12 << 20); ++line)
        text += fmt::format("unit$npc{}$prefab${}.prefab.single {} {:08x}\n", line % 97, line,
                            line * 37 % 900001, line * 2654435761U);
    folder.Write("file", text);
    ASSERT_EQ(Testing::ChildProcess({"xz", "--format=lzma", "-0", folder / "file"}).Wait(), 0);
    Bytes honest = ReadFile(folder / "file.lzma");
    // The size field starts at byte 5. Filling it in while the end marker stays makes a stream
    // that carries both.
    StoreInteger<std::uint64_t>(honest.data() + 5, text.size());
    Bytes decoded;
    // The limit for 12 MiB is about 15.6 + 1 MiB. A buffer that grew by copying, say from 6 to 12
    // MiB, would hold 18 MiB for a moment.
    const std::size_t honestPeak = Testing::PeakResidentGrowth([&] { decoded = Decompress(honest); });
    EXPECT_TRUE(ToText(decoded) == text);
    // A sanitizer's shadow of the buffer counts as resident too, some threefold under ThreadSanitizer.
    if (!Testing::IsSanitized())
        EXPECT_LT(honestPeak, text.size() * 13 / 10 + (1 << 20)) << honest.size() << " bytes";

    // A hex digit carries four bits in eight, so 4000 digests cannot shrink below about 64,000
    // bytes. The stream has to be this long for the false size to pass the 10,000-fold bound.
    std::string digests;
    for (int line = 0; line < 4000; ++line)
        digests += Md5Hex(AsBytes(std::to_string(line))) + "\n";
    Bytes lying = Compress(AsBytes(digests));
    // The 13 header bytes do not count. Without this check the header itself might be refused, and
    // the memory used while decoding would go unmeasured.
    ASSERT_GT((lying.size() - 13) * 10000, kMaxDecompressedSize);
    StoreInteger<std::uint64_t>(lying.data() + 5, kMaxDecompressedSize);
    const std::size_t lyingPeak =
        Testing::PeakResidentGrowth([&] { EXPECT_THAT([&] { Decompress(lying); }, FailsWith("cut short")); });
    EXPECT_LT(lyingPeak, 16 << 20) << lying.size() << " bytes";
}

TEST(Lzma, TrustsNoSizeAndAcceptsPadding) {
    const std::string text = SomeText();
    const Bytes good = Compress(AsBytes(text));
    // Changes a copy, so the cases stay independent. The type of the value decides how many bytes
    // are overwritten, hence the explicit integer types below.
    const auto with = [&](std::size_t at, auto value) {
        Bytes changed = good;
        StoreInteger(changed.data() + at, value);
        return changed;
    };
    Bytes padded = with(1, std::uint32_t{0xFFFFFFFF});  // a dictionary of 4 GiB
    // Fifteen zero bytes after the end of the stream must not count as damage.
    padded.resize(padded.size() + 15);
    EXPECT_EQ(ToText(Decompress(padded)), text);

    // Besides junk and a cut stream: 225 is one more than the highest properties byte, (4 * 5 + 4)
    // * 9 + 8 = 224; 2^40 is too large a size; -2 is no size, as the format reserves just -1 for
    // an unknown one; 1000 bytes too many are never delivered; and eight zeros at 40 damage the
    // compressed data.
    for (const Bytes& bad :
         {Bytes(), ToBytes("[]"), Bytes(good.begin(), good.end() - 20), with(0, std::uint8_t{225}),
          with(5, std::int64_t{1} << 40), with(5, std::int64_t{-2}),
          with(5, std::uint64_t{text.size() + 1000}), with(40, std::uint64_t{0})})
        EXPECT_THROW(Decompress(bad), FormatError) << bad.size();

    // Valid by the format, lc 8 with lp 0 and pb 0, but beyond what the decoder reads: the error says so.
    EXPECT_THAT([&] { Decompress(with(0, std::uint8_t{8})); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("lc 8 + lp 0 is more than 4")));
    EXPECT_THAT([&] { Decompress(with(0, std::uint8_t{225})); },
                testing::ThrowsMessage<FormatError>(testing::HasSubstr("0xe1 is no properties byte")));
}

// The decoder's bound is lc + lp = 4 itself: a stream at it decodes, one beyond it is refused by name.
TEST(Lzma, ReadsLcPlusLpOfFourAndRefusesFive) {
    const Testing::TempFolder folder;
    const std::string text = SomeText();
    for (const char* properties : {"lc=4,lp=0,pb=0", "lc=2,lp=2,pb=2", "lc=0,lp=4,pb=4"}) {
        folder.Write("file", text);
        ASSERT_EQ(Testing::ChildProcess({"xz", "--format=lzma", "-f",
                                         std::string("--lzma1=preset=1,") + properties, folder / "file"})
                      .Wait(),
                  0);
        EXPECT_TRUE(ToText(Decompress(ReadFile(folder / "file.lzma"))) == text) << properties;
    }

    Bytes beyond = Compress(AsBytes(text));
    for (const auto& [lc, lp] : {std::pair{5, 0}, {3, 2}, {1, 4}}) {
        // With pb fixed at 2 the byte is (pb * 5 + lp) * 9 + lc: 95 for lc 5 and lp 0, 111 for 3
        // and 2, 127 for 1 and 4. The data behind it was written for other properties, so the
        // expected message proves that the byte was refused and not the garbled result.
        beyond[0] = static_cast<std::uint8_t>((2 * 5 + lp) * 9 + lc);
        EXPECT_THAT([&] { Decompress(beyond); }, testing::ThrowsMessage<FormatError>(testing::HasSubstr(
                                                     fmt::format("lc {} + lp {} is more than 4", lc, lp))));
    }
}

TEST(PackedFiles, AreWrittenOverOldOnesAndIntoFoldersDeletedSince) {
    const Testing::TempFolder folder;
    folder.Write("top", "old and longer");
    // A record is a four-byte name length, the name, a four-byte content length and the content,
    // low byte first. Here "sub/a" holds the two bytes "\0z" and "top" holds none. The s suffix
    // keeps the zeros from ending the literal.
    const std::string stream = "\x05\0\0\0sub/a\x02\0\0\0\0z"s + "\x03\0\0\0top\0\0\0\0"s;
    // The second round starts without "sub", which the first one deleted at its end, so the folder
    // has to be made again.
    for (int round = 0; round < 2; ++round) {
        DeCompressFromByteZip(folder / "", AsBytes(stream));
        EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("sub/a", "top"));
        EXPECT_EQ(ReadTextFile(folder / "sub/a"), "\0z"s);
        EXPECT_EQ(ReadTextFile(folder / "top"), "");
        DeleteDir(folder / "sub");
    }
}

TEST(PackedFiles, ABadRecordTouchesNothingAndKeepsThoseBeforeIt) {
    const Testing::TempFolder folder;
    const auto record = [](std::string_view name) {
        Bytes bytes;
        AppendPackedFile(bytes, name, AsBytes("new"));
        return ToText(bytes);
    };
    // In order: two climbing paths, an absolute one, a name that a C string would cut to "kept",
    // an empty name, a record of 4 + 4 + 4 + 3 = 15 bytes missing its last, a content length of
    // -1, a name length of 2^31 - 1 and a length field of one byte.
    for (const std::string& bad : {record("../escape"), record("a/../../escape"), record(folder / "escape"),
                                   record("kept\0x"s), record(""), record("kept").substr(0, 14),
                                   "\x04\0\0\0kept\xFF\xFF\xFF\xFF"s, "\xFF\xFF\xFF\x7F"s, "\x01"s}) {
        folder.Write("target/kept", "old");
        EXPECT_THROW(DeCompressZip(folder / "target/", AsBytes(record("first") + bad)), FormatError) << bad;
        // Listing the outer folder also shows a file that got out of "target". The good record
        // stays written, as records are handled one after another.
        EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("target/first", "target/kept"));
        EXPECT_EQ(ReadTextFile(folder / "target/kept"), "old");
        RemoveFolder(folder / "target");
    }
}

TEST(PackedFiles, AFailedWriteLeavesTheOldFile) {
    const Testing::TempFolder folder;
    folder.Write("kept", "old");
    SetFileHook([](FileOperation operation, const std::string&) {
        if (operation == FileOperation::Write)
            throw FileError("disk full");
    });
    EXPECT_THAT([&] { DeCompressZip(folder / "", AsBytes("\x04\0\0\0kept\x01\0\0\0x"s)); },
                FailsWith("disk full"));
    SetFileHook({});
    // Apart from the old content, this shows that no half-written file is left behind.
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("kept"));
    EXPECT_EQ(ReadTextFile(folder / "kept"), "old");
}

// A thread that is told to stop must not go on to write the rest of a large archive.
TEST(PackedFiles, AStopEndsTheExpansionBeforeTheNextFileOrPieceAndLeavesNoDraft) {
    const Testing::TempFolder folder;
    Bytes stream;
    AppendPackedFile(stream, "first", AsBytes("a"));
    AppendPackedFile(stream, "large", Bytes(std::size_t{3} << 20, 7));
    AppendPackedFile(stream, "last", AsBytes("z"));
    // 0 stops before the start, 1 during the write of "first", which is still completed, and 2 at
    // the first piece of "large", which must then vanish although its writing had begun.
    for (const int stopAtWrite : {0, 1, 2}) {
        SCOPED_TRACE(stopAtWrite);
        std::stop_source source;
        if (stopAtWrite == 0)
            source.request_stop();
        int writes = 0;
        SetFileHook([&](FileOperation operation, const std::string&) {
            if (operation == FileOperation::Write && ++writes == stopAtWrite)
                source.request_stop();
        });
        EXPECT_THAT([&] { ExpandPackedFiles(folder / "", stream, source.get_token()); },
                    FailsWith("stopped unpacking"));
        // The hook refers to the local counter and stop source, so it has to go before they do.
        SetFileHook({});
        EXPECT_EQ(ListFiles(folder.Path()),
                  stopAtWrite == 0 ? std::vector<std::string>{} : std::vector<std::string>{"first"});
        EXPECT_LE(writes, 2) << "the large file went on after the stop";
        RemoveFile(folder / "first");
    }
    // An empty token can never be stopped, so the same stream now unpacks in full.
    ExpandPackedFiles(folder / "", stream, {});
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("first", "large", "last"));
    EXPECT_EQ(ReadFile(folder / "large").size(), std::size_t{3} << 20);
}

TEST(Digests, MatchThePublishedVectorsAlsoWithAReusedHasher) {
    const Testing::TempFolder folder;
    Digest md5 = CreateMd5();
    EXPECT_EQ(GetMd5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The failure must leave the shared hasher fit for the next call, which uses it again.
    EXPECT_THROW(GetMd5File(folder / "missing", "X2", &md5), FileError);
    EXPECT_EQ(GetMd5File(folder.Write("a", std::string(1000000, 'a')), "X2", &md5),
              "7707D6AE4E027C70EEA2A935C2296F21");
    // "x" writes a byte without its leading zero: the digest starts 90 01 50, which becomes
    // "90150", so 31 digits remain.
    EXPECT_EQ(GetMd5String("abc", "x", &md5), "90150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Digest(Digest::Kind::Sha1).Of(AsBytes("abc"))),
              "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST(Utils, ServesScripts) {
    Testing::TestEngine engine({.TargetPlatform = Engine::Platform::Ios});
    const Testing::TestScripts lua;
    lua.State->SetGlobal("root", engine.Folder / "files");
    // Zero bytes in Lua strings must survive the trip through files. ReverseBytes picks its width
    // by the value, so 0x1234 swaps as two bytes and 0x12345678 as four. The three bytes before
    // "text" are a UTF-8 byte order mark, which ReadText drops.
    EXPECT_TRUE(lua.Passes(R"(
        local U, X = Game.Logic.Utils, Game.Logic.ExtraUtils
        equal(U.GetPlatform(), "ios")
        equal(U.GetFilesRecursive(root), {})
        equal(U.ReadBytesPath(root .. "/a/b/plain"), nil)
        U.WriteBytesPath("te\0xt", root .. "/a/b/plain")
        U.Compress(root .. "/a/b/plain", root .. "/a/packed")
        U.Decompress(U.ReadBytesPath(root .. "/a/packed"), root .. "/again")
        equal(X.ReadText(root .. "/again"), "te\0xt")
        equal(U.Decompress(U.Compress("x")):ToString(), "x")
        equal(U.GetFilesRecursive(root), {root .. "/a/b/plain", root .. "/a/packed", root .. "/again"})
        U.DeCompressFromFileZip(root .. "/missing", root .. "/")
        fails("LZMA", U.Decompress, ("x"):rep(20))

        U.WriteBytesPath("x", root .. "/again/below_a_file")  -- only logged
        U.DeleteDir(root .. "/a")
        assert(not X.IsExistDirectory(root .. "/a"))
        U():CreateDirectory(root .. "/a")
        assert(X.IsExistDirectory(root .. "/a") and not X.IsExistFile(root .. "/a"))
        assert(U.SaveByteFile("picture", root, "png"):match("/files/shareImage_%d+%.png$"))
        X.WriteText(root .. "/marked", "\239\187\191text")
        equal(X.ReadText(root .. "/marked"), "text")
        X.DeleteFile(root .. "/marked")
        fails("marked", U.GetMd5File, root .. "/marked")

        equal(U.GetMd5String("", "X2"), "D41D8CD98F00B204E9800998ECF8427E")
        fails("not a byte format", U.GetMd5String, "", "%s")
        equal({U.ReverseBytes(0x1234), U.ReverseBytes(0x12345678)}, {0x3412, 0x78563412})
        assert(X.IsCopyTextureSupport(0) and X.IsCopyTextureSupport(3) and not X.IsCopyTextureSupport(0x101))
        X.isForceMaskCopyTexture = true
        assert(not X.IsCopyTextureSupport(0))
        X.isForceMaskCopyTexture = false
    )"));
    // The one entry belongs to the write below a file; the missing archive must not add another.
    EXPECT_EQ(engine.Log.Count("[Exception]"), 1);
}

}  // namespace
