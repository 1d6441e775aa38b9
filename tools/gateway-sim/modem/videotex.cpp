/*
 * Converts text between Windows-1252 and the 7-bit videotex form through one shared table that
 * pairs a Windows-1252 octet with the octets that follow SS2. FromVideotex scans for SS2 and
 * matches tails in table order, while ToVideotex looks each octet up by character. The two are
 * inverses only for table characters: other high octets lose their top bit going out, and line
 * ends become spaces.
 */
#include "gateway-sim/modem/videotex.h"

#include <array>

namespace gateway_sim {
namespace {

constexpr char kSs2 = 0x19;

struct Sequence {
    unsigned char character;  // Windows-1252
    std::string_view tail;    // what follows SS2
};

// Looked up in this order both ways; no tail is a prefix of another, so the first match is
// the only one.
constexpr std::array<Sequence, 33> kTable{{
    {0xA3, "#"},  {0x80, "%"},  {0xA7, "'"},  {0xB0, "0"},  {0xB1, "1"},  {0xF7, "8"},
    {0xBC, "<"},  {0xBD, "="},  {0xBE, ">"},  {0x8C, "j"},  {0x9C, "z"},  {0xDF, "{"},
    {0xE7, "Kc"}, {0xE0, "Aa"}, {0xE1, "Ba"}, {0xE2, "Ca"}, {0xE4, "Ha"}, {0xE8, "Ae"},
    {0xE9, "Be"}, {0xEA, "Ce"}, {0xEB, "He"}, {0xEC, "Ai"}, {0xED, "Bi"}, {0xEE, "Ci"},
    {0xEF, "Hi"}, {0xF2, "Ao"}, {0xF3, "Bo"}, {0xF4, "Co"}, {0xF6, "Ho"}, {0xF9, "Au"},
    {0xFA, "Bu"}, {0xFB, "Cu"}, {0xFC, "Hu"},
}};

}  // namespace

std::string FromVideotex(std::string_view videotex) {
    std::string text;
    text.reserve(videotex.size());
    size_t at = 0;
    while (at < videotex.size()) {
        // An SS2 at the very end leaves rest empty, so no tail matches (none is empty) and the SS2
        // is kept as it came.
        if (videotex[at] == kSs2) {
            const std::string_view rest = videotex.substr(at + 1);
            const Sequence* found = nullptr;
            for (const Sequence& sequence : kTable) {
                if (rest.starts_with(sequence.tail)) {
                    found = &sequence;
                    break;
                }
            }
            if (found != nullptr) {
                text.push_back(static_cast<char>(found->character));
                // Skips SS2 and its tail: SS2 "Ae" emits 0xE8 and moves at forward by 3.
                at += 1 + found->tail.size();
                continue;
            }
        }
        text.push_back(videotex[at]);
        ++at;
    }
    return text;
}

std::string ToVideotex(std::string_view text) {
    std::string videotex;
    videotex.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            videotex.push_back(' ');
            continue;
        }
        const auto octet = static_cast<unsigned char>(c);
        const Sequence* found = nullptr;
        for (const Sequence& sequence : kTable) {
            if (sequence.character == octet) {
                found = &sequence;
                break;
            }
        }
        if (found != nullptr) {
            videotex.push_back(kSs2);
            videotex.append(found->tail);
        } else {
            // 0xC9, which is not in the table, goes out as 0x49. An SS2 octet in outgoing text
            // passes through unchanged.
            videotex.push_back(static_cast<char>(octet & 0x7F));
        }
    }
    return videotex;
}

}  // namespace gateway_sim
