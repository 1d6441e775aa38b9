#include "transport/line/videotex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace ondapost::transport;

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

// Every character of the videotex G2 set the program knows, written out by hand (\031 is
// SS2, 0x19).
struct Pair {
    char character;
    const char* sequence;
};
constexpr Pair kPairs[] = {
    {'\xA3', "\031#"},  {'\x80', "\031%"},  {'\xA7', "\031'"},  {'\xB0', "\0310"},
    {'\xB1', "\0311"},  {'\xF7', "\0318"},  {'\xBC', "\031<"},  {'\xBD', "\031="},
    {'\xBE', "\031>"},  {'\x8C', "\031j"},  {'\x9C', "\031z"},  {'\xDF', "\031{"},
    {'\xE7', "\031Kc"}, {'\xE0', "\031Aa"}, {'\xE1', "\031Ba"}, {'\xE2', "\031Ca"},
    {'\xE4', "\031Ha"}, {'\xE8', "\031Ae"}, {'\xE9', "\031Be"}, {'\xEA', "\031Ce"},
    {'\xEB', "\031He"}, {'\xEC', "\031Ai"}, {'\xED', "\031Bi"}, {'\xEE', "\031Ci"},
    {'\xEF', "\031Hi"}, {'\xF2', "\031Ao"}, {'\xF3', "\031Bo"}, {'\xF4', "\031Co"},
    {'\xF6', "\031Ho"}, {'\xF9', "\031Au"}, {'\xFA', "\031Bu"}, {'\xFB', "\031Cu"},
    {'\xFC', "\031Hu"},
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
    EXPECT_EQ(To("Caf\xE9 \xE0 8h"), "Caf\031Be \031Aa 8h");
    EXPECT_EQ(From("H\031Bel\031Aene"), "H\xE9l\xE8ne");
}

TEST(Videotex, OutgoingLineBreaksBecomeSpacesAndTopBitsAreCleared) {
    // 0xC9 (capital E acute) has no sequence and goes as 0x49; 0x8A would go as an LF and
    // 0x89 as a TAB, which would break the command line, so both go as spaces.
    EXPECT_EQ(To("a\r\nb\tc"), "a  b c");
    EXPECT_EQ(To("\xC9t\xE9"), "It\031Be");
    EXPECT_EQ(To("x\x8Ay\x89z\x8Dw"), "x y z w");
    EXPECT_EQ(To(std::string_view("ab\0cd", 5)), "ab");
}

TEST(Videotex, IncomingKeepsWhatIsNotASequence) {
    EXPECT_EQ(From("\031Zx"), "\031Zx");
    EXPECT_EQ(From("ab\031"), "ab\031");
    EXPECT_EQ(From("ab\031B"), "ab\031B");
    EXPECT_EQ(From("\xC9\t/"), "\xC9\t/");
}

TEST(Videotex, OutputIsBoundedAndASequenceIsNeverCut) {
    // Size 5 holds four octets: "ab" and then the three octets of "é" would not fit.
    EXPECT_EQ(To("ab\xE9", 5), "ab");
    EXPECT_EQ(To("ab\xE9", 6), "ab\031Be");
    EXPECT_EQ(To("abcdef", 4), "abc");
    EXPECT_EQ(From("\031Beabc", 3),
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
