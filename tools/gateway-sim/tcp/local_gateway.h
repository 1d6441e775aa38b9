// A whole local gateway in one object, for tests and programs that want one in-process:
//
//     gateway_sim::LocalGateway gateway;
//     ASSERT_TRUE(gateway.Start());
//     SMS_ConnectGateway(&connection, "127.0.0.1", 0, gateway.port());
//     gateway.tcp().StaySilent(gateway_sim::command::kSend);
//     gateway.state().Inbox("+33611223344");
#pragma once

#include <memory>
#include <string>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/tcp_server.h"

namespace gateway_sim {

class LocalGateway {
  public:
    // A null clock is the system clock; the clock must outlive the gateway.
    explicit LocalGateway(GatewayOptions options = {}, TcpServerOptions tcp_options = {},
                          const Clock* clock = nullptr)
        : state_(std::make_unique<Gateway>(std::move(options), clock)),
          tcp_(std::make_unique<TcpServer>(*state_, std::move(tcp_options))) {}

    // Listens on the port (0: an ephemeral one).
    bool Start(uint16_t port = 0, std::string* error = nullptr) { return tcp_->Start(port, error); }
    uint16_t port() const { return tcp_->port(); }

    Gateway& state() { return *state_; }
    TcpServer& tcp() { return *tcp_; }

  private:
    std::unique_ptr<Gateway> state_;
    std::unique_ptr<TcpServer> tcp_;  // declared last: stops first
};

}  // namespace gateway_sim
