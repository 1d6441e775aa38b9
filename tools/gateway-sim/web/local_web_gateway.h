// The whole local gateway in one object, TCP and web sides over one core, for tests and
// programs that want it in-process:
//
//     gateway_sim::LocalWebGateway gateway;
//     ASSERT_TRUE(gateway.Start());
//     std::string site = gateway.web().root();  // "http://127.0.0.1:<port>"
//     gateway.web().ForceResult(gateway_sim::web_command::kLogin, 38);
//     gateway.state().Inbox("+33611223344");
#pragma once

#include <memory>
#include <string>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/tcp/tcp_server.h"
#include "gateway-sim/web/http_server.h"
#include "gateway-sim/web/web_commands.h"

namespace gateway_sim {

class LocalWebGateway {
  public:
    // A null clock is the system clock; the clock must outlive the gateway.
    explicit LocalWebGateway(GatewayOptions options = {}, TcpServerOptions tcp_options = {},
                             HttpServerOptions http_options = {}, const Clock* clock = nullptr)
        : state_(std::make_unique<Gateway>(std::move(options), clock)),
          tcp_(std::make_unique<TcpServer>(*state_, std::move(tcp_options))),
          web_(std::make_unique<HttpServer>(*state_, std::move(http_options))) {}

    // Listens on both ports (0: ephemeral ones).
    bool Start(uint16_t tcp_port = 0, uint16_t http_port = 0, std::string* error = nullptr) {
        return tcp_->Start(tcp_port, error) && web_->Start(http_port, error);
    }

    Gateway& state() { return *state_; }
    TcpServer& tcp() { return *tcp_; }
    HttpServer& web() { return *web_; }

  private:
    std::unique_ptr<Gateway> state_;
    std::unique_ptr<TcpServer> tcp_;  // the servers are declared last: they stop first
    std::unique_ptr<HttpServer> web_;
};

}  // namespace gateway_sim
