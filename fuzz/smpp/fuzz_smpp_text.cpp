// Arbitrary UTF-16 texts through the planner and the splitter: every part within 140 octets
// (UDH included), as many parts as planned, no surrogate pair or escape pair cut, and the
// parts put back together give the text again. Arbitrary octets through every decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "protocol/smpp/alphabets.h"
#include "protocol/smpp/text_plan.h"

using namespace ondapost::protocol::smpp;

namespace {

void CheckSplit(const std::u16string& text, LongTextForm form) {
    SplitText split;
    if (!SplitIntoParts(text, form, 0x5A, &split))
        return;
    const TextPlan plan = PlanText(text);
    std::u16string whole;
    if (split.parts.size() == 1) {
        const auto& octets = split.parts[0].octets;
        whole = plan.encoding == TextEncoding::kGsm ? DecodeGsm(octets.data(), octets.size())
                                                    : DecodeUcs2(octets.data(), octets.size());
        if (!split.parts[0].inMessagePayload && octets.size() > 160)
            std::abort();
    } else {
        if (split.parts.size() != plan.parts)
            std::abort();
        for (const TextPart& part : split.parts) {
            ConcatInfo info;
            if (part.octets.size() > 159 ||
                !ReadUserDataHeader(part.octets.data(), part.octets.size(), &info))
                std::abort();
            const std::uint8_t* body = part.octets.data() + info.textOffset;
            const std::size_t count = part.octets.size() - info.textOffset;
            if (plan.encoding == TextEncoding::kGsm) {
                if (count > kGsmPartSeptets || (count > 0 && body[count - 1] == kGsmEscape))
                    std::abort();
                whole += DecodeGsm(body, count);
            } else {
                if (count > kUcs2PartUnits * 2)
                    std::abort();
                whole += DecodeUcs2(body, count);
            }
        }
    }
    if (whole != text)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The octets as UTF-16 big-endian text.
    const std::u16string text = DecodeUcs2(data, size);
    CheckSplit(text, LongTextForm::kUdh);
    CheckSplit(text, LongTextForm::kMessagePayload);

    // The octets as received short messages of every coding, and as packed septets.
    constexpr std::uint8_t kCodings[] = {0x00, 0x01, 0x03, 0x08, 0xF5};
    for (const std::uint8_t coding : kCodings)
        DecodeText(coding, data, size);
    const auto septets = UnpackSeptets(data, size, size * 8 / 7);
    if (PackSeptets(septets).size() > size)
        std::abort();
    ConcatInfo info;
    if (ReadUserDataHeader(data, size, &info) && info.textOffset > size)
        std::abort();
    return 0;
}
