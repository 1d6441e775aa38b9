// The videotex form of texts: every character of the table both ways, the octets outside it.
#include "gateway-sim/modem/videotex.h"

#include <gtest/gtest.h>

#include <string>

namespace gateway_sim::testing {
namespace {

struct Pair {
    const char* character;  // Windows-1252
    const char* sequence;
};

// clang-format off
constexpr Pair kTable[] = {
    {"\xA3", "\x19#"},
    {"\x80", "\x19%"},
    {"\xA7", "\x19'"},
    {"\xB0", "\x19" "0"},
    {"\xB1", "\x19" "1"},
    {"\xF7", "\x19" "8"},
    {"\xBC", "\x19<"},
    {"\xBD", "\x19="},
    {"\xBE", "\x19>"},
    {"\x8C", "\x19j"},
    {"\x9C", "\x19z"},
    {"\xDF", "\x19{"},
    {"\xE7", "\x19" "Kc"},
    {"\xE0", "\x19" "Aa"},
    {"\xE1", "\x19" "Ba"},
    {"\xE2", "\x19" "Ca"},
    {"\xE4", "\x19" "Ha"},
    {"\xE8", "\x19" "Ae"},
    {"\xE9", "\x19" "Be"},
    {"\xEA", "\x19" "Ce"},
    {"\xEB", "\x19" "He"},
    {"\xEC", "\x19" "Ai"},
    {"\xED", "\x19" "Bi"},
    {"\xEE", "\x19" "Ci"},
    {"\xEF", "\x19" "Hi"},
    {"\xF2", "\x19" "Ao"},
    {"\xF3", "\x19" "Bo"},
    {"\xF4", "\x19" "Co"},
    {"\xF6", "\x19" "Ho"},
    {"\xF9", "\x19" "Au"},
    {"\xFA", "\x19" "Bu"},
    {"\xFB", "\x19" "Cu"},
    {"\xFC", "\x19" "Hu"},
};
// clang-format on

TEST(VideotexTest, EveryCharacterOfTheTableBothWays) {
    ASSERT_EQ(std::size(kTable), 33u);
    for (const Pair& pair : kTable) {
        SCOPED_TRACE(pair.sequence + 1);
        EXPECT_EQ(ToVideotex(std::string("x") + pair.character + "y"),
                  std::string("x") + pair.sequence + "y");
        EXPECT_EQ(FromVideotex(std::string("x") + pair.sequence + "y"),
                  std::string("x") + pair.character + "y");
    }
}

TEST(VideotexTest, OctetsOutsideTheTable) {
    // Out: CR and LF become spaces, other octets lose their top bit.
    EXPECT_EQ(ToVideotex("a\r\nb\xC9\xFF"), "a  bI\x7F");
    // In: unknown and cut sequences stay as they came.
    EXPECT_EQ(FromVideotex("\x19Zz\x19"), "\x19Zz\x19");
    EXPECT_EQ(FromVideotex("\x19K"), "\x19K");
    EXPECT_EQ(FromVideotex("\x19\x19\x42\x65"), "\x19\xE9");
}

}  // namespace
}  // namespace gateway_sim::testing
