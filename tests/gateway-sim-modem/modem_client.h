// The client's end of the gateway's modem: the terminal side of its pseudo-terminal, opened
// and set up as the program opens a serial port, with the bytes written and read by hand.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

#include "support/wait_until.h"

namespace gateway_sim::testing {

class ModemClient {
  public:
    ModemClient() = default;
    ~ModemClient();
    ModemClient(const ModemClient&) = delete;
    ModemClient& operator=(const ModemClient&) = delete;

    // Opens the terminal raw at 1200 baud; false when it cannot.
    bool Open(const std::string& path);
    void Close();

    bool Send(std::string_view octets);
    // Reads exactly `count` octets (fewer only when 10 s pass without them: a failing test
    // does not hang).
    std::string Read(std::size_t count);
    // Reads up to and with the first `stop` octet.
    std::string ReadThrough(char stop);
    // What arrives within a short while (for "nothing more came").
    std::string ReadPending(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

    // Octets received and not read yet.
    std::size_t Available() const;

    // DTR through the terminal speed: B0 drops it, any other speed raises it.
    bool SetDtr(bool up);

  private:
    int fd_ = -1;
};

}  // namespace gateway_sim::testing
