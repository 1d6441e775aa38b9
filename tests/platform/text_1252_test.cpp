// The Windows-1252 <-> UTF-8 converter against hand-written pairs: each byte's character is
// written as a code point, and the compiler (not the converter) gives its UTF-8 form.
#include "platform/text_1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ondapost::platform::Utf8ToWindows1252;
using ondapost::platform::Windows1252ToUtf8;

std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

struct Pair {
    unsigned char byte;
    const char8_t* utf8;
};

// Every byte from 0x80 to 0x9F, the five undefined ones included, and a few around them.
const std::vector<Pair> kPairs = {
    {0x41, u8"A"},      {0x7F, u8"\u007F"}, {0x80, u8"\u20AC"}, {0x81, u8"\u0081"},
    {0x82, u8"\u201A"}, {0x83, u8"\u0192"}, {0x84, u8"\u201E"}, {0x85, u8"\u2026"},
    {0x86, u8"\u2020"}, {0x87, u8"\u2021"}, {0x88, u8"\u02C6"}, {0x89, u8"\u2030"},
    {0x8A, u8"\u0160"}, {0x8B, u8"\u2039"}, {0x8C, u8"\u0152"}, {0x8D, u8"\u008D"},
    {0x8E, u8"\u017D"}, {0x8F, u8"\u008F"}, {0x90, u8"\u0090"}, {0x91, u8"\u2018"},
    {0x92, u8"\u2019"}, {0x93, u8"\u201C"}, {0x94, u8"\u201D"}, {0x95, u8"\u2022"},
    {0x96, u8"\u2013"}, {0x97, u8"\u2014"}, {0x98, u8"\u02DC"}, {0x99, u8"\u2122"},
    {0x9A, u8"\u0161"}, {0x9B, u8"\u203A"}, {0x9C, u8"\u0153"}, {0x9D, u8"\u009D"},
    {0x9E, u8"\u017E"}, {0x9F, u8"\u0178"}, {0xA0, u8"\u00A0"}, {0xE9, u8"\u00E9"},
    {0xFF, u8"\u00FF"},
};

TEST(Text1252, EachByteAndItsCharacterConvertBothWays) {
    for (const Pair& pair : kPairs) {
        const std::string byte(1, static_cast<char>(pair.byte));
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{pair.byte});
        EXPECT_EQ(Windows1252ToUtf8(byte), Utf8(pair.utf8));
        std::string back = "stale";
        std::u32string unmappable = U"stale";
        EXPECT_TRUE(Utf8ToWindows1252(Utf8(pair.utf8), &back, &unmappable));
        EXPECT_EQ(back, byte);
        EXPECT_EQ(unmappable, U"");
    }
    // A NUL inside the text is a character like any other.
    EXPECT_EQ(Windows1252ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Text1252, EveryByteSurvivesTheTripThroughUtf8) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    std::string back;
    EXPECT_TRUE(Utf8ToWindows1252(Windows1252ToUtf8(all), &back));
    EXPECT_EQ(back, all);
}

TEST(Text1252, CharactersWithoutAFormAreLeftOutAndListed) {
    struct Case {
        std::string utf8;
        std::string bytes;
        std::u32string unmappable;
    };
    const std::vector<Case> cases = {
        {Utf8(u8"R\u00E9sum\u00E9 \u20AC \u2019"), "R\xE9sum\xE9 \x80 \x92", U""},
        {Utf8(u8"a\u05D0b\U0001F600c"), "abc", U"\u05D0\U0001F600"},
        // U+0080 and U+009F have no byte: 0x80 and 0x9F stand for other characters.
        {Utf8(u8"\u0080x\u009F"), "x", U"\u0080\u009F"},
        {Utf8(u8"\uFFFD"), "", U"\uFFFD"},
        // Ill-formed UTF-8, each listed as U+FFFD: a lone continuation, a truncated sequence
        // cut by the next character, an overlong "/", a surrogate, a code point past
        // U+10FFFF, a byte that never begins a character, and a sequence cut by the end.
        {"a\x80"
         "b",
         "ab", U"\uFFFD"},
        {"\xE2\x82x", "x", U"\uFFFD"},
        {"\xC0\xAF", "", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xFFz", "z", U"\uFFFD"},
        {"ok\xF0\x9F\x98", "ok", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        std::string out;
        std::u32string unmappable;
        EXPECT_EQ(Utf8ToWindows1252(c.utf8, &out, &unmappable), c.unmappable.empty());
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(unmappable, c.unmappable);
        std::string without_list;
        EXPECT_EQ(Utf8ToWindows1252(c.utf8, &without_list), c.unmappable.empty());
        EXPECT_EQ(without_list, c.bytes);
    }
}

TEST(Text1252, WellFormedUtf8IsToldFromOctetsOfAnotherCodePage) {
    struct Case {
        std::string text;
        bool wellFormed;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"Amis", true},
        {"Coll\xC3\xA8gues", true},   // "Collègues" in UTF-8
        {"\xEF\xBF\xBD", true},       // U+FFFD itself
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"Coll\xE8gues", false},      // the same name in Windows-1252 octets
        {"\xC3", false},              // cut by the end
        {"\xC0\xAF", false},          // overlong "/"
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"ok\xFF", false},            // a byte that never begins a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ondapost::platform::IsWellFormedUtf8(c.text), c.wellFormed) << c.text;
    }
}

}  // namespace
