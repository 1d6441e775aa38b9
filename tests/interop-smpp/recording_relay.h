// A relay between an SMPP client and an SMSC on 127.0.0.1 that keeps every PDU each side
// sent, in the order they passed, so that independent readers (tshark, libsmpp34) can read
// them afterwards. One client connection; the relay passes octets on unchanged.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace interop_smpp {

// One PDU as it passed the relay: its whole octets, starting at command_length, and whether the
// client (true) or the SMSC (false) sent it.
struct RelayedPdu {
    bool fromClient = false;
    std::vector<std::uint8_t> octets;
};

class RecordingRelay {
  public:
    // Listens on port 0 of the loopback, so the kernel picks a free port, which getsockname then
    // reads back. If any step fails, the constructor returns early: port_ stays 0 when the
    // listener fails, and no thread starts.
    explicit RecordingRelay(std::uint16_t smscPort) : smscPort_(smscPort) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        // Writing to this pipe is how the destructor wakes the thread out of poll, including while
        // it still waits for a client.
        if (pipe(stopPipe_) != 0)
            return;
        thread_ = std::thread([this] { Run(); });
    }

    // The one byte written makes the stop pipe readable, so Run leaves its poll and join can
    // return. Run closes the client and SMSC sockets itself; only the listener and the pipe are
    // closed here.
    ~RecordingRelay() {
        if (thread_.joinable()) {
            [[maybe_unused]] ssize_t written = write(stopPipe_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listener_, stopPipe_[0], stopPipe_[1]}) {
            if (fd >= 0)
                close(fd);
        }
    }

    RecordingRelay(const RecordingRelay&) = delete;
    RecordingRelay& operator=(const RecordingRelay&) = delete;

    // The port the client connects to; 0 when the relay could not listen.
    std::uint16_t port() const { return port_; }
    // True once both sides of the relayed connection have closed.
    bool finished() const { return finished_; }

    // Returns a copy taken under the lock, since the relay thread may still be appending through
    // Gather.
    std::vector<RelayedPdu> Pdus() {
        std::lock_guard lock(mutex_);
        return pdus_;
    }

  private:
    static sockaddr_in Loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Cuts the octets gathered from one side into whole PDUs by their command_length.
    void Gather(std::vector<std::uint8_t>* pending, bool fromClient) {
        // 16 octets is the SMPP header; command_length is its first four octets, big-endian.
        // Example: with 30 octets pending that begin 00 00 00 15, one PDU of 21 octets is cut off
        // and 9 octets wait for more.
        while (pending->size() >= 16) {
            const std::uint32_t length = static_cast<std::uint32_t>((*pending)[0]) << 24 |
                                         static_cast<std::uint32_t>((*pending)[1]) << 16 |
                                         static_cast<std::uint32_t>((*pending)[2]) << 8 |
                                         (*pending)[3];
            // A length below 16 is left pending and never erased, so nothing more is recorded from
            // that side, while forwarding goes on.
            if (length < 16 || pending->size() < length)
                return;
            std::lock_guard lock(mutex_);
            pdus_.push_back({fromClient, std::vector<std::uint8_t>(pending->begin(),
                                                                   pending->begin() + length)});
            pending->erase(pending->begin(), pending->begin() + length);
        }
    }

    void Run() {
        // A stop before any client connects ends the thread without setting finished_.
        pollfd waitAccept[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(waitAccept, 2, -1) <= 0 || waitAccept[1].revents != 0)
            return;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int smsc = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(smscPort_);
        // Sets finished_ even when the SMSC cannot be reached, so a test waiting on finished()
        // does not hang.
        if (client < 0 || smsc < 0 ||
            connect(smsc, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            for (int fd : {client, smsc}) {
                if (fd >= 0)
                    close(fd);
            }
            finished_ = true;
            return;
        }
        std::vector<std::uint8_t> fromClient;
        std::vector<std::uint8_t> fromSmsc;
        bool clientOpen = true;
        bool smscOpen = true;
        // One 64 KiB buffer on the relay thread's stack, reused for both directions.
        std::uint8_t chunk[65536];
        while (clientOpen || smscOpen) {
            // poll ignores entries with a negative fd, so a closed side is no longer watched while
            // the other drains.
            pollfd fds[3] = {{clientOpen ? client : -1, POLLIN, 0},
                             {smscOpen ? smsc : -1, POLLIN, 0},
                             {stopPipe_[0], POLLIN, 0}};
            if (poll(fds, 3, -1) < 0 || fds[2].revents != 0)
                break;
            for (int side = 0; side < 2; ++side) {
                if (fds[side].revents == 0)
                    continue;
                const int from = side == 0 ? client : smsc;
                const int to = side == 0 ? smsc : client;
                const ssize_t got = recv(from, chunk, sizeof chunk, 0);
                // End of stream or an error on one side becomes a half-close toward the other, so
                // that peer sees the end while the reverse direction keeps flowing.
                if (got <= 0) {
                    (side == 0 ? clientOpen : smscOpen) = false;
                    shutdown(to, SHUT_WR);
                    continue;
                }
                std::vector<std::uint8_t>& pending = side == 0 ? fromClient : fromSmsc;
                pending.insert(pending.end(), chunk, chunk + got);
                Gather(&pending, side == 0);
                ssize_t sent = 0;
                // send may take fewer octets than asked, so this loops until the chunk is gone.
                // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, and a failed send drops
                // the rest of the chunk.
                while (sent < got) {
                    const ssize_t now =
                        send(to, chunk + sent, static_cast<std::size_t>(got - sent), MSG_NOSIGNAL);
                    if (now <= 0)
                        break;
                    sent += now;
                }
            }
        }
        close(client);
        close(smsc);
        finished_ = true;
    }

    std::uint16_t smscPort_ = 0;
    std::uint16_t port_ = 0;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
    // Atomic because the test thread reads finished() while the relay thread sets it.
    std::atomic<bool> finished_{false};
    std::mutex mutex_;
    std::vector<RelayedPdu> pdus_;
};

}  // namespace interop_smpp
