// The send run and the journal on the SMPP provider account, against the local gateway's
// standard-provider side on real sockets: the account "acme" of a provider started on an
// ephemeral port, the journal's entries and the ids kept beside them.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/send/send_flow_fixture.h"
#include "data/userdata/smpp_ids.h"
#include "gateway-sim/smpp/smpp_server.h"

namespace ondapost::app {

class RecordingNotices : public DesktopNotifier {
  public:
    void Notify(const QString& summary, const QString& body) override {
        notices.push_back(summary + QLatin1Char('|') + body);
    }
    std::vector<QString> notices;
};

class ProviderFlowTest : public SendFlowTest {
  protected:
    void SetUp() override {
        SendFlowTest::SetUp();
        StartProvider(std::chrono::milliseconds(1000));
        UseProvider();
        program_->Notices().SetNotifier(&notifier_);
        program_->Notices().SetWindowActive([] { return false; });
    }
    void TearDown() override {
        program_->Receipts().Stop();
        server_->Stop();
        SendFlowTest::TearDown();
    }

    // A provider whose receipts go out `receiptDelay` (nominal) after each submit.
    void StartProvider(std::chrono::milliseconds receiptDelay) {
        if (server_ != nullptr)
            server_->Stop();
        gateway_sim::smpp::SmppServerOptions options;
        options.accounts = {{"acme", "secret1", false}};
        options.receipt_delay = receiptDelay;
        server_ = std::make_unique<gateway_sim::smpp::SmppServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(0, &error)) << error;
        UseProvider();
    }
    // Makes the provider's account the active one.
    void UseProvider(int window = 10, const char* password = "secret1") {
        data::ProviderSettings& provider = program_->Files().Provider();
        provider.active = data::AccountKind::Provider;
        provider.account.host = "127.0.0.1";
        provider.account.port = server_ != nullptr ? server_->port() : 1;
        provider.account.systemId = "acme";
        provider.account.password = password;
        provider.account.sender = "+33600000001";
        provider.account.window = window;
    }

    // The ids kept for a journal entry (none: no record).
    std::vector<data::SmppPart> PartsOf(const SendReportEntry& entry) {
        data::SmppIdFile ids;
        EXPECT_EQ(ids.Load(data::UserDataPath(data::kSmppIdsFileName)), data::SmppIdsLoad::Ok);
        const data::SmppIdRecord* record = ids.Find({entry.journalNumber, entry.sentTime});
        return record != nullptr ? record->parts : std::vector<data::SmppPart>{};
    }

    std::unique_ptr<gateway_sim::smpp::SmppServer> server_;
    RecordingNotices notifier_;
};

}  // namespace ondapost::app
