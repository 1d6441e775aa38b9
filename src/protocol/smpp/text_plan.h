// How a text goes out as SMS: its encoding, its length in that encoding's units, its parts,
// and the payloads of those parts.
//
// GSM 03.38 when every character is in the GSM alphabet (the extension characters count two
// septets), else UCS-2. One part holds 160 septets or 70 UCS-2 units; a longer text is cut
// into parts of 153 septets or 67 units (the rest of 140 octets carries the concatenation
// header). A surrogate pair or an escape and its extension septet never straddle two parts,
// so a part may hold one unit less.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ondapost::protocol::smpp {

enum class TextEncoding { kGsm, kUcs2 };

struct TextPlan {
    TextEncoding encoding = TextEncoding::kGsm;
    std::uint8_t dataCoding = 0;  // the submit_sm data_coding: 0 GSM, 8 UCS-2
    std::size_t units = 0;        // septets for GSM, UTF-16 units for UCS-2
    std::size_t parts = 1;        // an empty text still makes one (empty) message
};

inline constexpr std::size_t kGsmSingleSeptets = 160;
inline constexpr std::size_t kGsmPartSeptets = 153;
inline constexpr std::size_t kUcs2SingleUnits = 70;
inline constexpr std::size_t kUcs2PartUnits = 67;

// Small and pure: the composer calls it at every keystroke.
TextPlan PlanText(std::u16string_view text);

// How a text longer than one part travels.
enum class LongTextForm {
    kUdh,             // concatenated parts, each with a UDH (IEI 00, 8-bit reference)
    kMessagePayload,  // the whole text in one submit_sm's message_payload parameter
};

struct TextPart {
    std::vector<std::uint8_t> octets;  // the UDH (when concatenated) then the text
    std::uint8_t esmClass = 0;         // kEsmClassUdhi when octets start with a UDH
    bool inMessagePayload = false;     // octets go in message_payload, short_message empty
};

struct SplitText {
    TextPlan plan;
    std::vector<TextPart> parts;
};

// Cuts the text into the payloads of its parts. A text that fits one part goes whole in
// short_message whatever the form. `reference` numbers the concatenated message (the
// session gives each long text its own). A text of more than 255 parts gives false.
bool SplitIntoParts(std::u16string_view text, LongTextForm form, std::uint8_t reference,
                    SplitText* split);

// The concatenation header at the start of a received short_message (UDHI set): IEI 00
// (8-bit reference) or IEI 08 (16-bit reference). Other elements are skipped.
struct ConcatInfo {
    bool present = false;
    std::uint16_t reference = 0;
    std::uint8_t total = 0;
    std::uint8_t number = 0;
    std::size_t textOffset = 0;  // where the text starts, after the whole UDH
};

// False when the UDH runs past the octets or its elements past the UDH.
bool ReadUserDataHeader(const std::uint8_t* octets, std::size_t size, ConcatInfo* info);

}  // namespace ondapost::protocol::smpp
