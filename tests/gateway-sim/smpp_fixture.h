// The standard-provider side started in-process on an ephemeral port, its dates from a manual
// clock, and the client side of each exchange written by hand from the SMPP 3.4 tables.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <memory>
#include <string>

#include "gateway-sim/smpp/smpp_server.h"
#include "gateway_fixture.h"
#include "platform/waits.h"

namespace gateway_sim::testing {

// Command ids as the tables give them.
inline constexpr uint32_t kBindReceiver = 0x00000001;
inline constexpr uint32_t kBindTransmitter = 0x00000002;
inline constexpr uint32_t kQuerySm = 0x00000003;
inline constexpr uint32_t kSubmitSm = 0x00000004;
inline constexpr uint32_t kDeliverSm = 0x00000005;
inline constexpr uint32_t kUnbind = 0x00000006;
inline constexpr uint32_t kBindTransceiver = 0x00000009;
inline constexpr uint32_t kEnquireLink = 0x00000015;
inline constexpr uint32_t kGenericNack = 0x80000000;
inline constexpr uint32_t kResp = 0x80000000;

// bind_*: system_id, password, system_type, interface_version 0x34, addr_ton, addr_npi,
// address_range.
inline std::string BindBody(const std::string& system_id, const std::string& password) {
    return C(system_id) + C(password) + C("") + O({0x34, 0, 0}) + C("");
}

// submit_sm from +33600000001 to +33611223344 (TON 1, NPI 1).
inline std::string SubmitBody(uint8_t esm_class, uint8_t registered_delivery, uint8_t data_coding,
                              const std::string& short_message, const std::string& tlvs = "") {
    return C("") + O({1, 1}) + C("33600000001") + O({1, 1}) + C("33611223344") +
           O({esm_class, 0, 0}) + C("") + C("") +
           O({registered_delivery, 0, data_coding, 0, static_cast<uint8_t>(short_message.size())}) +
           short_message + tlvs;
}

// The message id of a submit_sm_resp body: a C-octet string.
inline std::string MessageIdOf(const ReplyPdu& reply) {
    EXPECT_FALSE(reply.body.empty());
    EXPECT_EQ(reply.body.back(), '\0');
    return reply.body.substr(0, reply.body.size() - 1);
}

// A receipt as this SMSC writes it: deliver_sm from the handset back to the sender, esm_class
// 0x04, data_coding 0, the receipt text, then receipted_message_id, network_error_code on a
// failure, message_state.
inline std::string ReceiptBody(const std::string& id, const std::string& stat,
                               const std::string& err, const std::string& text, uint8_t state) {
    const std::string receipt = "id:" + id +
                                " sub:001 dlvrd:" + (stat == "DELIVRD" ? "001" : "000") +
                                " submit date:2311142213 done date:2311142213 stat:" + stat +
                                " err:" + err + " text:" + text;
    std::string tlvs = Tlv(0x001E, C(id));
    if (stat != "DELIVRD") {
        const int code = std::stoi(err);
        tlvs += Tlv(0x0423, O({3, 0, static_cast<uint8_t>(code)}));
    }
    tlvs += Tlv(0x0427, O({state}));
    return C("") + O({1, 1}) + C("33611223344") + O({1, 1}) + C("33600000001") + O({0x04, 0, 0}) +
           C("") + C("") + O({0, 0, 0, 0, static_cast<uint8_t>(receipt.size())}) + receipt + tlvs;
}

class SmppProviderTest : public ::testing::Test {
  protected:
    // 2023-11-14 22:13:20 UTC.
    static constexpr std::time_t kStart = 1700000000;

    SmppProviderTest() : clock_(std::chrono::system_clock::from_time_t(kStart)) {
        ondapost::platform::SetTimeScale(0.01);
    }
    ~SmppProviderTest() override {
        server_.reset();
        ondapost::platform::SetTimeScale(0);
    }

    void SetUp() override { StartServer(std::chrono::milliseconds(2000)); }

    // (Re)starts the server; receipts go out this long (nominal) after their submit.
    void StartServer(std::chrono::milliseconds receipt_delay) {
        server_.reset();
        smpp::SmppServerOptions options;
        options.receipt_delay = receipt_delay;
        options.accounts = {
            {"acme", "secret1", false}, {"other", "pw", false}, {"locked", "pw", true}};
        options.clock = &clock_;
        server_ = std::make_unique<smpp::SmppServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(0, &error)) << error;
    }

    std::unique_ptr<Client> Connect() { return std::make_unique<Client>(server_->port()); }
    // A connection bound as `command` for "acme".
    std::unique_ptr<Client> Bound(uint32_t command = kBindTransceiver) {
        auto client = Connect();
        const ReplyPdu reply = client->Exchange(Pdu(command, 1, BindBody("acme", "secret1")));
        EXPECT_EQ(reply.command_id, command | kResp);
        EXPECT_EQ(reply.status, 0u);
        return client;
    }

    ManualClock clock_;
    std::unique_ptr<smpp::SmppServer> server_;
};

// True when the peer closes the link (end of stream or reset) within 5 s with nothing more
// sent; false when octets arrive or the link stays open.
inline bool Closed(Client& client) {
    pollfd ready{client.fd(), POLLIN, 0};
    if (poll(&ready, 1, 5000) != 1)
        return false;
    char octet = 0;
    return recv(client.fd(), &octet, 1, 0) <= 0;
}

}  // namespace gateway_sim::testing
