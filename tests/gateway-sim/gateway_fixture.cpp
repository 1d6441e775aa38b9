/*
 * Helpers for the gateway tests. LoginBody builds the login body. Client is a blocking loopback
 * socket that writes raw bytes and reads one reply PDU, a 16-octet big-endian header and then its
 * body. GatewayTest pins the time zone to UTC and the time scale to 0.01, builds a LocalGateway on
 * an ephemeral port driven by the fixture's manual clock, and keeps plain pointers into it.
 */
#include "gateway_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim::testing {

std::string LoginBody(const std::string& user_id, const std::string& password) {
    // The fixed 33-octet prefix contains NULs, so the length must be given. The user id and
    // password follow it, each ending in a NUL.
    return std::string("ETUJFAOJBCL\0Kq4mR2x\0ZIROR130\0\x01\x00\x00\0", 33) + user_id +
           std::string(1, '\0') + password + std::string(1, '\0');
}

Client::Client(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect is recorded as a test failure, but the object is still built.
    EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

Client::~Client() {
    if (fd_ >= 0)
        close(fd_);
}

void Client::Write(const std::string& bytes) {
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE. A
    // failed ASSERT here only ends Write, not the test.
    ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

bool Client::ReadExact(size_t count, std::string& out) {
    out.clear();
    while (out.size() < count) {
        pollfd ready{fd_, POLLIN, 0};
        // The 5 s limit applies to each wait, so a reply that trickles in can take longer in
        // total.
        if (poll(&ready, 1, 5000) != 1)
            return false;
        char chunk[4096];
        // The read never asks for more than is still missing, so the octets of the next PDU stay
        // in the socket.
        const size_t want = std::min(sizeof chunk, count - out.size());
        const ssize_t got = recv(fd_, chunk, want, 0);
        if (got <= 0)
            return false;
        out.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

ReplyPdu Client::Read() {
    ReplyPdu reply;
    std::string header;
    if (!ReadExact(16, header)) {
        ADD_FAILURE() << "no reply header";
        return reply;
    }
    // Each octet is cast through uint8_t so a high byte is not sign-extended before the shift.
    auto field = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(header[at])) << 24 |
               static_cast<uint32_t>(static_cast<uint8_t>(header[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(header[at + 2])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(header[at + 3]));
    };
    reply.length = field(0);
    reply.command_id = field(4);
    reply.status = field(8);
    reply.sequence = field(12);
    // The body is read only for lengths from 16 to 65535. Outside that range, for example 8 or
    // 0xFFFFFFF0, the header alone comes back without a failure.
    if (reply.length >= 16 && reply.length < 65536 && !ReadExact(reply.length - 16, reply.body)) {
        ADD_FAILURE() << "short reply body";
    }
    return reply;
}

GatewayTest::GatewayTest() : clock_(std::chrono::system_clock::from_time_t(kStart)) {
    setenv("TZ", "UTC0", 1);
    tzset();
    SetTimeScale(0.01);
}

GatewayTest::~GatewayTest() {
    // The gateway is destroyed while the 0.01 scale is still set.
    local_.reset();
    SetTimeScale(0);
}

void GatewayTest::StartGateway(GatewayOptions options, TcpServerOptions server_options) {
    // Any earlier gateway is destroyed before the new one is built.
    local_.reset();
    local_ = std::make_unique<LocalGateway>(std::move(options), std::move(server_options), &clock_);
    // These pointers are valid only until the next StartGateway or the destructor.
    gateway_ = &local_->state();
    server_ = &local_->tcp();
    std::string error;
    // Port 0 lets the system choose the port; server_->port() then reports it.
    ASSERT_TRUE(local_->Start(0, &error)) << error;
    ASSERT_NE(server_->port(), 0);
}

std::unique_ptr<Client> GatewayTest::LoggedInDemo() {
    auto client = Connect();
    const ReplyPdu reply = client->Exchange(Pdu(0x00000009, 1, LoginBody("demo", "demo")));
    EXPECT_EQ(reply.status, 0u);
    return client;
}

void GatewayTest::Advance(std::chrono::milliseconds nominal) {
    // The nominal duration is scaled exactly as the gateway scales its own waits.
    clock_.Advance(ScaledWait(nominal));
}

}  // namespace gateway_sim::testing
