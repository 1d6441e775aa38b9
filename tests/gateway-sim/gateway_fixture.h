// A gateway started in-process on an ephemeral port, its clock under the test's control, and
// a raw-socket client that writes request bytes and reads one reply PDU.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/local_gateway.h"
#include "support/wire.h"

namespace gateway_sim::testing {

// Request bodies are written out by hand with the short spellings.
using pdu_text::Be16;
using pdu_text::Be32;
using pdu_text::C;
using pdu_text::O;
using pdu_text::Pdu;
using pdu_text::Put;
using pdu_text::Tlv;

struct ReplyPdu {
    uint32_t length = 0;
    uint32_t command_id = 0;
    uint32_t status = 0;
    uint32_t sequence = 0;
    std::string body;
};

class Client {
  public:
    explicit Client(uint16_t port);
    ~Client();
    void Write(const std::string& bytes);
    // Reads exactly `count` octets; false on end of stream, reset or a 5 s stall.
    bool ReadExact(size_t count, std::string& out);
    // Reads one reply PDU; fails the test when none arrives.
    ReplyPdu Read();
    ReplyPdu Exchange(const std::string& request) {
        Write(request);
        return Read();
    }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// The login body for the company and these user identifiers, program "ZIROR130".
std::string LoginBody(const std::string& user_id, const std::string& password);

class GatewayTest : public ::testing::Test {
  protected:
    // 2023-11-14 22:13:20 UTC; the tests run in UTC.
    static constexpr std::time_t kStart = 1700000000;

    GatewayTest();
    ~GatewayTest() override;

    void StartGateway(GatewayOptions options = {}, TcpServerOptions server_options = {});
    std::unique_ptr<Client> Connect() { return std::make_unique<Client>(server_->port()); }
    // A connection logged in as the demo account.
    std::unique_ptr<Client> LoggedInDemo();
    // Moves the gateway's clock on by a nominal duration, scaled as the gateway scales it.
    void Advance(std::chrono::milliseconds nominal);

    ManualClock clock_;
    std::unique_ptr<LocalGateway> local_;
    Gateway* gateway_ = nullptr;
    TcpServer* server_ = nullptr;
};

}  // namespace gateway_sim::testing
