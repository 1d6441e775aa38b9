/*
 * Weighs a Windows-1252 text byte by byte, then picks the first step of kLimits whose weight it
 * does not exceed; that step gives the SMS count and the weight still free. SmsCount keeps the
 * count alone.
 */
#include "app/send/sms_parts.h"

namespace ondapost::app {
namespace {

struct PartLimit {
    int parts;
    int weight;
};

// Not multiples of one segment size: 306 is 2 x 153, but the third and fourth steps are wider.
constexpr PartLimit kLimits[] = {{1, 160}, {2, 306}, {3, 469}, {4, kLargestMessageWeight}};

constexpr bool IsDoubleWeight(unsigned char c) {
    switch (c) {
        case '{':
        case '}':
        case '[':
        case ']':
        case '~':
        case '^':
        case '|':
        case '\\':
        case 0x80:  // the euro sign
            return true;
        default:
            return false;
    }
}

}  // namespace

int WeightedLength(std::string_view text) {
    int weight = 0;
    for (const char c : text) {
        // Fixed-size buffers count only up to their text's end, not their trailing zero bytes.
        if (c == '\0')
            break;
        weight += IsDoubleWeight(static_cast<unsigned char>(c)) ? 2 : 1;
    }
    return weight;
}

bool CountSmsParts(std::string_view text, int* remaining, int* smsCount) {
    int left = 0;
    int parts = 0;
    bool fits = false;
    const int weight = WeightedLength(text);
    // For example, "ab{" weighs 4 and stops at the first step: 156 left, 1 SMS. 200 plain bytes
    // stop at the 306 step: 106 left, 2 SMS.
    for (const PartLimit& limit : kLimits) {
        if (weight <= limit.weight) {
            left = limit.weight - weight;
            // An empty text still fits the first step, giving 160 left but 0 SMS.
            parts = weight > 0 ? limit.parts : 0;
            fits = true;
            break;
        }
    }
    if (remaining != nullptr)
        *remaining = left;
    if (smsCount != nullptr)
        *smsCount = parts;
    return fits;
}

int SmsCount(std::string_view text) {
    int parts = 0;
    CountSmsParts(text, nullptr, &parts);
    return parts;
}

}  // namespace ondapost::app
