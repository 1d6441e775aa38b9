// A pseudo-terminal for the tests: the connection gets the terminal side, the test plays the
// modem on the controlling side.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

#include "support/wait_until.h"

class PseudoTerminal {
  public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return modem_ >= 0 && port_ >= 0; }
    // The terminal side, given to DeviceConnection::Open.
    int port() const { return port_; }
    // The connection took the port and will close it.
    void HandOverPort() { owns_port_ = false; }

    // Sends octets as the modem would (all of them, or false).
    bool SendFromModem(std::string_view octets);
    // Collects what the connection wrote, until count octets came or the bound passed.
    std::string ReceiveAtModem(std::size_t count,
                               std::chrono::milliseconds bound = std::chrono::seconds(10));
    // The modem goes away: the terminal side sees a hang-up.
    void CloseModemSide();

  private:
    int modem_ = -1;
    int port_ = -1;
    bool owns_port_ = true;
};
