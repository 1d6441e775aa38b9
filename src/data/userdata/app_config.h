// The user's configuration record, saved in "_Ondapost.sms" after the file header.
//
// The struct mirrors the file layout byte for byte (the asserts below pin it), but it is read
// and written field by field; the password is in clear here and scrambled only in the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/transport_kind.h"

namespace ondapost::data {

struct AppConfig {
    char lastName[21];
    char firstNames[21];
    char userId[21];
    char password[11];  // clear text, at most 10 characters
    char signature[21];
    char email[51];
    char mobileNumber[17];
    char reserved163[17];  // carried unchanged
    char reserved180[17];  // carried unchanged
    char creationReply[10];
    std::uint8_t reserved207[401];
    std::int32_t credits;
    std::int32_t reserved612;
    std::int32_t reserved616;
    std::int16_t sentTotal;
    std::int16_t acceptedTotal;
    std::int16_t reserved624[10];
    std::int32_t accountOption1;
    std::int32_t accountOption2;
    std::int32_t reserved652;  // set to 0 when an account is activated from the settings
    std::int16_t transport;    // kTransportInternet, kTransportTeletel, 0 not chosen yet
    char gatewayHost[40];
    std::int16_t gatewayPort;
    char gatewayHost2[40];  // always written equal to gatewayHost
    std::int16_t gatewayPort2;
    std::uint8_t proxyMode;  // 1: the Internet transport runs over HTTP
    std::uint8_t reserved743[45];
    char modemName[30];
    char outsideLinePrefix[5];
    std::uint8_t reserved823[17];
    std::int16_t accessPointIndex;
    std::uint8_t reserved842[2];
    char countryCode[5];  // calling code without "+", "33" by default
    std::uint8_t reserved849[51];
    std::uint8_t reserved900;
    char language[4];  // decimal: "12" French, "9" English
    std::uint8_t reserved905[208];
    std::uint8_t showOutlook;
    std::uint8_t reserved1114[2];
};

inline constexpr std::size_t kAppConfigSize = 1116;
static_assert(sizeof(AppConfig) == kAppConfigSize);
static_assert(offsetof(AppConfig, firstNames) == 21);
static_assert(offsetof(AppConfig, userId) == 42);
static_assert(offsetof(AppConfig, password) == 63);
static_assert(offsetof(AppConfig, signature) == 74);
static_assert(offsetof(AppConfig, email) == 95);
static_assert(offsetof(AppConfig, mobileNumber) == 146);
static_assert(offsetof(AppConfig, reserved163) == 163);
static_assert(offsetof(AppConfig, reserved180) == 180);
static_assert(offsetof(AppConfig, creationReply) == 197);
static_assert(offsetof(AppConfig, reserved207) == 207);
static_assert(offsetof(AppConfig, credits) == 608);
static_assert(offsetof(AppConfig, sentTotal) == 620);
static_assert(offsetof(AppConfig, acceptedTotal) == 622);
static_assert(offsetof(AppConfig, reserved624) == 624);
static_assert(offsetof(AppConfig, accountOption1) == 644);
static_assert(offsetof(AppConfig, accountOption2) == 648);
static_assert(offsetof(AppConfig, reserved652) == 652);
static_assert(offsetof(AppConfig, transport) == 656);
static_assert(offsetof(AppConfig, gatewayHost) == 658);
static_assert(offsetof(AppConfig, gatewayPort) == 698);
static_assert(offsetof(AppConfig, gatewayHost2) == 700);
static_assert(offsetof(AppConfig, gatewayPort2) == 740);
static_assert(offsetof(AppConfig, proxyMode) == 742);
static_assert(offsetof(AppConfig, reserved743) == 743);
static_assert(offsetof(AppConfig, modemName) == 788);
static_assert(offsetof(AppConfig, outsideLinePrefix) == 818);
static_assert(offsetof(AppConfig, reserved823) == 823);
static_assert(offsetof(AppConfig, accessPointIndex) == 840);
static_assert(offsetof(AppConfig, countryCode) == 844);
static_assert(offsetof(AppConfig, reserved849) == 849);
static_assert(offsetof(AppConfig, reserved900) == 900);
static_assert(offsetof(AppConfig, language) == 901);
static_assert(offsetof(AppConfig, reserved905) == 905);
static_assert(offsetof(AppConfig, showOutlook) == 1113);
static_assert(offsetof(AppConfig, reserved1114) == 1114);

// The three fixed constants of the password scrambling.
inline constexpr std::uint8_t kPasswordLengthMask = 0x4B;  // below 0x80: byte 0 stays positive
inline constexpr std::uint8_t kPasswordCharOffset = 0x1D;
inline constexpr std::uint8_t kPasswordCharMask = 0x6C;
inline constexpr std::size_t kPasswordFieldSize = 11;
inline constexpr std::size_t kPasswordMaxLength = 10;

// Scrambles a clear password (at most 10 characters are kept) into the 11-byte file field;
// the filler after the characters is zero.
void ScramblePassword(const char* clear, std::uint8_t field[kPasswordFieldSize]);
// Recovers the clear password (NUL-terminated, 11 bytes) from the file field.
void UnscramblePassword(const std::uint8_t field[kPasswordFieldSize],
                        char clear[kPasswordFieldSize]);

// The record's 1116 file bytes, with the password scrambled.
void EncodeAppConfig(const AppConfig& config, std::uint8_t bytes[kAppConfigSize]);
// The record from its 1116 file bytes, with the password unscrambled.
void DecodeAppConfig(const std::uint8_t bytes[kAppConfigSize], AppConfig* config);

}  // namespace ondapost::data
