// The one bounded text copy: cut at the buffer, stopped at a NUL, the rest of the buffer zeroed.
#include "platform/bounded_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ondapost::platform {
namespace {

TEST(CopyBounded, CutsStopsAtNulAndZeroesTheRest) {
    struct Case {
        std::string_view text;
        std::string expected;  // all six octets of the buffer
        std::size_t copied;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"abc"sv, std::string("abc\0\0\0", 6), 3},
        {"abcdefgh"sv, std::string("abcde\0", 6), 5},
        {"ab\0cd"sv, std::string("ab\0\0\0\0", 6), 2},
        {""sv, std::string(6, '\0'), 0},
    };
    for (const Case& c : cases) {
        char out[6];
        std::memset(out, 'z', sizeof out);
        EXPECT_EQ(CopyBounded(out, c.text), c.copied) << c.text;
        EXPECT_EQ(std::string(out, sizeof out), c.expected) << c.text;
    }
}

TEST(CopyBounded, ReadsACStringNoFurtherThanTheBuffer) {
    // No NUL within reach: only size - 1 octets may be read.
    const char unterminated[4] = {'w', 'x', 'y', 'z'};
    char out[3] = {'q', 'q', 'q'};
    EXPECT_EQ(CopyBounded(out, sizeof out, unterminated), 2u);
    EXPECT_EQ(std::string(out, 3), std::string("wx\0", 3));

    EXPECT_EQ(CopyBounded(out, static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(std::string(out, 3), std::string(3, '\0'));

    out[0] = 'q';
    EXPECT_EQ(CopyBounded(out, 0, "abc"), 0u);
    EXPECT_EQ(out[0], 'q') << "a buffer of no octets is left alone";
}

TEST(CopyBounded, MovesAFieldOfRecordBytes) {
    const std::uint8_t old[5] = {'A', 'B', 'C', 'D', 'E'};  // a full field, no NUL
    std::uint8_t field[4] = {9, 9, 9, 9};
    EXPECT_EQ(CopyBounded(field, sizeof field, FieldText(old, 2)), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 4), std::string("AB\0\0", 4));
}

}  // namespace
}  // namespace ondapost::platform
