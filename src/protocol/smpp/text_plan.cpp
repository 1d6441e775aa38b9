/*
 * Chooses how a UTF-16 text goes out as SMS and builds its payloads. PlanText picks GSM when every
 * character is in the GSM alphabet, else UCS-2, and counts the text in that encoding's units. Only
 * past the single-message limit does it count the parts that PartEnds would cut. SplitIntoParts
 * repeats that plan, then either encodes the whole text once or cuts it at PartEnds' offsets
 * behind a concatenation header. ReadUserDataHeader reads such a header from a received message.
 */
#include "protocol/smpp/text_plan.h"

#include "protocol/smpp/alphabets.h"
#include "protocol/smpp/commands.h"

namespace ondapost::protocol::smpp {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool FitsGsm(std::u16string_view text) {
    // GsmSeptetsOf gives 0 for a character outside the alphabet, and one such character sends the
    // whole text to UCS-2. An empty text stays GSM.
    std::uint8_t septets[2];
    for (const char16_t character : text) {
        if (GsmSeptetsOf(character, septets) == 0)
            return false;
    }
    return true;
}

// The width of the character at `at` in units of the encoding, and how many UTF-16 units
// it spans (a surrogate pair is two units of UCS-2 kept together).
void CharacterAt(std::u16string_view text, std::size_t at, TextEncoding encoding,
                 std::size_t* width, std::size_t* span) {
    if (encoding == TextEncoding::kGsm) {
        std::uint8_t septets[2];
        *width = static_cast<std::size_t>(GsmSeptetsOf(text[at], septets));
        *span = 1;
        return;
    }
    // In UCS-2 only a high surrogate followed by a low one counts as a pair of width 2; a lone
    // surrogate counts as one unit.
    const bool pair =
        IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
    *width = *span = pair ? 2 : 1;
}

// The UTF-16 ranges of the parts (as end offsets) for parts of `perPart` units.
std::vector<std::size_t> PartEnds(std::u16string_view text, TextEncoding encoding,
                                  std::size_t perPart) {
    std::vector<std::size_t> ends;
    std::size_t used = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t width = 0;
        std::size_t span = 0;
        CharacterAt(text, at, encoding, &width, &span);
        // A character that would overflow the part starts the next part, so a part can end one
        // unit short. With 152 septets used, an escaped character of width 2 gives 154 > 153 and
        // opens part two.
        if (used + width > perPart) {
            ends.push_back(at);
            used = 0;
        }
        used += width;
        at += span;
    }
    // The last end is always the text's size, so an empty text still yields one part; 160 plain
    // septets with perPart 153 give ends {153, 160}.
    ends.push_back(text.size());
    return ends;
}

std::size_t UnitsOf(std::u16string_view text, TextEncoding encoding) {
    if (encoding == TextEncoding::kUcs2)
        return text.size();
    std::size_t units = 0;
    std::uint8_t septets[2];
    for (const char16_t character : text)
        units += static_cast<std::size_t>(GsmSeptetsOf(character, septets));
    return units;
}

void Encode(std::u16string_view text, TextEncoding encoding, std::vector<std::uint8_t>* out) {
    if (encoding == TextEncoding::kGsm)
        EncodeGsm(text, out);
    else
        EncodeUcs2(text, out);
}

}  // namespace

TextPlan PlanText(std::u16string_view text) {
    TextPlan plan;
    plan.encoding = FitsGsm(text) ? TextEncoding::kGsm : TextEncoding::kUcs2;
    plan.dataCoding = plan.encoding == TextEncoding::kGsm ? kDataCodingDefault : kDataCodingUcs2;
    plan.units = UnitsOf(text, plan.encoding);
    const bool gsm = plan.encoding == TextEncoding::kGsm;
    // Parts stay 1 up to the single limit: 160 plain septets make one message and 161 make two.
    if (plan.units > (gsm ? kGsmSingleSeptets : kUcs2SingleUnits))
        plan.parts = PartEnds(text, plan.encoding, gsm ? kGsmPartSeptets : kUcs2PartUnits).size();
    return plan;
}

bool SplitIntoParts(std::u16string_view text, LongTextForm form, std::uint8_t reference,
                    SplitText* split) {
    split->plan = PlanText(text);
    split->parts.clear();
    const TextEncoding encoding = split->plan.encoding;
    // The payload form sends the text unsplit, even past 255 parts. The flag sends it to
    // message_payload only when it would not fit one short_message.
    if (split->plan.parts == 1 || form == LongTextForm::kMessagePayload) {
        TextPart part;
        Encode(text, encoding, &part.octets);
        part.inMessagePayload = split->plan.parts > 1;
        split->parts.push_back(std::move(part));
        return true;
    }
    // The total and the part number each take one octet, so more than 255 parts cannot be
    // numbered.
    if (split->plan.parts > 255)
        return false;
    const std::size_t perPart = encoding == TextEncoding::kGsm ? kGsmPartSeptets : kUcs2PartUnits;
    const std::vector<std::size_t> ends = PartEnds(text, encoding, perPart);
    const auto total = static_cast<std::uint8_t>(ends.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        TextPart part;
        part.esmClass = kEsmClassUdhi;
        // UDH length 5, IEI 00 (8-bit reference), element length 3, then reference, total and the
        // part number counted from 1; the encoded piece follows it.
        part.octets = {0x05, 0x00, 0x03, reference, total, static_cast<std::uint8_t>(i + 1)};
        Encode(text.substr(start, ends[i] - start), encoding, &part.octets);
        split->parts.push_back(std::move(part));
        start = ends[i];
    }
    return true;
}

bool ReadUserDataHeader(const std::uint8_t* octets, std::size_t size, ConcatInfo* info) {
    *info = ConcatInfo{};
    // octets[0] is the header length without itself, so the header spans octets[0] + 1 octets; a
    // shorter buffer is refused.
    if (size < 1 || std::size_t{octets[0]} + 1 > size)
        return false;
    const std::size_t end = std::size_t{octets[0]} + 1;
    std::size_t at = 1;
    while (at < end) {
        if (at + 2 > end)
            return false;
        const std::uint8_t iei = octets[at];
        const std::size_t length = octets[at + 1];
        at += 2;
        if (at + length > end)
            return false;
        // For 05 00 03 2A 04 01: end is 6, and IEI 00 of length 3 gives reference 0x2A, total 4
        // and number 1, with textOffset 6. A later concatenation element overwrites an earlier
        // one, and other elements are stepped over.
        if (iei == 0x00 && length == 3) {
            info->present = true;
            info->reference = octets[at];
            info->total = octets[at + 1];
            info->number = octets[at + 2];
        } else if (iei == 0x08 && length == 4) {
            info->present = true;
            info->reference = static_cast<std::uint16_t>((octets[at] << 8) | octets[at + 1]);
            info->total = octets[at + 2];
            info->number = octets[at + 3];
        }
        at += length;
    }
    info->textOffset = end;
    return true;
}

}  // namespace ondapost::protocol::smpp
