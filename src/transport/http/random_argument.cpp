/*
 * Draws the nine-character random argument from a std::minstd_rand seeded by std::random_device,
 * or by a given seed. Each character takes two draws: one chooses digit, upper-case or lower-case,
 * and the next chooses the character within that class.
 */
#include "transport/http/random_argument.h"

namespace ondapost::transport {

RandomArgumentSource::RandomArgumentSource() : engine_(std::random_device{}()) {}

void RandomArgumentSource::Next(char (&out)[kRandomArgumentSize]) {
    for (std::size_t i = 0; i < kRandomArgumentLength; ++i) {
        const auto kind = engine_() % 3;
        const auto draw = engine_();
        if (kind == 0)
            out[i] = static_cast<char>('0' + draw % 10);
        else if (kind == 1)
            out[i] = static_cast<char>('A' + draw % 26);
        else
            out[i] = static_cast<char>('a' + draw % 26);
    }
    out[kRandomArgumentLength] = '\0';
}

}  // namespace ondapost::transport
