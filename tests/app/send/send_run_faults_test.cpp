// The send run when things go wrong on the way: a credit shortage part-way through and the
// pass over Teletel after it, a cancel after a shortage, a disk that fills up during a send or
// a refresh, and options that stay set (the deferred time passed, what the page shows).
#include <gtest/gtest.h>

#include <QDateTime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/send/send_flow_fixture.h"
#include "app/send/send_notices.h"
#include "app/strings.h"
#include "gateway-sim/web/web_commands.h"
#include "support/file_size_limit.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Result 36 part-way through a list: after the switch to Teletel only the messages the
// gateway has not accepted go again, member by member of a group, and the page counts that
// pass alone.
TEST_F(SendFlowTest, AfterACreditShortageTeletelSendsOnlyWhatWasNotAccepted) {
    StartModem();
    settings_.modem = true;
    UseAccount("demo", "demo", 1);
    program_->Config().proxyMode = 1;  // the web side, whose answers can say 36
    MakeFriends();
    person_.onStatus = [this](const QString& status) {
        if (status == Text(ids::kSending) + QStringLiteral(" 3/4")) {
            gateway_.web().Inject({gateway_sim::WebFaultKind::kForceResult,
                                   std::string(gateway_sim::web_command::kSend), 36,
                                   gateway_sim::kUntilClearedWeb});
        }
    };
    person_.Expect(ids::kFailureReportStart);
    person_.Expect(ids::kSendOverTeletel, BoxAnswer::Yes, [this] {
        program_->Config().transport = 2;  // what the settings page's switch does
    });
    person_.Expect(ids::kGroupSendDone);
    EXPECT_EQ(Send("AMIS, 0644444444", "Hop", true), std::nullopt);

    const QString report = person_.boxes[0].text;
    EXPECT_TRUE(
        report.contains(QStringLiteral("\n\n+33633333333, +33644444444 : ") + Text(ids::kNoCredit)))
        << report.toStdString();
    EXPECT_TRUE(person_.boxes.back().text.startsWith(QStringLiteral("2/2 ")));
    EXPECT_TRUE(person_.statuses.contains(Text(ids::kSending) + QStringLiteral(" 1/2")));

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 6U);
    const char* numbers[] = {"+33611111111", "+33622222222", "+33633333333",
                             "+33644444444", "+33633333333", "+33644444444"};
    for (std::size_t i = 0; i < journal.size(); ++i)
        EXPECT_STREQ(journal[i].recipientNumber, numbers[i]) << i;
    EXPECT_EQ(Label(journal[4]), "AMIS (Leroy Paul)");
    // The gateway took four messages in all: two over the web, two over the line.
    for (std::uint32_t reference = 1001; reference <= 1004; ++reference)
        EXPECT_TRUE(gateway_.state().FindMessage(reference).has_value()) << reference;
    EXPECT_FALSE(gateway_.state().FindMessage(1005).has_value()) << "nothing went twice";
    EXPECT_EQ(Person(1).sentCount, 1);
    EXPECT_EQ(Person(3).sentCount, 2) << "refused, then sent over the line";
    EXPECT_EQ(program_->Config().sentTotal, 6);
    EXPECT_EQ(program_->Config().acceptedTotal, 4);
}

// A cancel after result 36 ends the send: no offer of Teletel, no account page.
TEST_F(SendFlowTest, ACancelAfterACreditShortageOffersNothing) {
    settings_.modem = true;
    UseAccount("demo", "demo", 1);
    program_->Config().proxyMode = 1;
    gateway_.web().Inject({gateway_sim::WebFaultKind::kForceResult,
                           std::string(gateway_sim::web_command::kSend), 36, 1});
    person_.onStatus = [this](const QString& status) {
        if (status == Text(ids::kCheckingStates))
            program_->OnCancelButton();
    };
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    person_.Expect(ids::kFailureReportStart);
    EXPECT_EQ(Send("0611111111", "Hop", false), SendField::Recipient);
    EXPECT_TRUE(person_.AllAnswered());
    EXPECT_TRUE(person_.addresses.isEmpty()) << "no account page";
    EXPECT_TRUE(settings_.switched.empty());
    EXPECT_FALSE(program_->Gateway().connected());
    EXPECT_EQ(person_.progress.back(), std::make_pair(-1, false));
}

// The disk fills up during a send to four numbers: the second message is accepted but its
// journal entry cannot be written. The run stops there, says which accepted message the
// journal lacks, and names the two it did not send; the balance and counters are saved when
// there is still room for the configuration, or their loss is told. Either way the journal
// keeps whole entries. The parameter: whether the configuration still fits.
class FullDisk : public SendFlowTest, public ::testing::WithParamInterface<bool> {
  protected:
    static std::vector<char> FileBytes(const std::string& name) {
        std::ifstream in(UserDataPath(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(FullDisk, StopsTheRunAndSaysWhatTheJournalLacks) {
    const bool configFits = GetParam();
    UseAccount("demo", "demo", 1);
    ASSERT_TRUE(program_->SaveConfig());
    std::uint64_t room = 0;
    int earlier = 0;  // messages sent before the disk fills
    if (configFits) {
        // Two entries already: the journal (1,752 bytes) outgrows the configuration (1,188),
        // and the disk has room for one more entry.
        person_.Expect(ids::kGroupSendDone);
        ASSERT_EQ(Send("0655555555,0666666666", "Avant", true), std::nullopt);
        earlier = 2;
        room = 72 + 3 * 840;
    } else {
        // A new journal with room for its header, one entry and part of a second.
        room = 1000;
    }
    const std::vector<char> configBefore = FileBytes(kConfigFileName);
    person_.Expect(0);  // the journal could not be written
    if (!configFits)
        person_.Expect(0);  // nor the configuration
    person_.Expect(ids::kFailureReportStart);
    {
        FileSizeLimit full(room);
        ASSERT_TRUE(full.armed());
        EXPECT_EQ(Send("0611111111,0622222222,0633333333,0644444444", "Plein", true),
                  SendField::Recipient);
    }
    ASSERT_TRUE(person_.AllAnswered());
    const std::size_t first = person_.boxes.size() - (configFits ? 2 : 3);
    const QString journalBox = person_.boxes[first].text;
    EXPECT_TRUE(journalBox.startsWith(QString::fromUtf8(
        "Le journal d'\u00e9mission n'a pas pu \u00eatre \u00e9crit : l'envoi a \u00e9t\u00e9 "
        "arr\u00eat\u00e9 avant le message suivant.")))
        << journalBox.toStdString();
    const int secondReference = 1001 + earlier + 1;
    EXPECT_TRUE(journalBox.endsWith(
        QString::fromUtf8(":\n+33622222222 (r\u00e9f\u00e9rence %1)").arg(secondReference)))
        << journalBox.toStdString();
    if (!configFits) {
        EXPECT_EQ(person_.boxes[first + 1].text,
                  QString::fromUtf8("Le solde de cr\u00e9dits et les compteurs d'envoi n'ont pas "
                                    "pu \u00eatre enregistr\u00e9s dans le fichier de "
                                    "configuration. V\u00e9rifiez la place libre sur le disque."));
    }
    EXPECT_TRUE(
        person_.boxes.back().text.contains(QStringLiteral("\n\n+33633333333, +33644444444 : ") +
                                           NotSentText() + QStringLiteral("\n\n")));
    EXPECT_TRUE(person_.statuses.contains(Text(ids::kSendHadErrors)));

    // The gateway took two messages of this run, and nothing after the failed entry.
    EXPECT_TRUE(gateway_.state().FindMessage(secondReference).has_value());
    EXPECT_FALSE(gateway_.state().FindMessage(secondReference + 1).has_value());

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(earlier + 1));
    EXPECT_STREQ(journal.back().recipientNumber, "+33611111111");
    EXPECT_EQ(std::filesystem::file_size(UserDataPath(kSendReportFileName)),
              72U + 840U * journal.size());

    EXPECT_EQ(program_->Config().sentTotal, earlier + 2);
    EXPECT_EQ(program_->Config().acceptedTotal, earlier + 2);
    EXPECT_EQ(program_->Config().credits, 100 - earlier - 2);
    if (configFits) {
        ASSERT_TRUE(program_->Configuration().LoadConfig());
        EXPECT_EQ(program_->Config().sentTotal, earlier + 2) << "saved";
        EXPECT_EQ(program_->Config().credits, 100 - earlier - 2);
    } else {
        EXPECT_EQ(FileBytes(kConfigFileName), configBefore) << "the saved file is untouched";
    }
}

INSTANTIATE_TEST_SUITE_P(ConfigurationFitsOrNot, FullDisk, ::testing::Bool());

// "Mettre à jour" keeps the balance its login gave: saved and shown on the settings page, or,
// when the disk has no room for the configuration, kept for the session and its loss told.
TEST_F(SendFlowTest, UpdateKeepsTheBalanceItsLoginGave) {
    UseAccount("demo", "demo", 1);
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0611111111", "Solde", false), std::nullopt);
    EXPECT_EQ(program_->Config().credits, 99);

    gateway_.state().SetCredits("demo", 42);  // recharged on the web site meanwhile
    int shown = settings_.creditShows;
    RefreshLater();
    EXPECT_EQ(program_->Config().credits, 42);
    EXPECT_EQ(settings_.creditShows, shown + 1);
    ASSERT_TRUE(program_->Configuration().LoadConfig());
    EXPECT_EQ(program_->Config().credits, 42) << "saved";

    gateway_.state().SetCredits("demo", 41);
    shown = settings_.creditShows;
    person_.Expect(0);
    {
        FileSizeLimit full(1000);  // the journal (912 bytes) fits, the configuration does not
        ASSERT_TRUE(full.armed());
        RefreshLater();
    }
    EXPECT_EQ(person_.boxes.back().text,
              QString::fromUtf8("Le solde de cr\u00e9dits n'a pas pu \u00eatre enregistr\u00e9 "
                                "dans le fichier de configuration. V\u00e9rifiez la place libre "
                                "sur le disque."));
    EXPECT_EQ(program_->Config().credits, 41);
    EXPECT_EQ(settings_.creditShows, shown + 1);
}

// Options stay set from one send to the next: a deferred time that has passed meanwhile is
// refused before any contact, with the "Options..." button to go to.
TEST_F(SendFlowTest, ADeferredTimeAlreadyPassedIsRefused) {
    UseAccount("demo", "demo", 1);
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    options_.deferred = true;
    options_.deferredTime = static_cast<std::time_t>(past.toSecsSinceEpoch());
    person_.Expect(0);
    EXPECT_EQ(Send("0611111111", "Trop tard", false), SendField::Options);
    EXPECT_EQ(person_.boxes.back().text,
              QString::fromUtf8("La date d'envoi diff\u00e9r\u00e9 (%1) est d\u00e9j\u00e0 "
                                "pass\u00e9e.\n\nChoisissez une date \u00e0 venir, ou "
                                "d\u00e9cochez \u00ab Envoi diff\u00e9r\u00e9 \u00bb dans les "
                                "options d'envoi.")
                  .arg(past.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
    EXPECT_TRUE(person_.statuses.isEmpty()) << "no connection was tried";
    EXPECT_TRUE(Journal().empty());

    // Not deferred, the same time in the record is no obstacle.
    options_.deferred = false;
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0611111111", "Maintenant", false), std::nullopt);
}

// What the send page shows beside "Options...".
TEST(SendOptionsInForce, NamesEachOptionThatIsOn) {
    const std::time_t may6 =
        static_cast<std::time_t>(QDateTime(QDate(2030, 5, 6), QTime(7, 8, 9)).toSecsSinceEpoch());
    SendOptions none = FreshSendOptions(may6);
    SendOptions all = none;
    all.deferred = all.flash = all.confidential = all.emailOnSuccess = all.emailOnFailure = true;
    SendOptions flash = none;
    flash.flash = true;
    SendOptions deferredOnly = none;
    deferredOnly.deferred = true;
    const struct {
        SendOptions options;
        const char* text;
    } cases[] = {
        {none, ""},
        {flash, "Options : flash"},
        {deferredOnly, "Options : diff\u00e9r\u00e9 au 06/05/2030 07:08"},
        {all,
         "Options : diff\u00e9r\u00e9 au 06/05/2030 07:08, flash, confidentiel, email de "
         "confirmation, email d'alerte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptionsInForceText(c.options), QString::fromUtf8(c.text)) << c.text;
}

}  // namespace
}  // namespace ondapost::app
