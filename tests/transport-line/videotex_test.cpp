#include "transport/line/videotex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string To(std::string_view text, std::size_t size = 256) {
    std::string out(size, '#');
    out.resize(ToVideotex(text, out.data(), out.size()));
    return out;
}

std::string From(std::string_view text, std::size_t size = 256) {
    std::string out(size, '#');
    out.resize(FromVideotex(text, out.data(), out.size()));
    return out;
}

// Every character of the videotex G2 set the program knows, written out by hand.
struct Pair {
    char character;
    const char* sequence;
};
constexpr Pair kPairs[] = {
    {'\xA3', "\x19#"},
    {'\x80', "\x19%"},
    {'\xA7', "\x19'"},
    {'\xB0',
     "\x19"
     "0"},
    {'\xB1',
     "\x19"
     "1"},
    {'\xF7',
     "\x19"
     "8"},
    {'\xBC', "\x19<"},
    {'\xBD', "\x19="},
    {'\xBE', "\x19>"},
    {'\x8C', "\x19j"},
    {'\x9C', "\x19z"},
    {'\xDF', "\x19{"},
    {'\xE7', "\x19Kc"},
    {'\xE0',
     "\x19"
     "Aa"},
    {'\xE1',
     "\x19"
     "Ba"},
    {'\xE2',
     "\x19"
     "Ca"},
    {'\xE4', "\x19Ha"},
    {'\xE8',
     "\x19"
     "Ae"},
    {'\xE9',
     "\x19"
     "Be"},
    {'\xEA',
     "\x19"
     "Ce"},
    {'\xEB', "\x19He"},
    {'\xEC',
     "\x19"
     "Ai"},
    {'\xED',
     "\x19"
     "Bi"},
    {'\xEE',
     "\x19"
     "Ci"},
    {'\xEF', "\x19Hi"},
    {'\xF2',
     "\x19"
     "Ao"},
    {'\xF3',
     "\x19"
     "Bo"},
    {'\xF4',
     "\x19"
     "Co"},
    {'\xF6', "\x19Ho"},
    {'\xF9',
     "\x19"
     "Au"},
    {'\xFA',
     "\x19"
     "Bu"},
    {'\xFB',
     "\x19"
     "Cu"},
    {'\xFC', "\x19Hu"},
};

TEST(Videotex, EveryCharacterOfTheTableBothWays) {
    static_assert(std::size(kPairs) == 33);
    for (const Pair& pair : kPairs) {
        const std::string character(1, pair.character);
        SCOPED_TRACE(testing::Message() << "character 0x" << std::hex
                                        << (static_cast<unsigned>(pair.character) & 0xFFu));
        EXPECT_EQ(To(character), pair.sequence);
        EXPECT_EQ(From(pair.sequence), character);
    }
}

TEST(Videotex, AccentedLettersInsideText) {
    EXPECT_EQ(To("Caf\xE9 \xE0 8h"),
              "Caf\x19"
              "Be \x19"
              "Aa 8h");
    EXPECT_EQ(From("H\x19"
                   "Bel\x19"
                   "Aene"),
              "H\xE9l\xE8ne");
}

TEST(Videotex, OutgoingLineBreaksBecomeSpacesAndTopBitsAreCleared) {
    // 0xC9 (capital E acute) has no sequence and goes as 0x49; 0x8A would go as an LF and
    // 0x89 as a TAB, which would break the command line, so both go as spaces.
    EXPECT_EQ(To("a\r\nb\tc"), "a  b c");
    EXPECT_EQ(To("\xC9t\xE9"),
              "It\x19"
              "Be");
    EXPECT_EQ(To("x\x8Ay\x89z\x8Dw"), "x y z w");
    EXPECT_EQ(To(std::string_view("ab\0cd", 5)), "ab");
}

TEST(Videotex, IncomingKeepsWhatIsNotASequence) {
    EXPECT_EQ(From("\x19Zx"), "\x19Zx");
    EXPECT_EQ(From("ab\x19"), "ab\x19");
    EXPECT_EQ(From("ab\x19"
                   "B"),
              "ab\x19"
              "B");
    EXPECT_EQ(From("\xC9\t/"), "\xC9\t/");
}

TEST(Videotex, OutputIsBoundedAndASequenceIsNeverCut) {
    // Size 5 holds four octets: "ab" and then the three octets of "é" would not fit.
    EXPECT_EQ(To("ab\xE9", 5), "ab");
    EXPECT_EQ(To("ab\xE9", 6),
              "ab\x19"
              "Be");
    EXPECT_EQ(To("abcdef", 4), "abc");
    EXPECT_EQ(From("\x19"
                   "Beabc",
                   3),
              "\xE9"
              "a");
    char untouched = 'u';
    EXPECT_EQ(ToVideotex("abc", &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'u');
    char one[1] = {'u'};
    EXPECT_EQ(FromVideotex("abc", one, 1), 0u);
    EXPECT_EQ(one[0], '\0');
}

}  // namespace
