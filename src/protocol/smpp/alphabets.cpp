/*
 * Converts between UTF-16 text and the octets of the GSM 03.38 alphabet, Latin-1 and big-endian
 * UCS-2, and packs and unpacks GSM septets. GSM encoding maps each character through a reverse
 * table built at compile time from the default table. Characters that are missing there are looked
 * up in the extension table and sent as the escape plus a septet. Decoding walks the other way,
 * with the escape pairing up with the septet after it. The encoders append to a caller's vector
 * and, on a character they cannot take, put the vector back to its size before the call.
 * DecodeText chooses a decoder by data_coding.
 */
#include "protocol/smpp/alphabets.h"

#include <array>

namespace ondapost::protocol::smpp {

namespace {

// The GSM 03.38 default alphabet, by septet. 0x1B is the escape to the extension table
// (shown as a space when it stands alone).
constexpr char16_t kDefaultTable[128] = {
    u'@',      u'\u00A3', u'$',      u'\u00A5', u'\u00E8', u'\u00E9', u'\u00F9', u'\u00EC',
    u'\u00F2', u'\u00C7', u'\n',     u'\u00D8', u'\u00F8', u'\r',     u'\u00C5', u'\u00E5',
    u'\u0394', u'_',      u'\u03A6', u'\u0393', u'\u039B', u'\u03A9', u'\u03A0', u'\u03A8',
    u'\u03A3', u'\u0398', u'\u039E', u' ',      u'\u00C6', u'\u00E6', u'\u00DF', u'\u00C9',
    u' ',      u'!',      u'"',      u'#',      u'\u00A4', u'%',      u'&',      u'\'',
    u'(',      u')',      u'*',      u'+',      u',',      u'-',      u'.',      u'/',
    u'0',      u'1',      u'2',      u'3',      u'4',      u'5',      u'6',      u'7',
    u'8',      u'9',      u':',      u';',      u'<',      u'=',      u'>',      u'?',
    u'\u00A1', u'A',      u'B',      u'C',      u'D',      u'E',      u'F',      u'G',
    u'H',      u'I',      u'J',      u'K',      u'L',      u'M',      u'N',      u'O',
    u'P',      u'Q',      u'R',      u'S',      u'T',      u'U',      u'V',      u'W',
    u'X',      u'Y',      u'Z',      u'\u00C4', u'\u00D6', u'\u00D1', u'\u00DC', u'\u00A7',
    u'\u00BF', u'a',      u'b',      u'c',      u'd',      u'e',      u'f',      u'g',
    u'h',      u'i',      u'j',      u'k',      u'l',      u'm',      u'n',      u'o',
    u'p',      u'q',      u'r',      u's',      u't',      u'u',      u'v',      u'w',
    u'x',      u'y',      u'z',      u'\u00E4', u'\u00F6', u'\u00F1', u'\u00FC', u'\u00E0',
};

// One entry of the extension table: the septet that follows the escape, and the character it
// stands for.
struct Extension {
    std::uint8_t septet;
    char16_t character;
};

// Searched linearly in both directions. Each septet and each character appears once, so the order
// of the entries does not matter.
constexpr Extension kExtensionTable[] = {
    {0x0A, u'\f'}, {0x14, u'^'}, {0x28, u'{'}, {0x29, u'}'}, {0x2F, u'\\'},
    {0x3C, u'['},  {0x3D, u'~'}, {0x3E, u']'}, {0x40, u'|'}, {0x65, u'\u20AC'},
};

// The septet of each character of the default table below U+0400, and 0xFF for none;
// built once, so that encoding is a lookup.
struct ReverseTable {
    std::array<std::uint8_t, 0x400> septets{};
    // constexpr, so kReverse is filled at compile time and encoding pays no start-up cost. Every
    // default-table character is below U+0400 (the Greek capitals are the highest), so the array
    // covers them all.
    constexpr ReverseTable() {
        for (auto& septet : septets)
            septet = 0xFF;
        for (int septet = 0; septet < 128; ++septet) {
            // The escape is skipped because its table entry is a space. The real space at 0x20
            // would overwrite it anyway, since later septets win. For example, 'A' maps to 0x41
            // and '£' (U+00A3) maps to 1.
            if (septet != kGsmEscape)
                septets[kDefaultTable[septet]] = static_cast<std::uint8_t>(septet);
        }
    }
};

constexpr ReverseTable kReverse;

}  // namespace

int GsmSeptetsOf(char16_t character, std::uint8_t septets[2]) {
    // The bounds check comes before indexing, so characters at U+0400 and above go straight to the
    // extension search. '€' (U+20AC) is found there as {0x1B, 0x65} and returns 2.
    if (character < kReverse.septets.size() && kReverse.septets[character] != 0xFF) {
        septets[0] = kReverse.septets[character];
        return 1;
    }
    for (const Extension& extension : kExtensionTable) {
        if (extension.character == character) {
            septets[0] = kGsmEscape;
            septets[1] = extension.septet;
            return 2;
        }
    }
    return 0;
}

bool EncodeGsm(std::u16string_view text, std::vector<std::uint8_t>* out) {
    // The size on entry is remembered so that a failure removes the septets appended for earlier
    // characters. The vector's previous contents stay as they were.
    const std::size_t before = out->size();
    for (const char16_t character : text) {
        std::uint8_t septets[2];
        const int count = GsmSeptetsOf(character, septets);
        if (count == 0) {
            out->resize(before);
            return false;
        }
        out->insert(out->end(), septets, septets + count);
    }
    return true;
}

std::u16string DecodeGsm(const std::uint8_t* septets, std::size_t count) {
    std::u16string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t septet = septets[i] & 0x7F;
        // An escape in the last position has no partner, so it falls through to the else branch
        // and shows as the default table's space.
        if (septet == kGsmEscape && i + 1 < count) {
            // The partner septet is consumed here by advancing i. It defaults to the default
            // table's character and is replaced only when the extension table has that septet.
            const std::uint8_t next = septets[++i] & 0x7F;
            char16_t character = kDefaultTable[next];
            for (const Extension& extension : kExtensionTable) {
                if (extension.septet == next)
                    character = extension.character;
            }
            text.push_back(character);
        } else {
            text.push_back(kDefaultTable[septet]);
        }
    }
    return text;
}

std::vector<std::uint8_t> PackSeptets(const std::vector<std::uint8_t>& septets) {
    // Packs septets 7 bits each into ceil(7n/8) octets. For example, 8 septets give 7 octets and 1
    // septet gives 1.
    std::vector<std::uint8_t> packed((septets.size() * 7 + 7) / 8, 0);
    for (std::size_t i = 0; i < septets.size(); ++i) {
        const std::size_t bit = i * 7;
        const unsigned value = septets[i] & 0x7Fu;
        // The low bits of the septet go into the octet where its bit offset falls, shifted up by
        // that offset.
        packed[bit / 8] |= static_cast<std::uint8_t>(value << (bit % 8));
        // At an offset of 0 or 1 all seven bits fit in one octet. From 2 up, the top 8 - offset
        // bits cannot fit there and spill into the next octet's low bits. For example, septet 2
        // starts at bit 14, the offset is 6, so its top 5 bits go into octet 2.
        if (bit % 8 > 1)
            packed[bit / 8 + 1] |= static_cast<std::uint8_t>(value >> (8 - bit % 8));
    }
    return packed;
}

std::vector<std::uint8_t> UnpackSeptets(const std::uint8_t* octets, std::size_t size,
                                        std::size_t count) {
    std::vector<std::uint8_t> septets;
    septets.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = i * 7;
        // Stops early, returning fewer than `count` septets, when the septet's first octet or, for
        // a spilling septet, its second octet lies beyond `size`.
        if (bit / 8 >= size)
            break;
        unsigned value = octets[bit / 8] >> (bit % 8);
        if (bit % 8 > 1) {
            if (bit / 8 + 1 >= size)
                break;
            value |= static_cast<unsigned>(octets[bit / 8 + 1]) << (8 - bit % 8);
        }
        septets.push_back(static_cast<std::uint8_t>(value & 0x7F));
    }
    return septets;
}

// Latin-1 is the first 256 code points, so each unit up to U+00FF is sent as its value. Any higher
// unit undoes this call's appends and returns false.
bool EncodeLatin1(std::u16string_view text, std::vector<std::uint8_t>* out) {
    const std::size_t before = out->size();
    for (const char16_t character : text) {
        if (character > 0xFF) {
            out->resize(before);
            return false;
        }
        out->push_back(static_cast<std::uint8_t>(character));
    }
    return true;
}

std::u16string DecodeLatin1(const std::uint8_t* octets, std::size_t size) {
    return std::u16string(octets, octets + size);
}

// Each unit goes out high byte first. Nothing can fail, so there is no rollback.
void EncodeUcs2(std::u16string_view text, std::vector<std::uint8_t>* out) {
    out->reserve(out->size() + text.size() * 2);
    for (const char16_t unit : text) {
        out->push_back(static_cast<std::uint8_t>(unit >> 8));
        out->push_back(static_cast<std::uint8_t>(unit));
    }
}

std::u16string DecodeUcs2(const std::uint8_t* octets, std::size_t size) {
    std::u16string text;
    text.reserve(size / 2);
    // Pairs are read big-endian. The loop condition drops an odd last octet.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>((octets[i] << 8) | octets[i + 1]));
    return text;
}

// The switch chooses the decoder from data_coding. 0x01 keeps the low 7 bits of each octet as
// ASCII. 0x03 and every coding not listed go to the Latin-1 default, which keeps each octet as a
// code point.
std::u16string DecodeText(std::uint8_t dataCoding, const std::uint8_t* octets, std::size_t size) {
    switch (dataCoding) {
        case 0x00:
            return DecodeGsm(octets, size);
        case 0x01: {
            std::u16string text;
            for (std::size_t i = 0; i < size; ++i)
                text.push_back(static_cast<char16_t>(octets[i] & 0x7F));
            return text;
        }
        case 0x08:
            return DecodeUcs2(octets, size);
        default:
            return DecodeLatin1(octets, size);
    }
}

}  // namespace ondapost::protocol::smpp
