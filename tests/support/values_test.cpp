/*
 * Pins down the edge cases of the small Support types: text and numbers, the text index, bytes,
 * events, JSON and errors. Each test builds its own values and shares nothing with the others.
 */
#include <gmock/gmock.h>

#include "support/bytes.h"
#include "support/error.h"
#include "support/event.h"
#include "support/json.h"
#include "support/text.h"
#include "support/text_index.h"

namespace Support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Text, BadUtf8CostsOneByteAtATime) {
    EXPECT_EQ(DecodeUtf8("aé中😀"), U"aé中😀");
    // An overlong slash, a character cut short, a surrogate and a code point above U+10FFFF. None
    // is skipped as a whole: the last gives four replacement characters for its four bytes.
    for (const std::string_view bad : {"\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(DecodeUtf8(bad), std::u32string(bad.size(), kReplacementCharacter));
    EXPECT_EQ(FirstCharacters("正在加载", 2), "正在");

    std::string text;
    for (const char32_t character : std::u32string(U"aé中😀"))
        AppendCharacter(text, character);
    EXPECT_EQ(text, "aé中😀");
}

TEST(Text, NumbersAreWholeTextsThatFit) {
    EXPECT_EQ(ParseNumber<int>(" +12\n"), 12);
    EXPECT_EQ(ParseNumber<double>("-1.5e2"), -150.0);
    // Space around a number is accepted, but a second sign, a tail or a fraction is not. The last
    // text is one more than a 32-bit int can hold.
    for (const char* bad : {"", "+", "+-1", "1x", "1.0", "2147483648"})
        EXPECT_EQ(ParseNumber<int>(bad), std::nullopt) << bad;
    EXPECT_EQ(FormatGrouped(-1234567.8915, 2), "-1,234,567.89");
    EXPECT_EQ(FormatGrouped(123, 3), "123.000");
}

TEST(TextIndex, NumbersTextsInTheOrderTheyFirstComeAndFindsEachAfterGrowing) {
    TextIndex index;
    EXPECT_EQ(index.Find("a"), std::nullopt);
    // Texts that begin one another, and the empty one, end where they should.
    for (const std::string_view text : {"ab", "a", "", "abc"})
        EXPECT_TRUE(index.Insert(text).second) << text;
    // The pair is the text's number and whether it is new. "a" came second, so it keeps number 1.
    EXPECT_EQ(index.Insert("a"), std::pair(std::size_t{1}, false));
    EXPECT_EQ(index.size(), 4u);

    // Far past its first slots, without a reserve.
    std::vector<std::string> more;
    for (int number = 0; number < 5000; ++number)
        more.push_back(fmt::format("world${}", number));
    for (const std::string& text : more)
        index.Insert(text);
    for (const auto& [text, number] : {std::pair{"ab", 0}, {"a", 1}, {"", 2}, {"abc", 3}})
        EXPECT_EQ(index.Find(text), number) << text;
    // Four texts came before these, so "world$0" is number 4 and "world$4999" is 5003.
    for (size_t number = 0; number < more.size(); ++number)
        ASSERT_EQ(index.Find(more[number]), number + 4);
    EXPECT_FALSE(index.Contains("world$5000"));
    EXPECT_FALSE(index.Contains("b"));
}

TEST(Bytes, ReadingPastTheEndThrowsAndConsumesNothing) {
    const Bytes bytes{0xFF, 0xFE, 0x01};
    ByteReader reader(bytes, ByteOrder::Big);
    // Three bytes cannot fill a 32-bit integer. Had the failed read moved on, the next one would
    // not find FF FE, which is -2 in big-endian order.
    EXPECT_THROW(reader.Read<std::uint32_t>(), FormatError);
    EXPECT_EQ(reader.Read<std::int16_t>(), -2);

    Bytes written;
    // Without a given order the low byte comes first: -2 is FFFFFFFE and is written as FE FF FF
    // FF.
    AppendInteger<std::int32_t>(written, -2);
    EXPECT_EQ(ToHex(written), "FEFFFFFF");
}

TEST(Event, ListenersMayChangeOrDestroyItWhileItRuns) {
    auto event = std::make_unique<Event<>>();
    std::vector<int> calls;
    ListenerId second = 0;
    // The round in progress must keep its listeners alive, because this one still uses its
    // captures after it has destroyed the event. The third listener is called all the same, the
    // removed second is not, and the one added here does not join the round.
    event->Add([&] {
        event->Remove(second);
        event->Add([&] { calls.push_back(4); });
        event.reset();
        calls.push_back(1);
    });
    second = event->Add([&] { calls.push_back(2); });
    event->Add([&] { calls.push_back(3); });
    event->Invoke();
    EXPECT_THAT(calls, ElementsAre(1, 3));
}

TEST(Json, DepthIsBoundedButBracketsInStringsDoNotCount) {
    EXPECT_FALSE(TryParseJson(std::string(100000, '[') + std::string(100000, ']')));
    // With a limit of 2, the array and the object in it just fit. The brackets follow an escaped
    // quote, so they are still text.
    EXPECT_EQ(ParseJson(R"(["\"[[[", {}])", 2).size(), 2u);
    // The default stands in for a missing member, not for one of the wrong type.
    EXPECT_THROW(MemberOr(ParseJson(R"({"count": "3"})"), "count", 0), FormatError);
}

TEST(Error, NamesItsKindAndThePlaceOfTheThrow) {
    // Both ways to build the error, from plain text and from a format with arguments, must record
    // this file as the place.
    for (const RangeError& error : {RangeError("index 3"), RangeError("index {}", 3)}) {
        EXPECT_THAT(Describe(error), testing::StartsWith("IndexOutOfRangeException: index 3\n"));
        EXPECT_THAT(error.StackTrace(), HasSubstr("values_test.cpp"));
    }
}

}  // namespace
}  // namespace Support
