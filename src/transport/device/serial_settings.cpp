/*
 * Converts between termios state and SerialSettings. Lookup helpers map baud rates to speed
 * constants, character sizes to size flags and parity to control-flag bits, each in both
 * directions. ReadSerialSettings decodes a port's current state; SerialSettingsSupported checks
 * that each setting has a mapping without touching a port; ApplySerialSettings puts the port in
 * raw mode with the given settings. The public functions report failure as an errno value and 0 as
 * success.
 */
#include "transport/device/serial_settings.h"

#include <termios.h>

#include <cerrno>
#include <iterator>

namespace ondapost::transport {

namespace {

struct SpeedCode {
    int baud_rate;
    speed_t code;
};

// One table serves both directions; a rate not listed here cannot be applied.
constexpr SpeedCode kSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},         {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},         {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},       {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},   {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000},
};

bool SpeedCodeOf(int baud_rate, speed_t* code) {
    for (const SpeedCode& entry : kSpeeds) {
        if (entry.baud_rate == baud_rate) {
            *code = entry.code;
            return true;
        }
    }
    return false;
}

int BaudRateOf(speed_t code) {
    for (const SpeedCode& entry : kSpeeds) {
        if (entry.code == code)
            return entry.baud_rate;
    }
    // A speed constant outside the table is read back as a rate of 0.
    return 0;
}

bool SizeFlagOf(int data_bits, tcflag_t* flag) {
    switch (data_bits) {
        case 5:
            *flag = CS5;
            return true;
        case 6:
            *flag = CS6;
            return true;
        case 7:
            *flag = CS7;
            return true;
        case 8:
            *flag = CS8;
            return true;
        default:
            return false;
    }
}

int DataBitsOf(tcflag_t cflag) {
    switch (cflag & CSIZE) {
        case CS5:
            return 5;
        case CS6:
            return 6;
        case CS7:
            return 7;
        // CS8 is the only value of the CSIZE field left, so the default is 8.
        default:
            return 8;
    }
}

Parity ParityOf(tcflag_t cflag) {
    if ((cflag & PARENB) == 0)
        return Parity::None;
    const bool odd = (cflag & PARODD) != 0;
    // CMSPAR selects stick parity: with PARODD the bit is mark, without it space, matching
    // ParityFlagsOf.
    if ((cflag & CMSPAR) != 0)
        return odd ? Parity::Mark : Parity::Space;
    return odd ? Parity::Odd : Parity::Even;
}

bool ParityFlagsOf(bool enabled, Parity parity, tcflag_t* flags) {
    // Parity switched off and Parity::None both yield no flags, so enabled with None is accepted.
    if (!enabled || parity == Parity::None) {
        *flags = 0;
        return true;
    }
    switch (parity) {
        case Parity::Odd:
            *flags = PARENB | PARODD;
            return true;
        case Parity::Even:
            *flags = PARENB;
            return true;
        case Parity::Mark:
            *flags = PARENB | CMSPAR | PARODD;
            return true;
        case Parity::Space:
            *flags = PARENB | CMSPAR;
            return true;
        // A Parity value outside the enumeration is refused here.
        default:
            return false;
    }
}

}  // namespace

int ReadSerialSettings(int fd, SerialSettings* settings) {
    termios state{};
    if (tcgetattr(fd, &state) != 0)
        return errno;
    settings->baud_rate = BaudRateOf(cfgetospeed(&state));
    settings->parity_enabled = (state.c_cflag & PARENB) != 0;
    settings->parity = ParityOf(state.c_cflag);
    settings->data_bits = DataBitsOf(state.c_cflag);
    if ((state.c_cflag & CSTOPB) == 0) {
        settings->stop_bits = StopBits::One;
    } else {
        // termios has one stop-bit flag; with 5-bit characters it is read as one and a half,
        // otherwise as two.
        settings->stop_bits = settings->data_bits == 5 ? StopBits::OneAndHalf : StopBits::Two;
    }
    return 0;
}

bool SerialSettingsSupported(const SerialSettings& settings) {
    speed_t speed{};
    tcflag_t size_flag{};
    tcflag_t parity_flags{};
    // Stop bits need no check: every StopBits value ends up as CSTOPB set or clear.
    return SpeedCodeOf(settings.baud_rate, &speed) && SizeFlagOf(settings.data_bits, &size_flag) &&
           ParityFlagsOf(settings.parity_enabled, settings.parity, &parity_flags);
}

int ApplySerialSettings(int fd, const SerialSettings& settings) {
    speed_t speed{};
    tcflag_t size_flag{};
    tcflag_t parity_flags{};
    // Every setting is checked before the port is read, so an unsupported one returns EINVAL and
    // leaves the port unchanged.
    if (!SpeedCodeOf(settings.baud_rate, &speed) || !SizeFlagOf(settings.data_bits, &size_flag) ||
        !ParityFlagsOf(settings.parity_enabled, settings.parity, &parity_flags)) {
        return EINVAL;
    }
    termios state{};
    if (tcgetattr(fd, &state) != 0)
        return errno;
    // cfmakeraw sets its own character size and parity; the lines after it clear those fields and
    // put in the chosen ones.
    cfmakeraw(&state);
    // Parity is generated and stripped by the port; a faulty octet is still delivered as it
    // came and counted as a line error, as the link expects.
    state.c_iflag &= ~static_cast<tcflag_t>(INPCK | ISTRIP | IGNPAR | PARMRK | IXON | IXOFF);
    // All size, parity and stop-bit bits are cleared first so nothing from the previous settings
    // remains.
    state.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    // CLOCAL and hardware flow control stay as the modem layer left them: without CLOCAL a
    // lost carrier hangs the line up, which ends the read side at once.
    state.c_cflag |= size_flag | parity_flags | CREAD;
    // OneAndHalf and Two both set CSTOPB; the terminal decides which it means from the character
    // size.
    if (settings.stop_bits != StopBits::One)
        state.c_cflag |= CSTOPB;
    // Reads return what is there; the read thread waits with poll().
    state.c_cc[VMIN] = 0;
    state.c_cc[VTIME] = 0;
    // Input and output run at the same speed.
    if (cfsetispeed(&state, speed) != 0 || cfsetospeed(&state, speed) != 0)
        return errno;
    // TCSANOW applies the change at once, without waiting for pending output to drain.
    if (tcsetattr(fd, TCSANOW, &state) != 0)
        return errno;
    return 0;
}

}  // namespace ondapost::transport
