// Line settings of a serial port: speed, character size, parity and stop bits.
//
// The numeric values of Parity and StopBits are the ones the program's traces print, so a
// trace reads the same whichever port it came from.
#pragma once

namespace ondapost::transport {

enum class Parity : int { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
enum class StopBits : int { One = 0, OneAndHalf = 1, Two = 2 };

struct SerialSettings {
    int baud_rate = 0;
    bool parity_enabled = false;
    Parity parity = Parity::None;
    int data_bits = 8;
    StopBits stop_bits = StopBits::One;

    bool operator==(const SerialSettings&) const = default;
};

// Reads the port's current settings. Returns 0, or the errno of the failing call (ENOTTY when
// the descriptor is no terminal).
int ReadSerialSettings(int fd, SerialSettings* settings);

// Puts the port in raw mode (no echo, no line editing, no translation, no flow control by
// characters) with the given settings; parity errors are left for the line-error watch rather
// than replacing octets. Returns 0, or the errno of the failing call (EINVAL for a speed, a
// character size or a parity the system cannot set).
int ApplySerialSettings(int fd, const SerialSettings& settings);

// Whether the settings name a speed, character size and parity a terminal can be given.
bool SerialSettingsSupported(const SerialSettings& settings);

}  // namespace ondapost::transport
