/*
 * Converts the configuration record to and from its 1116 file bytes, one field at a time at fixed
 * offsets, with the password scrambled in the file. EncodeAppConfig and DecodeAppConfig walk the
 * same offsets and widths in the same order, so a field moved or resized in one must change in the
 * other. Text goes out through CopyBounded and back through GetText, which forces each field's
 * last byte to NUL. Reserved areas are copied as raw bytes so that a load followed by a save keeps
 * them as they were.
 */
#include "data/userdata/app_config.h"

#include <cstring>

#include "data/userdata/byte_fields.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

// Counts at most 10 characters, so longer clear text is cut. Byte 0 holds the length XORed with
// the mask; each character is shifted by the offset and then masked. For example, 3 characters
// give byte 0 = 3 ^ 0x4B = 0x48. The bytes after the last character stay zero from the memset.
void ScramblePassword(const char* clear, std::uint8_t field[kPasswordFieldSize]) {
    std::size_t length = 0;
    while (length < kPasswordMaxLength && clear[length] != '\0') {
        ++length;
    }
    std::memset(field, 0, kPasswordFieldSize);
    field[0] = static_cast<std::uint8_t>(length ^ kPasswordLengthMask);
    for (std::size_t i = 0; i < length; ++i) {
        auto shifted =
            static_cast<std::uint8_t>(static_cast<std::uint8_t>(clear[i]) + kPasswordCharOffset);
        field[i + 1] = static_cast<std::uint8_t>(shifted ^ kPasswordCharMask);
    }
}

void UnscramblePassword(const std::uint8_t field[kPasswordFieldSize],
                        char clear[kPasswordFieldSize]) {
    // Byte 0 is read as signed. Because the mask is below 0x80, a byte of 0x80 or above stays
    // negative after the XOR and gives an empty password. Lengths above 10 are held at 10, so a
    // damaged byte can never read past the 11-byte field.
    int length = static_cast<std::int8_t>(field[0]) ^ kPasswordLengthMask;
    std::size_t count = 0;
    if (length > 0) {
        count = static_cast<std::size_t>(length) < kPasswordMaxLength
                    ? static_cast<std::size_t>(length)
                    : kPasswordMaxLength;
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto unmasked = static_cast<std::uint8_t>(field[i + 1] ^ kPasswordCharMask);
        clear[i] = static_cast<char>(static_cast<std::uint8_t>(unmasked - kPasswordCharOffset));
    }
    // Zeroes from `count` up to byte 10, so the password is NUL-terminated even when it is 10
    // characters long.
    std::memset(clear + count, 0, kPasswordFieldSize - count);
}

void EncodeAppConfig(const AppConfig& c, std::uint8_t bytes[kAppConfigSize]) {
    std::uint8_t* b = bytes;
    CopyBounded(b + 0, 21, c.lastName);
    CopyBounded(b + 21, 21, c.firstNames);
    CopyBounded(b + 42, 21, c.userId);
    // The scrambled password takes 11 bytes, 63 to 73, which is why the signature starts at 74.
    ScramblePassword(c.password, b + 63);
    CopyBounded(b + 74, 21, c.signature);
    CopyBounded(b + 95, 51, c.email);
    CopyBounded(b + 146, 17, c.mobileNumber);
    std::memcpy(b + 163, c.reserved163, 17);
    std::memcpy(b + 180, c.reserved180, 17);
    CopyBounded(b + 197, 10, c.creationReply);
    std::memcpy(b + 207, c.reserved207, 401);
    PutI32(b + 608, c.credits);
    PutI32(b + 612, c.reserved612);
    PutI32(b + 616, c.reserved616);
    PutI16(b + 620, c.sentTotal);
    PutI16(b + 622, c.acceptedTotal);
    // Ten 16-bit values at 624 to 643, written in order, with accountOption1 following at 644.
    for (int i = 0; i < 10; ++i) {
        PutI16(b + 624 + 2 * i, c.reserved624[i]);
    }
    PutI32(b + 644, c.accountOption1);
    PutI32(b + 648, c.accountOption2);
    PutI32(b + 652, c.reserved652);
    PutI16(b + 656, c.transport);
    CopyBounded(b + 658, 40, c.gatewayHost);
    PutI16(b + 698, c.gatewayPort);
    CopyBounded(b + 700, 40, c.gatewayHost2);
    PutI16(b + 740, c.gatewayPort2);
    // Single-byte fields are written with PutU8; Decode reads them back directly, as b[742].
    PutU8(b + 742, c.proxyMode);
    std::memcpy(b + 743, c.reserved743, 45);
    CopyBounded(b + 788, 30, c.modemName);
    CopyBounded(b + 818, 5, c.outsideLinePrefix);
    std::memcpy(b + 823, c.reserved823, 17);
    PutI16(b + 840, c.accessPointIndex);
    std::memcpy(b + 842, c.reserved842, 2);
    CopyBounded(b + 844, 5, c.countryCode);
    std::memcpy(b + 849, c.reserved849, 51);
    PutU8(b + 900, c.reserved900);
    CopyBounded(b + 901, 4, c.language);
    std::memcpy(b + 905, c.reserved905, 208);
    PutU8(b + 1113, c.showOutlook);
    std::memcpy(b + 1114, c.reserved1114, 2);
}

void DecodeAppConfig(const std::uint8_t bytes[kAppConfigSize], AppConfig* c) {
    const std::uint8_t* b = bytes;
    GetText(c->lastName, 21, b + 0);
    GetText(c->firstNames, 21, b + 21);
    GetText(c->userId, 21, b + 42);
    UnscramblePassword(b + 63, c->password);
    GetText(c->signature, 21, b + 74);
    GetText(c->email, 51, b + 95);
    GetText(c->mobileNumber, 17, b + 146);
    std::memcpy(c->reserved163, b + 163, 17);
    std::memcpy(c->reserved180, b + 180, 17);
    GetText(c->creationReply, 10, b + 197);
    std::memcpy(c->reserved207, b + 207, 401);
    c->credits = GetI32(b + 608);
    c->reserved612 = GetI32(b + 612);
    c->reserved616 = GetI32(b + 616);
    c->sentTotal = GetI16(b + 620);
    c->acceptedTotal = GetI16(b + 622);
    for (int i = 0; i < 10; ++i) {
        c->reserved624[i] = GetI16(b + 624 + 2 * i);
    }
    c->accountOption1 = GetI32(b + 644);
    c->accountOption2 = GetI32(b + 648);
    c->reserved652 = GetI32(b + 652);
    c->transport = GetI16(b + 656);
    GetText(c->gatewayHost, 40, b + 658);
    c->gatewayPort = GetI16(b + 698);
    GetText(c->gatewayHost2, 40, b + 700);
    c->gatewayPort2 = GetI16(b + 740);
    c->proxyMode = b[742];
    std::memcpy(c->reserved743, b + 743, 45);
    GetText(c->modemName, 30, b + 788);
    GetText(c->outsideLinePrefix, 5, b + 818);
    std::memcpy(c->reserved823, b + 823, 17);
    c->accessPointIndex = GetI16(b + 840);
    std::memcpy(c->reserved842, b + 842, 2);
    GetText(c->countryCode, 5, b + 844);
    std::memcpy(c->reserved849, b + 849, 51);
    c->reserved900 = b[900];
    GetText(c->language, 4, b + 901);
    std::memcpy(c->reserved905, b + 905, 208);
    c->showOutlook = b[1113];
    std::memcpy(c->reserved1114, b + 1114, 2);
}

}  // namespace ondapost::data
