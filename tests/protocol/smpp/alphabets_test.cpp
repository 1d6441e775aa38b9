// The alphabets against the GSM 03.38 tables, Latin-1 and UCS-2 written out by hand.
#include "protocol/smpp/alphabets.h"

#include <gtest/gtest.h>

#include "octets.h"

using namespace ondapost::protocol::smpp;
using ondapost::protocol::smpp::testing::Octets;

namespace {

TEST(GsmAlphabet, CharactersTakeTheirSeptetsFromTheTables) {
    struct Case {
        char16_t character;
        int count;
        std::uint8_t first;
        std::uint8_t second;
    };
    const Case cases[] = {
        // default table
        {u'@', 1, 0x00, 0},
        {u'£', 1, 0x01, 0},
        {u'$', 1, 0x02, 0},
        {u'è', 1, 0x04, 0},
        {u'é', 1, 0x05, 0},
        {u'Ç', 1, 0x09, 0},
        {u'\n', 1, 0x0A, 0},
        {u'_', 1, 0x11, 0},
        {u'ß', 1, 0x1E, 0},
        {u'É', 1, 0x1F, 0},
        {u'¤', 1, 0x24, 0},
        {u'¡', 1, 0x40, 0},
        {u'A', 1, 0x41, 0},
        {u'§', 1, 0x5F, 0},
        {u'¿', 1, 0x60, 0},
        {u'ñ', 1, 0x7D, 0},
        {u'Ñ', 1, 0x5D, 0},
        {u'ü', 1, 0x7E, 0},
        {u'à', 1, 0x7F, 0},
        // the Greek capitals GSM holds
        {u'Δ', 1, 0x10, 0},
        {u'Φ', 1, 0x12, 0},
        {u'Γ', 1, 0x13, 0},
        {u'Λ', 1, 0x14, 0},
        {u'Ω', 1, 0x15, 0},
        {u'Π', 1, 0x16, 0},
        {u'Ψ', 1, 0x17, 0},
        {u'Σ', 1, 0x18, 0},
        {u'Θ', 1, 0x19, 0},
        {u'Ξ', 1, 0x1A, 0},
        // extension table: two septets
        {u'€', 2, 0x1B, 0x65},
        {u'[', 2, 0x1B, 0x3C},
        {u']', 2, 0x1B, 0x3E},
        {u'{', 2, 0x1B, 0x28},
        {u'}', 2, 0x1B, 0x29},
        {u'\\', 2, 0x1B, 0x2F},
        {u'^', 2, 0x1B, 0x14},
        {u'~', 2, 0x1B, 0x3D},
        {u'|', 2, 0x1B, 0x40},
        {u'\f', 2, 0x1B, 0x0A},
        // not in GSM: ç (only the capital is), the Greek capitals that look Latin, accents
        // GSM lacks, the backquote
        {u'ç', 0, 0, 0},
        {u'Α', 0, 0, 0},
        {u'Β', 0, 0, 0},
        {u'á', 0, 0, 0},
        {u'ê', 0, 0, 0},
        {u'`', 0, 0, 0},
        {u'α', 0, 0, 0},
        {u'中', 0, 0, 0},
        {u'\u0627', 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::uint8_t septets[2] = {0xEE, 0xEE};
        EXPECT_EQ(GsmSeptetsOf(c.character, septets), c.count) << int{c.character};
        if (c.count >= 1) {
            EXPECT_EQ(septets[0], c.first) << int{c.character};
        }
        if (c.count == 2) {
            EXPECT_EQ(septets[1], c.second) << int{c.character};
        }
    }
}

TEST(GsmAlphabet, TextGoesOneSeptetAnOctetAndComesBack) {
    const std::u16string text = u"Prix: 5€ [Ça]";
    const auto septets = Octets(R"("Prix: 5" 1B65 20 1B3C 09 "a" 1B3E)");
    std::vector<std::uint8_t> encoded;
    ASSERT_TRUE(EncodeGsm(text, &encoded));
    EXPECT_EQ(encoded, septets);
    EXPECT_EQ(DecodeGsm(septets.data(), septets.size()), text);

    std::vector<std::uint8_t> kept = {0x41};
    EXPECT_FALSE(EncodeGsm(u"façade", &kept));
    EXPECT_EQ(kept, std::vector<std::uint8_t>{0x41});
}

TEST(GsmAlphabet, StrayEscapesAndHighBitsDecodeWithoutLoss) {
    // An escape before a septet the extension table lacks shows the default character; a
    // final lone escape shows a space; the high bit of each octet is ignored.
    const auto octets = Octets("1B41 C1 1B");
    EXPECT_EQ(DecodeGsm(octets.data(), octets.size()), u"AA ");
}

TEST(GsmAlphabet, SeptetsPackSevenIntoEightOctetsAndBack) {
    // "hellohello", the classic example of the packed form.
    std::vector<std::uint8_t> septets;
    ASSERT_TRUE(EncodeGsm(u"hellohello", &septets));
    const auto packed = Octets("E8 32 9B FD 46 97 D9 EC 37");
    EXPECT_EQ(PackSeptets(septets), packed);
    EXPECT_EQ(UnpackSeptets(packed.data(), packed.size(), 10), septets);
    // Eight septets fill seven octets exactly ("12345678").
    std::vector<std::uint8_t> digits;
    ASSERT_TRUE(EncodeGsm(u"12345678", &digits));
    const auto eight = Octets("31 D9 8C 56 B3 DD 70");
    EXPECT_EQ(PackSeptets(digits), eight);
    EXPECT_EQ(UnpackSeptets(eight.data(), eight.size(), 8), digits);
    EXPECT_EQ(UnpackSeptets(eight.data(), 3, 8).size(), 3u);  // stops where the octets do
}

TEST(Latin1AndUcs2, TextsTravelAsTheirTablesSay) {
    std::vector<std::uint8_t> latin1;
    ASSERT_TRUE(EncodeLatin1(u"é ñ ç ÿ", &latin1));
    EXPECT_EQ(latin1, Octets("E9 20 F1 20 E7 20 FF"));
    EXPECT_EQ(DecodeLatin1(latin1.data(), latin1.size()), u"é ñ ç ÿ");
    std::vector<std::uint8_t> none;
    EXPECT_FALSE(EncodeLatin1(u"5€", &none));
    EXPECT_TRUE(none.empty());

    std::vector<std::uint8_t> ucs2;
    EncodeUcs2(u"é€Ω中😀", &ucs2);
    EXPECT_EQ(ucs2, Octets("00E9 20AC 03A9 4E2D D83D DE00"));
    EXPECT_EQ(DecodeUcs2(ucs2.data(), ucs2.size()), u"é€Ω中😀");
    EXPECT_EQ(DecodeUcs2(ucs2.data(), 3), u"é");  // an odd last octet is dropped
}

TEST(Latin1AndUcs2, ReceivedTextIsReadByItsDataCoding) {
    const auto gsm = Octets("1B65 05");
    const auto ascii = Octets("48 E9");
    const auto latin1 = Octets("48 E9");
    const auto ucs2 = Octets("0048 00E9");
    EXPECT_EQ(DecodeText(0x00, gsm.data(), gsm.size()), u"€é");
    EXPECT_EQ(DecodeText(0x01, ascii.data(), ascii.size()), u"Hi");
    EXPECT_EQ(DecodeText(0x03, latin1.data(), latin1.size()), u"Hé");
    EXPECT_EQ(DecodeText(0x08, ucs2.data(), ucs2.size()), u"Hé");
}

}  // namespace
