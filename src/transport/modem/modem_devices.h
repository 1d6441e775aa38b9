// The modems the telephony layer knows.
//
// A modem is a named serial device. Installed modems are listed in the registry store under
// HKEY_LOCAL_MACHINE, key "Software\ORVEL\Modems": one value per modem, the value's name being
// the modem's name and its text the device path (for example "/dev/ttyS0", or the terminal
// side of a pseudo-terminal for the local gateway's modem, which registers itself there).
// USB modems the system has attached (/dev/ttyACM*, /dev/ttyUSB*) are added under their
// device name when no registered modem uses the same device.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ondapost::transport {

inline constexpr const char kModemsKey[] = "Software\\ORVEL\\Modems";

struct ModemDevice {
    std::string name;  // shown in the settings and matched by Dial
    std::string path;  // the character device opened for a call
};

// The usable modems among the first `limit` candidates (registered ones first, in name order,
// then the detected ones): a modem is usable when it has a name and its path is a character
// device. Candidates that are not usable still count towards the limit.
std::vector<ModemDevice> FindModemDevices(std::size_t limit);

}  // namespace ondapost::transport
