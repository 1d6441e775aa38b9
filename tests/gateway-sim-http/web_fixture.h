// The local gateway's TCP and web sides started in-process on ephemeral ports, its clock
// under the test's control, an HTTP client for hand-written queries, and the answers read
// with the client's own tag-tree reader.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "gateway-sim/core/clock.h"
#include "gateway-sim/web/local_web_gateway.h"

namespace gateway_sim::testing {

// One answer of the web side: the HTTP status, the body, and its elements as the client's
// reader finds them.
struct WebReply {
    int status = 0;
    std::string body;
    // The value of HTML/BODY/<name>, or nothing when the reader finds no such element.
    std::optional<std::string> Element(const std::string& name) const;
};

// A raw TCP login of the company "ETUJFAOJBCL" with these user identifiers and the program
// "ZIROR130": the reply's command_status and body.
struct TcpLoginReply {
    uint32_t status = 0xFFFFFFFF;
    std::string body;
};
TcpLoginReply TcpLogin(uint16_t port, const std::string& user_id, const std::string& password);

class WebGatewayTest : public ::testing::Test {
  protected:
    // 2023-11-14 22:13:20 UTC; the tests run in UTC.
    static constexpr std::time_t kStart = 1700000000;

    WebGatewayTest();
    ~WebGatewayTest() override;

    void SetUp() override { StartGateway(); }
    void StartGateway(HttpServerOptions http_options = {});

    // GET of a path with its query, sent exactly as written.
    WebReply Get(const std::string& path_and_query);
    // GET of the command script with this query (the part after "?").
    WebReply Script(const std::string& query) { return Get("/cgi-bin/sendsms.cgi?" + query); }
    // The SESSIONID of a successful web login.
    std::string WebLogin(const std::string& user_id, const std::string& password);
    void Advance(std::chrono::milliseconds nominal);

    Gateway& state() { return local_->state(); }
    HttpServer& web() { return local_->web(); }

    ManualClock clock_;
    std::unique_ptr<LocalWebGateway> local_;
};

}  // namespace gateway_sim::testing
