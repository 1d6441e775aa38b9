// Many idle or slow clients on both sides of the local gateway: a well-behaved client is still
// answered, and sessions that send no whole request in time are closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gateway-sim/tcp/tcp_server.h"
#include "platform/waits.h"
#include "web_fixture.h"

using namespace ondapost::platform;

namespace gateway_sim::testing {
namespace {

using namespace std::chrono_literals;

int ConnectTo(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Open connections that the test closes when it ends.
class Crowd {
  public:
    // Connects all at once, without waiting for each in turn: a burst beyond a listener's
    // backlog is let in as the server accepts.
    Crowd(uint16_t port, size_t count) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::vector<pollfd> pending;
        for (size_t i = 0; i < count; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
                errno == EINPROGRESS) {
                pending.push_back({fd, POLLOUT, 0});
            } else {
                close(fd);
            }
        }
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!pending.empty() && std::chrono::steady_clock::now() < end) {
            poll(pending.data(), pending.size(), 100);
            for (size_t i = pending.size(); i-- > 0;) {
                if (pending[i].revents == 0)
                    continue;
                int error = 0;
                socklen_t length = sizeof error;
                getsockopt(pending[i].fd, SOL_SOCKET, SO_ERROR, &error, &length);
                if (error == 0)
                    fds_.push_back(pending[i].fd);
                else
                    close(pending[i].fd);
                pending.erase(pending.begin() + static_cast<long>(i));
            }
        }
        for (const pollfd& entry : pending)
            close(entry.fd);
    }
    ~Crowd() {
        stop_ = true;
        if (dripper_.joinable())
            dripper_.join();
        for (int fd : fds_)
            close(fd);
    }
    size_t size() const { return fds_.size(); }
    // Sends `text` to the first `count` connections one octet at a time, round after round,
    // never finishing.
    void Drip(size_t count, const std::string& text) {
        dripper_ = std::thread([this, count, text] {
            for (size_t at = 0; !stop_; at = (at + 1) % text.size()) {
                for (size_t i = 0; i < count && i < fds_.size(); ++i)
                    send(fds_[i], &text[at], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(20ms);
            }
        });
    }

  private:
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::thread dripper_;
};

// True when the gateway closes `fd` within `bound`; `trickle` octets are sent one between
// looks.
bool ClosedByGateway(int fd, std::chrono::milliseconds bound, const std::string& trickle) {
    const auto end = std::chrono::steady_clock::now() + bound;
    for (size_t at = 0; std::chrono::steady_clock::now() < end; ++at) {
        if (at < trickle.size())
            send(fd, &trickle[at], 1, MSG_NOSIGNAL);
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 50) > 0) {
            char octet;
            return recv(fd, &octet, 1, 0) <= 0;
        }
    }
    return false;
}

class CrowdTest : public WebGatewayTest {};

TEST_F(CrowdTest, IdleAndSlowClientsDoNotStarveAWellBehavedOne) {
    // More silent TCP sessions than the connection limit.
    Crowd silentSessions(local_->tcp().port(), kMaxConnections + 22);
    // A hundred web clients: half drip a request header that never ends, half say nothing.
    Crowd slowClients(web().port(), 100);
    slowClients.Drip(50, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: aaaaaaaaaaaaaaaaaaaaaaa");
    ASSERT_EQ(silentSessions.size(), kMaxConnections + 22);
    ASSERT_EQ(slowClients.size(), 100u);
    std::this_thread::sleep_for(100ms);  // the crowd is in place

    EXPECT_EQ(TcpLogin(local_->tcp().port(), "demo", "demo").status, 0u);
    EXPECT_EQ(Get("/").status, 200);
    EXPECT_EQ(Script("RandomArg=q7Rt2Lm9x").Element("SMSRESULT"), "6");
}

// A session that sends no whole request within the scaled idle time is closed, whether it
// stays silent or trickles its octets in.
TEST_F(CrowdTest, TcpSessionsWithoutAWholeRequestAreClosed) {
    const auto bound = ScaledWait(kSessionIdleTime) * 5;
    // A logout header announcing a 1,000-octet request: sound, but never whole in time.
    const std::string slow =
        std::string("\0\0\x03\xE8\0\0\0\x06\0\0\0\0\0\0\0\x01", 16) + std::string(984, 'x');
    for (const std::string& trickle : {std::string(), slow}) {
        const int fd = ConnectTo(local_->tcp().port());
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(ClosedByGateway(fd, bound, trickle))
            << (trickle.empty() ? "silent" : "trickling");
        close(fd);
    }
}

}  // namespace
}  // namespace gateway_sim::testing
