// The program's TCP login as it leaves on the socket, read by a listening socket that answers
// one hand-written bind reply: the bind's fields and the two user strings, nothing after them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

#include "support/wire.h"
#include "transport/gateway/gateway_client.h"

using namespace ondapost::transport;

namespace {

// Loops because recv may hand back fewer octets than asked. It gives false as soon as the peer
// closes (0) or an error occurs (-1), and octets already read stay in place.
bool ReadExactly(int fd, unsigned char* into, std::size_t count) {
    while (count > 0) {
        const ssize_t read = ::recv(fd, into, count, 0);
        if (read <= 0)
            return false;
        into += read;
        count -= static_cast<std::size_t>(read);
    }
    return true;
}

// Accepts one connection, keeps the first request PDU whole and answers `reply` to it.
class OneRequestServer {
  public:
    // Binds to port 0 on loopback and reads back the port the system chose. On any failure port_
    // stays 0 and no thread starts, which the test checks through port().
    explicit OneRequestServer(Bytes reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting the listener down first lets a Serve still waiting in accept4 return, so the join
    // can end even when no client ever connected.
    ~OneRequestServer() {
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    // Read once the client has its reply.
    const Bytes& request() const { return request_; }

  private:
    // Serves a single connection only; whatever happens with the request, it then waits for the
    // client to close before closing its side.
    void Serve() {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        unsigned char header[16];
        if (ReadExactly(fd, header, sizeof header)) {
            // The first four header octets are the PDU's total length, big-endian. For the test's
            // login, 61 leaves 45 octets still to read after the header.
            const std::uint32_t length = static_cast<std::uint32_t>(header[0]) << 24 |
                                         static_cast<std::uint32_t>(header[1]) << 16 |
                                         static_cast<std::uint32_t>(header[2]) << 8 | header[3];
            Bytes whole(header, header + sizeof header);
            // A length under 16 or from 4096 up is refused; then request_ stays empty and no reply
            // is sent.
            if (length >= 16 && length < 4096) {
                whole.resize(length);
                if (ReadExactly(fd, whole.data() + 16, length - 16)) {
                    // request_ is set before the reply leaves, so once the client holds its reply
                    // the whole PDU is there to compare.
                    request_ = whole;
                    (void)!::send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                }
            }
        }
        // Holds the connection until the client closes it.
        unsigned char rest;
        while (::recv(fd, &rest, 1, 0) > 0) {
        }
        ::close(fd);
    }

    Bytes reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    Bytes request_;
};

TEST(TcpLoginWire, TheBindCarriesTheUserStringsAndNothingAfterThem) {
    // The reply carries one string whose CR= value the client reports as its credits, 42 here.
    OneRequestServer server(Wire().str("ORVEL CR=42").pdu(0x80000009, 0, 1));
    ASSERT_NE(server.port(), 0);
    GatewayClient client;
    bool proxy = false;
    ASSERT_EQ(client.ConnectInternet("127.0.0.1", server.port(), &proxy), 1);
    AccountIdentity identity;
    identity.userId = "demo";
    identity.userPassword = "secret";
    identity.masterFileVersion = 7;  // the TCP login has no field for it
    int credits = 0;
    ASSERT_EQ(client.Login(identity, &credits), 1);
    EXPECT_EQ(credits, 42);

    // The request is compared octet for octet, so any field after the password would lengthen it
    // and fail the test. In the length sum each string counts one octet more than its characters,
    // so the empty one still adds 1.
    const Bytes expected = Wire()
                               .u32(61)  // 16 + 12 + 8 + 9 + 3 + 1 + 5 + 7
                               .u32(0x00000009)
                               .u32(0)
                               .u32(1)
                               .str("ETUJFAOJBCL")
                               .str("Kq4mR2x")
                               .str("ZIROR130")
                               .u8(1)
                               .u8(0)
                               .u8(0)
                               .str("")
                               .str("demo")
                               .str("secret")
                               .body();
    EXPECT_EQ(server.request(), expected);
    client.Disconnect();
}

}  // namespace
