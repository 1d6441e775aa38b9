// A provider session against the local gateway's standard-provider side, started in-process on
// an ephemeral port, and PDUs of the SMSC's written by hand from the SMPP 3.4 tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gateway-sim/smpp/smpp_server.h"
#include "support/wire.h"
#include "transport/smpp/provider_session.h"

namespace ondapost::transport::smpp::testing {

inline constexpr std::uint32_t kDeliverSm = 0x00000005;
inline constexpr std::uint32_t kQuerySm = 0x00000003;
inline constexpr std::uint32_t kSubmitSm = 0x00000004;
inline constexpr std::uint32_t kSubmitSmResp = 0x80000004;
inline constexpr std::uint32_t kDeliverSmResp = 0x80000005;
inline constexpr std::uint32_t kUnbind = 0x00000006;
inline constexpr std::uint32_t kUnbindResp = 0x80000006;
inline constexpr std::uint32_t kEnquireLink = 0x00000015;
inline constexpr std::uint32_t kEnquireLinkResp = 0x80000015;

// A deliver_sm receipt from the handset +33611223344 to +33600000001: esm_class 0x04,
// data_coding 0, `text` in short_message, then `tlvs`.
inline Bytes ReceiptPdu(std::uint32_t sequence, const std::string& text,
                        const std::string& tlvs = "") {
    return Wire()
        .str("")
        .u8(1)
        .u8(1)
        .str("33611223344")
        .u8(1)
        .u8(1)
        .str("33600000001")
        .u8(0x04)
        .u8(0)
        .u8(0)
        .str("")
        .str("")
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(static_cast<unsigned>(text.size()))
        .raw(text)
        .raw(tlvs)
        .pdu(kDeliverSm, 0, sequence);
}

// Settings whose bounds a loaded machine (sanitizers, parallel tests) stays well within; the
// tests of a bound set their own.
inline SessionSettings Roomy() {
    SessionSettings settings;
    settings.connectTimeout = std::chrono::minutes(10);  // 6 s at the tests' scale
    settings.responseTimeout = std::chrono::minutes(10);
    settings.unbindTimeout = std::chrono::minutes(1);
    return settings;
}

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override { StartServer({}); }
    // The session first: its Close may still hand a receipt to receipts_.
    ~SessionTest() override {
        session_.reset();
        server_.reset();
    }

    void StartServer(gateway_sim::smpp::SmppServerOptions options) {
        session_.reset();
        server_.reset();
        options.accounts = {{"acme", "secret1", false}, {"locked", "pw", true}};
        options.receipt_delay = std::chrono::milliseconds(1000);
        server_ = std::make_unique<gateway_sim::smpp::SmppServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(0, &error)) << error;
    }

    data::ProviderAccount Account() const {
        data::ProviderAccount account;
        account.host = "127.0.0.1";
        account.port = server_->port();
        account.systemId = "acme";
        account.password = "secret1";
        account.sender = "+33600000001";
        account.window = 5;
        return account;
    }

    // A session opened on `account`, its receipts kept in receipts_.
    ProviderSession& Open(const data::ProviderAccount& account,
                          SessionSettings settings = Roomy()) {
        session_ = std::make_unique<ProviderSession>(std::move(settings));
        session_->SetReceiptHandler(
            [this](const protocol::smpp::Receipt& receipt) { receipts_.push_back(receipt); });
        const SessionStatus status = session_->Open(account);
        EXPECT_TRUE(status.ok()) << status.detail;
        return *session_;
    }

    // Submits the batch; each result in results_, in the order reported.
    SessionStatus SubmitAll(const std::vector<OutgoingMessage>& batch) {
        return session_->Submit(
            batch, [this](const RecipientResult& result) { results_.push_back(result); });
    }

    // Listens until `count` receipts came or the bound passed.
    void ListenForReceipts(std::size_t count) {
        for (int round = 0; round < 100 && receipts_.size() < count; ++round)
            ASSERT_TRUE(session_->Listen(std::chrono::milliseconds(50)).ok());
    }

    std::unique_ptr<gateway_sim::smpp::SmppServer> server_;
    std::unique_ptr<ProviderSession> session_;
    std::vector<protocol::smpp::Receipt> receipts_;
    std::vector<RecipientResult> results_;
};

// `count` messages of `text` to +336112233NN.
inline std::vector<OutgoingMessage> Batch(std::size_t count, const std::u16string& text) {
    std::vector<OutgoingMessage> batch;
    for (std::size_t i = 0; i < count; ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "+336112233%02zu", i);
        batch.push_back({number, text, false});
    }
    return batch;
}

}  // namespace ondapost::transport::smpp::testing
