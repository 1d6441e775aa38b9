// The planner's encoding and part counts, and the parts' payloads.
#include "protocol/smpp/text_plan.h"

#include <gtest/gtest.h>

#include <string>

#include "octets.h"
#include "protocol/smpp/alphabets.h"
#include "protocol/smpp/commands.h"

using namespace ondapost::protocol::smpp;
using ondapost::protocol::smpp::testing::Octets;

namespace {

// Returns piece concatenated times times; times 0 gives an empty string.
std::u16string Repeat(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// units counts septets for GSM and UTF-16 code units for UCS-2. GSM fits 160 septets in one part
// and 153 per concatenated part, so 306 = 2 × 153 while 307 needs 3. UCS-2 fits 70 units alone and
// 67 per part, so 134 = 2 × 67. An empty text still plans one part.
TEST(TextPlan, EncodingUnitsAndPartsFollowTheText) {
    struct Case {
        const char* name;
        std::u16string text;
        TextEncoding encoding;
        std::size_t units;
        std::size_t parts;
    };
    // a152 and c66 are sized so the two-septet € or the surrogate pair would straddle the end of
    // the first part.
    const std::u16string a152 = Repeat(u"a", 152);
    const std::u16string c66 = Repeat(u"ç", 66);
    // € and the brackets are extension characters worth two septets each, so 80 euros make exactly
    // 160 and one more bracket makes 162. Greek capitals are in the GSM default table and cost one
    // septet each, while small Greek, ë and û force UCS-2.
    const Case cases[] = {
        {"empty", u"", TextEncoding::kGsm, 0, 1},
        {"160 septets", Repeat(u"a", 160), TextEncoding::kGsm, 160, 1},
        {"161 septets", Repeat(u"a", 161), TextEncoding::kGsm, 161, 2},
        {"306 septets", Repeat(u"a", 306), TextEncoding::kGsm, 306, 2},
        {"307 septets", Repeat(u"a", 307), TextEncoding::kGsm, 307, 3},
        {"80 euros fill one", Repeat(u"€", 80), TextEncoding::kGsm, 160, 1},
        {"one more bracket", Repeat(u"€", 80) + u"[", TextEncoding::kGsm, 162, 2},
        // 152 + 2 + 152 = 306 septets, yet the escape pair cannot straddle parts 1 and 2
        {"extension pair at the cut", a152 + u"€" + a152, TextEncoding::kGsm, 306, 3},
        {"French beyond GSM (ë, û)", u"Déjà vu à Noël? Ça coûte 5€", TextEncoding::kUcs2, 27, 1},
        {"Greek capitals", u"ΔΦΓΛΩΠΨΣΘΞ", TextEncoding::kGsm, 10, 1},
        {"Greek small", u"καλημέρα", TextEncoding::kUcs2, 8, 1},
        {"Arabic", u"مرحبا", TextEncoding::kUcs2, 5, 1},
        {"Chinese", u"你好", TextEncoding::kUcs2, 2, 1},
        {"70 units", Repeat(u"ç", 70), TextEncoding::kUcs2, 70, 1},
        {"71 units", Repeat(u"ç", 71), TextEncoding::kUcs2, 71, 2},
        {"emoji pairs", Repeat(u"😀", 35), TextEncoding::kUcs2, 70, 1},
        // 66 + 2 + 66 = 134 units, yet the pair cannot straddle parts 1 and 2
        {"surrogate pair at the cut", c66 + u"😀" + c66, TextEncoding::kUcs2, 134, 3},
    };
    for (const Case& c : cases) {
        const TextPlan plan = PlanText(c.text);
        EXPECT_EQ(plan.encoding, c.encoding) << c.name;
        // The data_coding expected is 0 for GSM and 8 for UCS-2.
        EXPECT_EQ(plan.dataCoding, c.encoding == TextEncoding::kGsm ? 0 : 8) << c.name;
        EXPECT_EQ(plan.units, c.units) << c.name;
        EXPECT_EQ(plan.parts, c.parts) << c.name;
    }
}

// Text within a single part's limit goes out as one part with esm_class 0 and no UDH, in either
// long-text form.
TEST(TextSplit, AShortTextGoesWholeWithoutHeader) {
    for (const LongTextForm form : {LongTextForm::kUdh, LongTextForm::kMessagePayload}) {
        SplitText split;
        ASSERT_TRUE(SplitIntoParts(u"Le 12 à 9h [salle B]", form, 7, &split));
        ASSERT_EQ(split.parts.size(), 1u);
        EXPECT_EQ(split.parts[0].esmClass, 0);
        EXPECT_FALSE(split.parts[0].inMessagePayload);
        // Septets are written one per octet: à is 7F, and [ and ] become the escape pairs 1B 3C
        // and 1B 3E.
        EXPECT_EQ(split.parts[0].octets, Octets(R"("Le 12 " 7F " 9h " 1B3C "salle B" 1B3E)"));
    }
}

// Part 1 holds only 152 septets because the € pair (1B 65) cannot fit in slot 153. Part 2
// therefore starts with the pair, followed by 151 b's, and the last b spills into part 3.
TEST(TextSplit, GsmPartsKeepTheExtensionPairTogether) {
    const std::u16string text = Repeat(u"a", 152) + u"€" + Repeat(u"b", 152);
    SplitText split;
    ASSERT_TRUE(SplitIntoParts(text, LongTextForm::kUdh, 0x2A, &split));
    ASSERT_EQ(split.parts.size(), 3u);
    // The UDH reads: header length 5, element 00 (concatenation with a one-octet reference) of
    // length 3, reference 0x2A, total 3, part 1.
    std::vector<std::uint8_t> first = Octets("05 00 03 2A 03 01");
    first.insert(first.end(), 152, 'a');
    EXPECT_EQ(split.parts[0].octets, first);
    std::vector<std::uint8_t> second = Octets("05 00 03 2A 03 02 1B 65");
    second.insert(second.end(), 151, 'b');
    EXPECT_EQ(split.parts[1].octets, second);
    EXPECT_EQ(split.parts[2].octets, Octets(R"(05 00 03 2A 03 03 "b")"));
    for (const TextPart& part : split.parts) {
        EXPECT_EQ(part.esmClass, kEsmClassUdhi);
        EXPECT_FALSE(part.inMessagePayload);
    }
}

TEST(TextSplit, ALongUcs2TextIsCutAndReassembledWhole) {
    // 300 UTF-16 units: Greek, Arabic, Chinese and emoji, with pairs falling on cuts.
    std::u16string text;
    const std::u16string pieces[] = {u"Καλημέρα ", u"مرحبا ", u"你好 ", u"😀🎉"};
    for (std::size_t i = 0; text.size() < 300; ++i)
        text += pieces[i % 4];
    text.resize(300);
    // Truncating at 300 units may leave a lone high surrogate last; replacing it keeps the text
    // valid so the reassembly comparison holds.
    if (text.back() >= 0xD800 && text.back() <= 0xDBFF)
        text.back() = u'!';
    const TextPlan plan = PlanText(text);
    EXPECT_EQ(plan.encoding, TextEncoding::kUcs2);
    EXPECT_EQ(plan.units, 300u);

    SplitText split;
    ASSERT_TRUE(SplitIntoParts(text, LongTextForm::kUdh, 0xF1, &split));
    ASSERT_EQ(split.parts.size(), plan.parts);
    // ceil(300 / 67) = 5, plus one more part for each unit given up to keep a pair whole.
    ASSERT_GE(split.parts.size(), 5u);  // 300 / 67, and a unit lost wherever a pair sits at a cut
    std::u16string reassembled;
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        const auto& octets = split.parts[i].octets;
        EXPECT_LE(octets.size(), 140u);
        ConcatInfo info;
        ASSERT_TRUE(ReadUserDataHeader(octets.data(), octets.size(), &info));
        EXPECT_TRUE(info.present);
        EXPECT_EQ(info.reference, 0xF1);
        EXPECT_EQ(info.total, split.parts.size());
        EXPECT_EQ(info.number, i + 1);
        const std::u16string piece =
            DecodeUcs2(octets.data() + info.textOffset, octets.size() - info.textOffset);
        ASSERT_FALSE(piece.empty());
        // No part may end on a high surrogate or start on a low one, so each pair stays within a
        // single part.
        EXPECT_FALSE(piece.back() >= 0xD800 && piece.back() <= 0xDBFF) << "part " << i + 1;
        EXPECT_FALSE(piece.front() >= 0xDC00 && piece.front() <= 0xDFFF) << "part " << i + 1;
        reassembled += piece;
    }
    EXPECT_EQ(reassembled, text);
}

TEST(TextSplit, MessagePayloadCarriesTheWholeText) {
    // 100 units exceeds the 70 allowed in one part, yet the payload form sends them all at once.
    // That gives 200 big-endian octets, with ç (U+00E7) as 00 E7.
    const std::u16string text = Repeat(u"ç", 100);
    SplitText split;
    ASSERT_TRUE(SplitIntoParts(text, LongTextForm::kMessagePayload, 1, &split));
    ASSERT_EQ(split.parts.size(), 1u);
    EXPECT_TRUE(split.parts[0].inMessagePayload);
    EXPECT_EQ(split.parts[0].esmClass, 0);
    EXPECT_EQ(split.parts[0].octets.size(), 200u);
    EXPECT_EQ(split.parts[0].octets[0], 0x00);
    EXPECT_EQ(split.parts[0].octets[1], 0xE7);
    // The plan still reports ceil(100 / 67) = 2 parts, the cost had the text been concatenated.
    EXPECT_EQ(split.plan.parts, 2u);  // what it would cost as concatenated parts
}

// 153 × 255 septets exactly fill 255 parts. One septet more would need a 256th part, which the
// one-octet total cannot count, so SplitIntoParts returns false.
TEST(TextSplit, MoreThan255PartsIsRefused) {
    SplitText split;
    EXPECT_TRUE(SplitIntoParts(Repeat(u"a", 153 * 255), LongTextForm::kUdh, 1, &split));
    EXPECT_EQ(split.parts.size(), 255u);
    EXPECT_FALSE(SplitIntoParts(Repeat(u"a", 153 * 255 + 1), LongTextForm::kUdh, 1, &split));
}

// The first octet is the UDH length; elements follow as id, length and data. Element 00 carries a
// one-octet reference and element 08 a two-octet one (12 34 gives 0x1234). textOffset is 1 plus
// the UDH length. Other elements, such as 24, are skipped. A header with no concatenation element
// still succeeds with present false. A header running past the octets, an element running past the
// header, a cut element header, or no octets at all are refused.
TEST(UserDataHeader, ConcatenationIsFoundAmongOtherElements) {
    struct Case {
        const char* octets;
        bool ok;
        bool present;
        std::uint16_t reference;
        std::uint8_t total;
        std::uint8_t number;
        std::size_t textOffset;
    };
    const Case cases[] = {
        {R"(05 00 03 2A 02 01 "hi")", true, true, 0x2A, 2, 1, 6},
        {R"(06 08 04 12 34 03 02 "hi")", true, true, 0x1234, 3, 2, 7},
        {R"(08 24 01 01 00 03 07 02 02 "x")", true, true, 7, 2, 2, 9},  // a language shift first
        {R"(03 24 01 01 "x")", true, false, 0, 0, 0, 4},
        {"05 00 03 2A 02", false, false, 0, 0, 0, 0},     // UDH past the octets
        {"05 00 07 2A 02 01", false, false, 0, 0, 0, 0},  // element past the UDH
        {R"(01 00 "x")", false, false, 0, 0, 0, 0},       // element header cut
        {"", false, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto octets = Octets(c.octets);
        ConcatInfo info;
        EXPECT_EQ(ReadUserDataHeader(octets.data(), octets.size(), &info), c.ok) << c.octets;
        if (!c.ok)
            continue;
        EXPECT_EQ(info.present, c.present) << c.octets;
        EXPECT_EQ(info.reference, c.reference) << c.octets;
        EXPECT_EQ(info.total, c.total) << c.octets;
        EXPECT_EQ(info.number, c.number) << c.octets;
        EXPECT_EQ(info.textOffset, c.textOffset) << c.octets;
    }
}

}  // namespace
