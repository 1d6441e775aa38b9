/*
 * Opens a pseudo-terminal pair and keeps both descriptors, each -1 until its step succeeds, so
 * ok() reveals any failed step. The test writes and reads on the controlling side through
 * SendFromModem and ReceiveAtModem. The destructor closes the terminal side only if HandOverPort
 * was never called.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

PseudoTerminal::PseudoTerminal() {
    modem_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // An early return leaves port_ at -1. modem_ may stay open, and the destructor closes it.
    if (modem_ < 0 || ::grantpt(modem_) != 0 || ::unlockpt(modem_) != 0)
        return;
    char name[128] = {};
    if (::ptsname_r(modem_, name, sizeof name) != 0)
        return;
    port_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
    if (owns_port_ && port_ >= 0)
        ::close(port_);
    CloseModemSide();
}

void PseudoTerminal::CloseModemSide() {
    if (modem_ >= 0)
        ::close(modem_);
    // Reset so that a later call, such as the destructor's after an explicit hang-up, closes
    // nothing twice.
    modem_ = -1;
}

bool PseudoTerminal::SendFromModem(std::string_view octets) {
    std::size_t done = 0;
    while (done < octets.size()) {
        const ssize_t written = ::write(modem_, octets.data() + done, octets.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        // A zero or failed write fails the send, while partial writes resume at done.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string PseudoTerminal::ReceiveAtModem(std::size_t count, std::chrono::milliseconds bound) {
    std::string received;
    const auto end = std::chrono::steady_clock::now() + bound;
    while (received.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd watch{modem_, POLLIN, 0};
        // A timeout or poll error loops back to recheck the deadline.
        if (::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char block[4096];
        const ssize_t got = ::read(modem_, block, sizeof block);
        // End of file or a read error stops collecting, so fewer than count octets can come back.
        // One read may also bring more than count, and all of it is kept.
        if (got <= 0)
            break;
        received.append(block, static_cast<std::size_t>(got));
    }
    return received;
}
