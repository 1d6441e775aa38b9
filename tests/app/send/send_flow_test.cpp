// The send run against the local gateway with a scripted person: recipients of every kind on
// each transport, the refusals before any contact, the credit check, failed numbers and their
// report, the options in the journal, the refresh and its refund, a cancel mid-run, and MS
// Outlook's lists and contacts (an Outlook in memory); refusals over Teletel say why.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/journal/journal_lines.h"
#include "app/quitting.h"
#include "app/send/send_flow_fixture.h"
#include "app/send/send_notices.h"
#include "app/strings.h"
#include "contacts/memory_outlook.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Injected TCP faults name this command, so only submits are forced or silenced.
constexpr std::uint32_t kSubmitCommand = 0x00000004;  // submit_sm

// The same mixed group send over each transport: a group of three, a typed number and a
// directory name, with separators and blanks; then the states move to delivered.
class SendOverTransport : public SendFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(SendOverTransport, MixedListReachesEveryoneAndIsFollowedToDelivery) {
    const int way = GetParam();  // 0 TCP, 1 HTTP, 2 modem
    // Only the Teletel run needs the modem started.
    if (way == 2)
        StartModem();
    UseAccount("demo", "demo", way == 2 ? 2 : 1);
    // proxyMode 1 makes the session go over HTTP, which useHttp confirms below; 0 keeps TCP or the
    // modem.
    program_->Config().proxyMode = way == 1 ? 1 : 0;
    MakeFriends();

    person_.Expect(ids::kGroupSendDone);
    // Five recipients: the three members of AMIS, one typed number and the directory name MARTIN,
    // with mixed case, both separators and stray blanks.
    EXPECT_EQ(Send("AMIS ; 06 55 55 55 55 ,MARTIN", "Bonjour à tous", true), std::nullopt);
    EXPECT_TRUE(person_.boxes.back().text.startsWith(QStringLiteral("5/5 ")));
    EXPECT_EQ(program_->Gateway().useHttp(), way == 1);

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 5U);
    // Each message costs one unit on TCP or HTTP and none on Teletel.
    const int unit = way == 2 ? 0 : 1;  // Teletel: the line pays
    // The group members come first, in member order, in batch 1 with journal numbers 1 to 3. The
    // journal holds the text in its own one-byte form, not byte for byte as the UTF-8 passed to
    // Send.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(journal[i].batchNumber, 1) << i;
        EXPECT_EQ(journal[i].cost, unit) << i;
        EXPECT_GT(journal[i].messageRef, 0) << i;
        EXPECT_EQ(journal[i].journalNumber, static_cast<int>(i) + 1);
        EXPECT_STREQ(journal[i].messageText, "Bonjour \xE0 tous");
    }
    EXPECT_EQ(Label(journal[0]), "AMIS (Dupont Jean)");
    EXPECT_EQ(Label(journal[2]), "AMIS (Leroy Paul)");
    EXPECT_STREQ(journal[2].recipientNumber, "+33633333333");
    // The typed number gets batch 0 and an empty label.
    EXPECT_EQ(journal[3].batchNumber, 0);
    EXPECT_STREQ(journal[3].recipientNumber, "+33655555555");
    EXPECT_EQ(Label(journal[3]), "");
    EXPECT_EQ(journal[4].batchNumber, 0) << "a directory name is no batch";
    EXPECT_STREQ(journal[4].recipientNumber, "+33644444444");

    // Group members count in the directory; a name typed on the group page does not.
    EXPECT_EQ(Person(1).sentCount, 1);
    EXPECT_EQ(Person(1).acceptedCount, 1);
    EXPECT_EQ(Person(4).sentCount, 0);
    // Both totals count all five messages. Credits drop by one per message, 100 - 5 = 95; they are
    // not checked on Teletel.
    EXPECT_EQ(program_->Config().sentTotal, 5);
    EXPECT_EQ(program_->Config().acceptedTotal, 5);
    if (way != 2) {
        EXPECT_EQ(program_->Config().credits, 100 - 5);
    }
    // The pages reload once for the whole run, and the link is closed after it.
    EXPECT_EQ(pageReloads_, 1);
    EXPECT_FALSE(program_->Gateway().connected());
    // The status bar passed through the last progress step and was then cleared to a single blank.
    // The progress bar ended at -1 with its flag off.
    EXPECT_TRUE(person_.statuses.contains(Text(ids::kSending) + QStringLiteral(" 5/5")));
    EXPECT_EQ(person_.statuses.back(), QStringLiteral(" "));
    EXPECT_EQ(person_.progress.back(), std::make_pair(-1, false));

    // Once the gateway has settled, the refresh marks each entry delivered (state 1), with only
    // the final flag set and a final time.
    RefreshLater();
    for (const SendReportEntry& entry : Journal()) {
        EXPECT_EQ(entry.state, 1) << entry.recipientNumber;
        EXPECT_EQ(entry.flags, kReportFinal);
        EXPECT_NE(entry.finalTime, 0U);
    }
    // The gateway side holds the message in that phone's inbox.
    EXPECT_EQ(gateway_.state().Inbox("+33622222222").size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Ways, SendOverTransport, ::testing::Values(0, 1, 2));

// A typed name resolves to the entry's number but leaves the label empty. A recipient picked from
// the directory carries its label. Only the picked send counts in the entry's statistics, so after
// two sends sentCount is 1.
TEST_F(SendFlowTest, SinglePageNumberAndDirectoryName) {
    UseAccount("demo", "demo", 1);
    const std::int32_t dupont = AddPerson("Dupont", "Jean", "+33611111111");

    // Typed name: sent to the entry's number, no label, no statistics.
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("dupont", "Salut", false), std::nullopt);
    // Picked from the directory: the page's name label is the journal label.
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("+33611111111", "Salut", false, QStringLiteral("Dupont Jean")), std::nullopt);

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_STREQ(journal[0].recipientNumber, "+33611111111");
    EXPECT_EQ(Label(journal[0]), "");
    EXPECT_EQ(Label(journal[1]), "Dupont Jean");
    EXPECT_EQ(journal[1].batchNumber, 0);
    EXPECT_EQ(Person(dupont).sentCount, 1);
    EXPECT_EQ(Person(dupont).acceptedCount, 1);
}

// Spaces, dots and dashes are dropped and a leading 0 becomes +33. This holds on both pages and
// with either separator.
TEST_F(SendFlowTest, NumbersWrittenWithSpacesDotsOrDashesAreSentInInternationalForm) {
    UseAccount("demo", "demo", 1);
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("+33 6 12 34 56 78", "Salut", false), std::nullopt);
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("06.23.45.67.89", "Salut", false), std::nullopt);
    person_.Expect(ids::kGroupSendDone);
    EXPECT_EQ(Send("06-34-56-78-90 ; +33 6.45.67.89.01", "Salut", true), std::nullopt);

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 4U);
    EXPECT_STREQ(journal[0].recipientNumber, "+33612345678");
    EXPECT_STREQ(journal[1].recipientNumber, "+33623456789");
    EXPECT_STREQ(journal[2].recipientNumber, "+33634567890");
    EXPECT_STREQ(journal[3].recipientNumber, "+33645678901");
    RefreshLater();
    EXPECT_EQ(gateway_.state().Inbox("+33623456789").size(), 1U) << "the gateway's own record";
}

// The everyone name is a recipient only on the group page. On the single page it is refused as a
// bad mobile number, before any contact.
TEST_F(SendFlowTest, EveryoneIsOneBatchOnTheGroupPageOnly) {
    UseAccount("demo", "demo", 1);
    MakeFriends();
    person_.Expect(ids::kBadMobile);
    EXPECT_EQ(Send("TOUS LES DESTINATAIRES", "Hello", false), SendField::Recipient);

    person_.Expect(ids::kGroupSendDone);
    // All four directory people go as one batch numbered 1, each labeled with the everyone name
    // and the person.
    EXPECT_EQ(Send("TOUS LES DESTINATAIRES", "Hello", true), std::nullopt);
    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 4U);
    for (const SendReportEntry& entry : journal)
        EXPECT_EQ(entry.batchNumber, 1);
    EXPECT_EQ(Label(journal[3]), "TOUS LES DESTINATAIRES (Martin Luc)");

    // A second batch gets the next number.
    person_.Expect(ids::kGroupSendDone);
    // Batch numbers go up by one with each group send.
    EXPECT_EQ(Send("AMIS", "Encore", true), std::nullopt);
    EXPECT_EQ(Journal().back().batchNumber, 2);
}

// Each refusal names its box and the field that gets the focus. None of them connects, writes the
// journal or shows a status.
TEST_F(SendFlowTest, RefusalsComeBeforeAnyContact) {
    UseAccount("demo", "demo", 1);
    MakeFriends();
    struct Refusal {
        const char* recipient;
        const char* message;
        bool group;
        int id;
        SendField focus;
    };
    // 21 copies of one number joined by commas: one more than the limit of 20 that the box states.
    std::string tooMany;
    for (int i = 0; i < 21; ++i)
        tooMany += (i ? "," : "") + std::string("0611111111");
    const Refusal refusals[] = {
        {",0611111111", "m", true, ids::kBadRecipient, SendField::Recipient},
        {"0611111111;;0622222222", "m", true, ids::kBadRecipient, SendField::Recipient},
        {"INCONNU", "m", true, ids::kBadRecipient, SendField::Recipient},
        {"Personne", "m", false, ids::kBadMobile, SendField::Recipient},
        {"0112345678", "m", false, ids::kBadMobile, SendField::Recipient},
        {"+999123456789", "m", false, ids::kUnknownCountry, SendField::Recipient},
        {"0611111111", "", false, ids::kEmptyMessage, SendField::Message},
        {"0611111111", " \t\r\n \n", false, ids::kEmptyMessage, SendField::Message},
        {"AMIS", "\xC2\xA0 ", true, ids::kEmptyMessage, SendField::Message},
    };
    // The refusals cover an empty item from a leading or doubled separator, an unknown group, a
    // name not in the directory on the single page, a number refused as a mobile, an unknown
    // country code, and messages that are empty or made only of blanks.
    for (const Refusal& refusal : refusals) {
        person_.Expect(refusal.id);
        EXPECT_EQ(Send(refusal.recipient, refusal.message, refusal.group), refusal.focus)
            << refusal.recipient;
    }
    // The third box, for INCONNU, ends with the refused text after a blank line.
    EXPECT_TRUE(person_.boxes[2].text.endsWith(QStringLiteral("\r\n\r\nINCONNU")));

    person_.Expect(0);
    EXPECT_EQ(Send(tooMany.c_str(), "m", true), SendField::Recipient);
    EXPECT_EQ(person_.boxes.back().text, TooManyRecipientsText(21, 20));
    EXPECT_TRUE(person_.boxes.back().text.contains(QStringLiteral("20")));

    // An empty password gives the not-activated refusal. Clearing the user id as well then gives
    // the no-account one.
    std::snprintf(program_->Config().password, sizeof program_->Config().password, "%s", "");
    person_.Expect(ids::kNotActivated);
    EXPECT_EQ(Send("0611111111", "m", false), SendField::Recipient);
    program_->Config().userId[0] = '\0';
    person_.Expect(ids::kNoAccount);
    EXPECT_EQ(Send("0611111111", "m", false), SendField::Recipient);

    // No status was shown, so no run reached the connection step.
    EXPECT_TRUE(person_.statuses.isEmpty()) << "no connection was tried";
    EXPECT_TRUE(Journal().empty());
}

// The group still lists deleted member 2. The run sends to 1 and 3, and its failure report names
// the group and the missing member. If the empty slot were read as the next live one, Leroy would
// get two messages; sentCount 1 rules that out.
TEST_F(SendFlowTest, DeletedGroupMemberIsLeftOutAndNamed) {
    UseAccount("demo", "demo", 1);
    MakeFriends();
    DeletePerson(2);  // Durand; Leroy (3) lives right after her slot
    person_.Expect(ids::kFailureReportStart);
    EXPECT_EQ(Send("AMIS", "Coucou", true), SendField::Recipient);
    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_STREQ(journal[0].recipientNumber, "+33611111111");
    EXPECT_STREQ(journal[1].recipientNumber, "+33633333333");
    EXPECT_TRUE(person_.boxes.back().text.contains(QStringLiteral("AMIS: ")));
    EXPECT_TRUE(person_.boxes.back().text.contains(QStringLiteral("2")));
    EXPECT_EQ(Person(3).sentCount, 1) << "Leroy was sent one message, not two";
}

// Credits equal to the cost are enough: three members at one unit each go out on 3 credits. With 2
// credits, the shortage box gives both amounts, nothing is journaled and the account page opens.
TEST_F(SendFlowTest, CreditEqualToTheCostSendsOneLessIsAShortage) {
    UseAccount("demo", "demo", 1);
    MakeFriends();
    gateway_.state().SetCredits("demo", 3);
    person_.Expect(ids::kGroupSendDone);
    EXPECT_EQ(Send("AMIS", "Hop", true), std::nullopt);
    EXPECT_EQ(Journal().size(), 3U);

    gateway_.state().SetCredits("demo", 2);
    person_.Expect(ids::kCreditShortage);
    EXPECT_EQ(Send("AMIS", "Hop", true), SendField::Recipient);
    const QString text = person_.boxes.back().text;
    EXPECT_TRUE(text.contains(Text(ids::kCreditsNeeded) + QStringLiteral(" 3\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("au moins  3"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(Text(ids::kCreditsOnAccount) + QStringLiteral(" 2")));
    EXPECT_EQ(Journal().size(), 3U) << "no attempt";
    EXPECT_EQ(person_.addresses.size(), 1) << "the account page opens";
    EXPECT_FALSE(program_->Gateway().connected());

    // With a modem the person may send over Teletel instead, where nothing is charged.
    StartModem();
    // The settings stub reports a modem, so the shortage box offers Teletel. The scripted Yes then
    // switches the transport as the settings page would.
    settings_.modem = true;
    person_.Expect(ids::kSendOverTeletel, BoxAnswer::Yes, [this] {
        program_->Config().transport = 2;  // what the settings page's switch does
    });
    person_.Expect(ids::kGroupSendDone);
    EXPECT_EQ(Send("AMIS", "Hop", true), std::nullopt);
    // The stub records exactly one switch, to transport 2.
    EXPECT_EQ(settings_.switched, std::vector<int>{2});
    ASSERT_EQ(Journal().size(), 6U);
    // The new Teletel entries cost 0 on the journal.
    EXPECT_EQ(Journal()[5].cost, 0);
    EXPECT_EQ(gateway_.state().FindAccount("demo")->credits, 2) << "the line paid";
}

// Failed submits are journaled with state 2 and no message reference. The report groups the
// numbers that share a reason.
TEST_F(SendFlowTest, FailedSendsAreReportedJournaledAndRefundedForTheRunOnly) {
    UseAccount("demo", "demo", 1);
    // Two numbers the gateway finds wrong, then one it refuses for the account (statuses 11
    // and 1025), then one it accepts: each reason once, after its numbers.
    gateway_.tcp().Inject({gateway_sim::FaultKind::kForceStatus, kSubmitCommand, 11, 2});
    gateway_.tcp().Inject({gateway_sim::FaultKind::kForceStatus, kSubmitCommand, 1025, 1});
    person_.Expect(ids::kFailureReportStart);
    EXPECT_EQ(Send("0611111111,0622222222,0633333333,0644444444", "Test", true),
              SendField::Recipient);
    // The report is compared whole: the heading, one line per reason, and the pointer to the
    // journal.
    const QString report = person_.boxes.back().text;
    EXPECT_EQ(report,
              QString::fromUtf8("Erreur d'envoi du SMS aux num\u00e9ros suivants :\n\n"
                                "+33611111111, +33622222222 : Le num\u00e9ro du destinataire est "
                                "incorrect.\n"
                                "+33633333333 : Votre compte ne vous permet pas d'envoyer des SMS."
                                "\n\nConsultez le journal d'\u00e9mission pour plus de "
                                "d\u00e9tails."));
    EXPECT_TRUE(person_.statuses.contains(Text(ids::kSendHadErrors)));
    EXPECT_EQ(person_.statuses.back(), QStringLiteral(" "));
    std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 4U) << "failed attempts are journaled too";
    EXPECT_LE(journal[0].messageRef, 0);
    EXPECT_EQ(journal[0].state, 2);

    // A number that the gateway fails for good: state 2 after a refresh, and its cost is
    // refunded only to the run that sent it.
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0612340000", "Perdu", false), std::nullopt);
    RunEvents(150);
    // The refresh below needs a live login; ConnectAndLogin returns 1 when it succeeds.
    ASSERT_EQ(program_->ConnectAndLogin(nullptr), 1);
    SendReportFile file;
    ASSERT_TRUE(file.OpenSendReport(kSendReportFileName));
    // StillPending puts entry 5 back to state 12 with cost 1. The refresh then sees the failure
    // whether or not the run had already caught it.
    StillPending(file, 5);
    int refund = -1;
    // With 5 as the run's journal number, the refresh sets the entry to state 2 and its cost to 0,
    // and reports the one unit as refund.
    RefreshMessageStates(file, program_->Gateway(), *program_, 5, &refund);
    EXPECT_EQ(refund, 1);
    ASSERT_EQ(file.ReadReport(5), 5);
    EXPECT_EQ(file.Current().state, 2);
    EXPECT_EQ(file.Current().detail, 51);
    EXPECT_EQ(file.Current().cost, 0);
    EXPECT_EQ(file.Current().flags, kReportFinal);
    // Asked again, it is final: nothing more to refund.
    RefreshMessageStates(file, program_->Gateway(), *program_, 1, &refund);
    // The entry was already final, so the second pass refunded nothing.
    EXPECT_EQ(refund, 0);
}

// Outside a run (kNoRunJournalNumber), the failed entry still gets state 2 and cost 0, but refund
// stays 0. Only the run that paid is refunded.
TEST_F(SendFlowTest, RefreshOutsideARunRefundsNothing) {
    UseAccount("demo", "demo", 1);
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0612340000", "Perdu", false), std::nullopt);
    RunEvents(150);
    ASSERT_EQ(program_->ConnectAndLogin(nullptr), 1);
    SendReportFile file;
    ASSERT_TRUE(file.OpenSendReport(kSendReportFileName));
    StillPending(file, 1);
    int refund = -1;
    RefreshMessageStates(file, program_->Gateway(), *program_, kNoRunJournalNumber, &refund);
    EXPECT_EQ(refund, 0);
    ASSERT_EQ(file.ReadReport(1), 1);
    EXPECT_EQ(file.Current().state, 2);
    EXPECT_EQ(file.Current().cost, 0);
}

// Slot 1 reads back. Slot 2 is free, so ReadJournalEntry returns false and shows the
// unreadable-journal box.
TEST_F(SendFlowTest, TheDetailPaneReadsTheEntryOrSaysTheJournalCannotBeRead) {
    UseAccount("demo", "demo", 1);
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0611111111", "Hello", false), std::nullopt);
    SendReportEntry entry;
    ASSERT_TRUE(ReadJournalEntry(*program_, 1, &entry));
    EXPECT_STREQ(entry.messageText, "Hello");
    person_.Expect(ids::kJournalUnreadable);
    EXPECT_FALSE(ReadJournalEntry(*program_, 2, &entry)) << "a free slot";
    EXPECT_TRUE(person_.AllAnswered());
}

// A journal "ONDAPOSTSENDREPORT" of the given version with one 840-byte slot (id 1), by hand.
std::string JournalBytes(int major, int minor) {
    // Bytes 0 and 1 carry the version and the name starts at byte 2. The slot begins at byte 72,
    // and its first byte is set to 1.
    std::string bytes(72 + 840, '\0');
    bytes[0] = static_cast<char>(major);
    bytes[1] = static_cast<char>(minor);
    bytes.replace(2, 18, "ONDAPOSTSENDREPORT");
    bytes[72] = 1;
    return bytes;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Replaces the file's contents with exactly these bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(SendFlowTest, AJournalThatCannotBeReadIsLeftAsItIsAndNothingIsSent) {
    UseAccount("demo", "demo", 1);
    const std::string path = UserDataPath(kSendReportFileName);
    const std::string backup = path + "-backup v1.1";
    struct Case {
        std::string bytes;
        const char* why;  // what the box says of the cause
        bool backupInTheWay;
    };
    const Case cases[] = {
        {JournalBytes(1, 3), "en version 1.3, que ce programme ne sait pas lire", false},
        {std::string("ONDAPOST", 8), "en-tête est absent ou endommagé", false},
        {JournalBytes(1, 1), "sa copie de sauvegarde", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteBytes(path, c.bytes);
        if (c.backupInTheWay)
            WriteBytes(backup, "an earlier backup");
        // Counting boxes first proves that exactly one box is shown per refused send.
        const std::size_t boxes = person_.boxes.size();

        person_.Expect(0);
        EXPECT_EQ(Send("0611111111", "Perdu", false), SendField::Recipient);
        ASSERT_EQ(person_.boxes.size(), boxes + 1);
        const QString text = person_.boxes.back().text;
        EXPECT_TRUE(text.contains(QString::fromStdString(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.why))) << text.toStdString();
        EXPECT_EQ(person_.statuses.back(), Text(ids::kSendFailed));
        EXPECT_EQ(FileBytes(path), c.bytes);

        // "Mettre à jour" neither.
        person_.Expect(0);
        // The refresh meets the same journal and shows the very same box, with its own status.
        UpdateJournalStates(
            *program_, [](bool) {}, [] {});
        EXPECT_EQ(person_.boxes.back().text, text);
        EXPECT_EQ(person_.statuses.back(), Text(ids::kStatesNotUpdated));
        EXPECT_EQ(FileBytes(path), c.bytes);
        if (c.backupInTheWay) {
            EXPECT_EQ(FileBytes(backup), "an earlier backup");
        }
    }
    // After all three cases, no credit was taken and no message was counted.
    EXPECT_EQ(gateway_.state().FindAccount("demo")->credits, 100) << "nothing was charged";
    EXPECT_EQ(program_->Config().sentTotal, 0);
    EXPECT_FALSE(program_->Gateway().connected());

    // A journal that is not there is made, as at the first send.
    std::filesystem::remove(path);
    // Only an absent journal is created anew; the damaged ones above were left alone.
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0611111111", "Premier", false), std::nullopt);
    ASSERT_EQ(Journal().size(), 1U);
}

TEST_F(SendFlowTest, OptionsAreJournaledAndTheFinalFlagAdded) {
    UseAccount("demo", "demo", 1);
    options_.flash = true;
    options_.confidential = true;
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0611111111", "Secret", false), std::nullopt);
    ASSERT_EQ(Journal().size(), 1U);
    // Flash and confidential give 65 apart from the final flag, which a slow machine may already
    // have added. The journal masks a confidential text.
    EXPECT_EQ(Journal()[0].flags & ~kReportFinal, 65) << "final already on a slow machine";
    EXPECT_STREQ(Journal()[0].messageText, "***********CONFIDENTIEL***********");
    RefreshLater();
    // After the refresh the final flag is set too: 65 + 128 = 193.
    EXPECT_EQ(Journal()[0].flags, 193);

    // A send time an hour ahead, with the deferred flag and both e-mail options, gives flags 32 +
    // 16 + 8 = 56, without the final flag.
    options_ = FreshSendOptions(std::time(nullptr) + 3600);
    options_.deferred = true;
    options_.emailOnSuccess = true;
    options_.emailOnFailure = true;
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("0611111111", "Plus tard", false), std::nullopt);
    EXPECT_EQ(Journal()[1].flags, 32 + 16 + 8) << "a deferred message is not final yet";
    RefreshLater();
    EXPECT_EQ(Journal()[1].state, 12) << "waits for its time";
    EXPECT_EQ(Journal()[1].flags & kReportFinal, 0);
}

TEST_F(SendFlowTest, CancelMidRunKeepsTheEntriesWritten) {
    UseAccount("demo", "demo", 1);
    // The gateway keeps silent on the first message; the cancel button is pressed meanwhile.
    gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, kSubmitCommand, 0, 1});
    bool cancelled = false;
    person_.onStatus = [this, &cancelled](const QString& status) {
        // cancelled makes sure the cancel is scheduled once, on the first sending status with a
        // count after it.
        if (!cancelled && status.startsWith(Text(ids::kSending) + QStringLiteral(" "))) {
            cancelled = true;
            // The cancel runs on the next pump of events, while the run waits for the silent
            // submit, not inside the status callback.
            OnNextPump([this] { program_->OnCancelButton(); });
        }
    };
    person_.Expect(ids::kCancelQuestion, BoxAnswer::Yes);
    person_.Expect(ids::kFailureReportStart);
    EXPECT_EQ(Send("0611111111,0622222222,0633333333,0644444444", "Stop", true),
              SendField::Recipient);
    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 1U) << "the attempt under way is kept, nothing is tried after";
    EXPECT_STREQ(journal[0].recipientNumber, "+33611111111");
    // The attempt under way failed with the lost link; the others were never tried.
    const QString report = person_.boxes.back().text;
    EXPECT_TRUE(report.contains(QStringLiteral("\n\n+33611111111 : "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\n+33622222222, +33633333333, +33644444444 : ") +
                                NotSentText() + QStringLiteral("\n\n")));
    EXPECT_FALSE(program_->Gateway().connected());
    // Only the attempt under way counts as sent.
    EXPECT_EQ(program_->Config().sentTotal, 1);
}

// Cancelled or closed while the third of four messages waits for its answer: the two entries
// written before it and the attempt under way stay in the journal; the fourth is not tried.
class InterruptedRun : public SendFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InterruptedRun, KeepsTheEntriesAlreadyWritten) {
    const bool closing = GetParam();
    UseAccount("demo", "demo", 1);
    bool interrupted = false;
    person_.onStatus = [this, &interrupted, closing](const QString& status) {
        // Fires once, on the status shown before the third submit, so the silence hits the third
        // message only.
        if (interrupted || status != Text(ids::kSending) + QStringLiteral(" 3/4"))
            return;
        interrupted = true;
        // Injected here, after the first two submits have been answered.
        gateway_.tcp().Inject({gateway_sim::FaultKind::kStaySilent, kSubmitCommand, 0, 1});
        OnNextPump([this, closing] {
            if (closing)
                program_->ConfirmClose();
            else
                program_->OnCancelButton();
        });
    };
    // Closing asks the quit question. Cancelling asks its own question and then shows the failure
    // report.
    person_.Expect(closing ? ids::kQuitDuringExchange : ids::kCancelQuestion, BoxAnswer::Yes);
    if (!closing)
        person_.Expect(ids::kFailureReportStart);
    Send("0611111111,0622222222,0633333333,0644444444", "Stop", true);

    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 3U);
    EXPECT_GT(journal[0].messageRef, 0);
    EXPECT_GT(journal[1].messageRef, 0);
    EXPECT_STREQ(journal[1].recipientNumber, "+33622222222");
    EXPECT_STREQ(journal[2].recipientNumber, "+33633333333");
    // The attempt under way stays in the same batch as the two entries written before it.
    EXPECT_EQ(journal[2].batchNumber, journal[0].batchNumber);
    EXPECT_FALSE(program_->Gateway().connected());
    EXPECT_TRUE(person_.AllAnswered());
    if (closing) {
        EXPECT_EQ(exits_, std::vector<int>{1}) << "the process ends once the call returns";
    } else {
        const QString report = person_.boxes.back().text;
        EXPECT_TRUE(report.contains(QStringLiteral("\n\n+33633333333 : "))) << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("\n+33644444444 : ") + NotSentText() +
                                    QStringLiteral("\n\n")));
    }
}

// false cancels and true closes.
INSTANTIATE_TEST_SUITE_P(CancelOrClose, InterruptedRun, ::testing::Bool());

TEST_F(SendFlowTest, TeletelRunIsPaidByTheLineAndARefusalSaysWhy) {
    StartModem();
    UseAccount("demo", "demo", 2);
    MakeFriends();
    // An empty account: the line pays, so nothing is missing and nothing is taken.
    gateway_.state().SetCredits("demo", 0);
    person_.Expect(ids::kGroupSendDone);
    EXPECT_EQ(Send("AMIS", "Par la ligne", true), std::nullopt);
    EXPECT_TRUE(person_.boxes.back().text.startsWith(QStringLiteral("3/3 ")));
    ASSERT_EQ(Journal().size(), 3U);
    for (const SendReportEntry& entry : Journal())
        EXPECT_EQ(entry.cost, 0);
    EXPECT_EQ(gateway_.state().FindAccount("demo")->credits, 0);
    EXPECT_TRUE(person_.addresses.isEmpty()) << "no account page";

    // The account is barred from sending once the run has begun: the gateway's reason, carried
    // by its error line, is told with the number.
    person_.onStatus = [this](const QString& status) {
        // Blocks the account on the bare sending status, after the run has passed its own checks,
        // so the refusal comes from the gateway mid-run.
        if (status == Text(ids::kSending))
            gateway_.state().BlockAccount("demo", true);
    };
    person_.Expect(ids::kFailureReportStart);
    EXPECT_EQ(Send("0611111111", "Refus\u00e9", false), SendField::Recipient);
    EXPECT_EQ(person_.boxes.back().text,
              Text(ids::kFailureReportStart) + QStringLiteral("+33611111111 : ") +
                  QString::fromUtf8("Votre compte ne vous permet pas d'envoyer des SMS.") +
                  QStringLiteral("\n\n") + Text(ids::kSeeJournal));
    ASSERT_EQ(Journal().size(), 4U);
    // The journal keeps 1004, the account refusal the gateway's error line carried, as the entry's
    // detail.
    EXPECT_EQ(Journal()[3].detail, 1004);
}

// MS Outlook in memory: two distribution lists and the contacts their members name.
class SendOutlookTest : public SendFlowTest {
  protected:
    // Famille names Moreau Anne in another case and with an address, a member that is no contact,
    // and Luc Petit. Sans Portable has no mobile number.
    void SetUp() override {
        SendFlowTest::SetUp();
        using contacts::MemoryItem;
        outlook_.items = {
            MemoryItem::Contact("Moreau", "Anne", "06 77 77 77 77"),
            MemoryItem::List("Famille",
                             {"anne MOREAU (anne@moreau.fr)", "Inconnu Personne", "Luc Petit"}),
            MemoryItem::Contact("Petit", "Luc", "+33688888888"),
            MemoryItem::Contact("Sans", "Portable", ""),
            MemoryItem::List("Bureau", {"Luc Petit"}),
        };
        program_->SetAutomation(&outlook_);
        // showOutlook 1 puts the lists on the group page.
        program_->Config().showOutlook = 1;
    }
    contacts::MemoryOutlook outlook_;
};

TEST_F(SendOutlookTest, ListsJoinTheGroupPageListWhileOutlookIsShownAndReadable) {
    MakeFriends();
    const QString everyone = Text(ids::kEveryone);
    // Lists on top, the last one first; then the groups; then everyone.
    EXPECT_EQ(send_->RecipientChoices(), QStringList({"Bureau *", "Famille *", "Amis", everyone}));

    // With Outlook hidden, or not registered, the page gets the groups alone and no box.
    // Registered but not startable also gives the groups, after one warning box.
    program_->Config().showOutlook = 0;
    EXPECT_EQ(send_->RecipientChoices(), QStringList({"Amis", everyone}));
    program_->Config().showOutlook = 1;
    outlook_.registered = false;  // not installed: nothing to say
    EXPECT_EQ(send_->RecipientChoices(), QStringList({"Amis", everyone}));

    outlook_.registered = true;
    outlook_.startable = false;  // installed but does not start: told, the groups stay
    person_.Expect(ids::kOutlookUnreadable);
    EXPECT_EQ(send_->RecipientChoices(), QStringList({"Amis", everyone}));
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);
    EXPECT_TRUE(person_.AllAnswered());
    EXPECT_EQ(outlook_.logons, outlook_.logoffs) << "every session logs off";
}

TEST_F(SendOutlookTest, ListMembersAndContactsAreSentToAsBatches) {
    UseAccount("demo", "demo", 1);
    MakeFriends();
    // The list as the drop-down shows it; a member naming no contact is skipped silently.
    person_.Expect(ids::kGroupSendDone);
    // The drop-down name matches in another case, with its trailing star. The two members that
    // resolve to contacts form batch 1.
    EXPECT_EQ(Send("FAMILLE *", "Coucou", true), std::nullopt);
    std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_STREQ(journal[0].recipientNumber, "+33677777777") << "put into international form";
    EXPECT_EQ(Label(journal[0]), "FAMILLE (Moreau Anne)");
    EXPECT_EQ(Label(journal[1]), "FAMILLE (Petit Luc)");
    EXPECT_EQ(journal[0].batchNumber, 1);
    EXPECT_EQ(journal[1].batchNumber, 1);

    // Everyone: the directory in slot order, then the contacts that have a mobile number.
    person_.Expect(ids::kGroupSendDone);
    // Four directory people, then Moreau and Petit; Sans has no mobile and is left out. That makes
    // 2 + 6 entries, the new ones all in batch 2.
    EXPECT_EQ(Send("TOUS LES DESTINATAIRES", "Tous", true), std::nullopt);
    journal = Journal();
    ASSERT_EQ(journal.size(), 2U + 6U);
    for (std::size_t i = 2; i < journal.size(); ++i)
        EXPECT_EQ(journal[i].batchNumber, 2) << i;
    // Entry 5 is the fourth directory person, Martin, just before the contacts.
    EXPECT_STREQ(journal[5].recipientNumber, "+33644444444");
    EXPECT_EQ(Label(journal[6]), "TOUS LES DESTINATAIRES (Moreau Anne)");
    EXPECT_EQ(Label(journal[7]), "TOUS LES DESTINATAIRES (Petit Luc)");
    EXPECT_EQ(Person(1).sentCount, 1);
    EXPECT_EQ(program_->Config().sentTotal, 8);

    // A contact whose mobile number the rules refuse stops the send before any contact.
    outlook_.items.push_back(contacts::MemoryItem::Contact("Faux", "Jules", "0112345678"));
    // One contact with a landline number stops the whole send before contact, and the box names
    // the number and the contact.
    person_.Expect(ids::kBadMobile);
    EXPECT_EQ(Send("TOUS LES DESTINATAIRES", "Tous", true), SendField::Recipient);
    EXPECT_TRUE(
        person_.boxes.back().text.endsWith(QStringLiteral("\r\n\r\n0112345678 (Faux Jules)")));

    // Hidden Outlook: its lists are no recipients.
    program_->Config().showOutlook = 0;
    // With Outlook hidden, FAMILLE is no recipient and nothing is written.
    person_.Expect(ids::kBadRecipient);
    EXPECT_EQ(Send("FAMILLE", "Coucou", true), SendField::Recipient);
    EXPECT_EQ(Journal().size(), 8U);
    // Every Outlook session these sends opened was closed.
    EXPECT_EQ(outlook_.logons, outlook_.logoffs);
}

}  // namespace
}  // namespace ondapost::app
