// The send run's tests against the local gateway with a scripted person: a data folder, the
// send service, a scripted settings page, and helpers for the directory, the groups and the
// journal.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/journal/message_states.h"
#include "app/send/send_options_form.h"
#include "app/send/send_run.h"
#include "app/support/flow_fixture.h"
#include "app/support/stub_settings.h"
#include "data/userdata/directory.h"
#include "data/userdata/groups.h"
#include "data/userdata/send_report.h"
#include "data/userdata/user_data_path.h"

namespace ondapost::app {

using data::CreateDataFolder;
using data::DirectoryEntry;
using data::DirectoryFile;
using data::FileAccess;
using data::GroupFile;
using data::kDirectoryFileName;
using data::kSendReportFileName;
using data::SendReportEntry;
using data::SendReportFile;
using transport::SendOptions;

class SendFlowTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_FALSE(CreateDataFolder().empty());
        send_ = std::make_unique<SendService>(program_->Exchange());
        send_->SetPagesChanged([this] { ++pageReloads_; });
        program_->Session().SetSettingsTransport(&settings_);
    }

    // Appends a directory entry; its number.
    std::int32_t AddPerson(const char* last, const char* first, const char* mobile) {
        DirectoryFile directory;
        if (!directory.OpenDirectory(kDirectoryFileName)) {
            EXPECT_TRUE(directory.CreateDirectoryFile(kDirectoryFileName));
        }
        DirectoryEntry& entry = directory.Current();
        entry = DirectoryEntry{};
        std::snprintf(entry.lastName, sizeof entry.lastName, "%s", last);
        std::snprintf(entry.firstName, sizeof entry.firstName, "%s", first);
        std::snprintf(entry.mobileNumber, sizeof entry.mobileNumber, "%s", mobile);
        EXPECT_TRUE(directory.AppendEntry());
        return directory.CurrentNumber();
    }
    DirectoryEntry Person(std::int32_t n) {
        DirectoryFile directory;
        EXPECT_TRUE(directory.OpenDirectory(kDirectoryFileName, FileAccess::Read));
        EXPECT_EQ(directory.ReadEntry(n), n);
        return directory.Current();
    }
    void DeletePerson(std::int32_t n) {
        DirectoryFile directory;
        ASSERT_TRUE(directory.OpenDirectory(kDirectoryFileName));
        ASSERT_EQ(directory.ReadEntry(n), n);
        ASSERT_TRUE(directory.DeleteEntry());
    }
    void MakeGroup(const char* name, const std::vector<std::int32_t>& members) {
        GroupFile group;
        ASSERT_TRUE(group.OpenGroup(name, true));
        for (const std::int32_t member : members)
            ASSERT_TRUE(group.AddMember(member));
    }
    // The three people of group "Amis" and one more, Martin.
    void MakeFriends() {
        AddPerson("Dupont", "Jean", "+33611111111");
        AddPerson("Durand", "Marie", "+33622222222");
        AddPerson("Leroy", "Paul", "+33633333333");
        AddPerson("Martin", "Luc", "+33644444444");
        MakeGroup("Amis", {1, 2, 3});
    }

    std::vector<SendReportEntry> Journal() {
        std::vector<SendReportEntry> entries;
        SendReportFile report;
        if (!report.OpenSendReport(kSendReportFileName))
            return entries;
        for (std::int32_t n = report.ReadReport(1); n > 0; n = report.NextReport())
            entries.push_back(report.Current());
        return entries;
    }

    std::optional<SendField> Send(const char* recipient, const char* message, bool group,
                                  const QString& name = {}) {
        SendRunRequest request;
        request.recipient = QString::fromUtf8(recipient);
        request.message = QString::fromUtf8(message);
        request.groupPage = group;
        return send_->SendFromPage(request, name, options_);
    }

    // Lets the gateway settle the messages, then runs "Mettre à jour".
    void RefreshLater() {
        RunEvents(150);
        UpdateJournalStates(
            program_->Exchange(), [](bool) {}, [] {});
    }

    // The run's own refresh may already have seen the failure on a slow machine: the entry
    // is put back as the run left it before the gateway decided.
    static void StillPending(SendReportFile& file, std::int32_t n) {
        ASSERT_EQ(file.ReadReport(n), n);
        file.Current().state = 12;
        file.Current().flags = 0;
        file.Current().cost = 1;
        ASSERT_TRUE(file.UpdateReport());
    }

    std::unique_ptr<SendService> send_;
    StubSettings settings_;
    SendOptions options_ = FreshSendOptions(0);
    int pageReloads_ = 0;
};

inline std::string Label(const SendReportEntry& entry) {
    return entry.recipientLabel;
}

}  // namespace ondapost::app
