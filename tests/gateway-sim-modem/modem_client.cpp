/*
 * Acts as the serial client on the terminal end of a pseudo-terminal. Open sets the line raw at
 * 1200 baud. Send loops until every octet is written, and each read polls first, so none blocks
 * past its timeout. ReadThrough builds on Read one octet at a time, and ReadPending drains what
 * comes before a quiet gap. SetDtr rewrites the line speed, with B0 as a dropped DTR. Every method
 * works on fd_, which Close resets to -1.
 */
#include "modem_client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace gateway_sim::testing {
namespace {

// Poll timeout of Read in milliseconds: a reply that never comes makes Read return short instead
// of hanging.
constexpr int kStallMs = 10000;

}  // namespace

ModemClient::~ModemClient() {
    Close();
}

bool ModemClient::Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    termios line{};
    if (::tcgetattr(fd_, &line) != 0)
        return false;
    ::cfmakeraw(&line);
    ::cfsetispeed(&line, B1200);
    ::cfsetospeed(&line, B1200);
    return ::tcsetattr(fd_, TCSANOW, &line) == 0;
}

void ModemClient::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool ModemClient::Send(std::string_view octets) {
    while (!octets.empty()) {
        const ssize_t written = ::write(fd_, octets.data(), octets.size());
        // An interrupted write is retried; a zero or failed write ends Send with false and the
        // rest unsent.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        octets.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string ModemClient::Read(std::size_t count) {
    std::string received;
    while (received.size() < count) {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, kStallMs) != 1)
            break;
        char block[4096];
        // Never asks for more than is still missing, so octets past count stay queued for the next
        // read.
        const size_t want = std::min(sizeof block, count - received.size());
        const ssize_t got = ::read(fd_, block, want);
        if (got <= 0)
            break;
        received.append(block, static_cast<size_t>(got));
    }
    return received;
}

std::string ModemClient::ReadThrough(char stop) {
    std::string received;
    while (received.empty() || received.back() != stop) {
        const std::string octet = Read(1);
        if (octet.empty())
            break;
        received += octet;
    }
    return received;
}

std::string ModemClient::ReadPending(std::chrono::milliseconds quiet) {
    std::string received;
    while (true) {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(quiet.count())) != 1)
            return received;
        char block[4096];
        const ssize_t got = ::read(fd_, block, sizeof block);
        if (got <= 0)
            return received;
        received.append(block, static_cast<size_t>(got));
    }
}

std::size_t ModemClient::Available() const {
    int count = 0;
    if (::ioctl(fd_, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<std::size_t>(count);
}

bool ModemClient::SetDtr(bool up) {
    termios line{};
    if (::tcgetattr(fd_, &line) != 0)
        return false;
    const speed_t speed = up ? B1200 : B0;
    ::cfsetispeed(&line, speed);
    ::cfsetospeed(&line, speed);
    return ::tcsetattr(fd_, TCSANOW, &line) == 0;
}

}  // namespace gateway_sim::testing
