// The send run and the refresh on the SMPP provider account against the local provider side:
// a group send whose text goes in parts, a lost link, throttling, a refused bind, the options a
// provider cannot carry, an incomplete account; the composer's rule and counters on that kind.
#include <gtest/gtest.h>

#include "app/account/provider_texts.h"
#include "app/journal/provider_states.h"
#include "app/send/composer.h"
#include "app/send/provider_flow_fixture.h"
#include "app/send/provider_notices.h"
#include "app/send/send_notices.h"
#include "protocol/smpp/command_status.h"

namespace ondapost::app {
namespace {

using data::AccountKind;

constexpr std::uint32_t kQuerySm = 0x00000003;
constexpr std::uint32_t kSubmitSm = 0x00000004;
constexpr std::uint32_t kBindTransceiver = 0x00000009;

// 100 Cyrillic letters and an emoji: UCS-2, 103 units, two parts of at most 67.
QString LongUnicodeText() {
    return QString(100, QChar(0x0436)) + QString::fromUtf8(" \xF0\x9F\x98\x80");
}

TEST_F(ProviderFlowTest, GroupSendInPartsArrivesWholeAndIsFollowedToDelivery) {
    MakeFriends();
    person_.Expect(ids::kGroupSendDone);
    const QString text = LongUnicodeText();
    ASSERT_EQ(Send("Amis", text.toUtf8().constData(), true), std::nullopt);
    EXPECT_EQ(person_.boxes.back().text, QStringLiteral("3/3 ") + Text(ids::kGroupSendDone));

    // The phones got the whole text, each from its two parts, each message once.
    const auto messages = server_->store().Messages();
    ASSERT_EQ(messages.size(), 3U);
    for (const auto& message : messages) {
        EXPECT_EQ(message.parts, 2U);
        EXPECT_EQ(QString::fromStdString(message.utf8), text);
        EXPECT_EQ(message.data_coding, 8);
    }
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 6U);

    // Let the receipts come, then "Mettre à jour": every entry delivered.
    RunEvents(100);
    UpdateJournalStates(
        program_->Exchange(), [](bool) {}, [] {});
    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 3U);
    for (const SendReportEntry& entry : journal) {
        EXPECT_GT(entry.batchNumber, 0);
        EXPECT_EQ(entry.batchNumber, journal[0].batchNumber);
        EXPECT_EQ(entry.state, kProviderStateDelivered) << entry.recipientNumber;
        EXPECT_NE(entry.flags & data::kReportFinal, 0);
        EXPECT_EQ(entry.messageRef, 0) << "no operator reference to ask the gateway about";
        // Windows-1252 has none of these letters: the journal keeps their place.
        EXPECT_EQ(std::string(entry.messageText), std::string(100, '?') + " ?");
        const std::vector<data::SmppPart> parts = PartsOf(entry);
        ASSERT_EQ(parts.size(), 2U);
        for (const data::SmppPart& part : parts) {
            EXPECT_FALSE(part.messageId.empty());
            EXPECT_EQ(part.state, data::SmppPartState::Delivered);
        }
    }
    EXPECT_EQ(Label(journal[0]), "Amis (Dupont Jean)");
    EXPECT_EQ(Person(1).sentCount, 1);
    EXPECT_EQ(Person(1).acceptedCount, 1);
    EXPECT_EQ(Person(4).sentCount, 0);
    EXPECT_FALSE(notifier_.notices.empty()) << "the desktop heard of the deliveries";
}

TEST_F(ProviderFlowTest, TheRunAsksNothingAfterItsListenAndARefreshAsksEachPendingPartOnce) {
    // Receipts 200 s (nominal) after each submit: none comes while the run listens.
    StartProvider(std::chrono::milliseconds(200000));
    MakeFriends();
    person_.Expect(ids::kGroupSendDone);
    ASSERT_EQ(Send("Amis", LongUnicodeText().toUtf8().constData(), true), std::nullopt);
    EXPECT_EQ(server_->PdusReceived(kQuerySm), 0U) << "the run ends without a query_sm";
    ASSERT_EQ(Journal().size(), 3U);

    // The refresh asks for the six parts, once each; "en route" leaves them pending.
    UpdateJournalStates(
        program_->Exchange(), [](bool) {}, [] {});
    EXPECT_EQ(server_->PdusReceived(kQuerySm), 6U);
    for (const SendReportEntry& entry : Journal()) {
        EXPECT_EQ(entry.state, kProviderStateInTransit) << entry.recipientNumber;
        EXPECT_EQ(entry.flags & data::kReportFinal, 0);
    }

    // Once the provider knows them delivered, a refresh follows them there.
    RunEvents(2100);
    UpdateJournalStates(
        program_->Exchange(), [](bool) {}, [] {});
    for (const SendReportEntry& entry : Journal()) {
        EXPECT_EQ(entry.state, kProviderStateDelivered) << entry.recipientNumber;
        EXPECT_NE(entry.flags & data::kReportFinal, 0);
    }
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 6U) << "nothing sent again";
}

TEST_F(ProviderFlowTest, LostLinkMidRunReportsTheRestAndSendsNothingTwice) {
    // Receipts late enough (0.6 s) that no deliver_sm_resp of ours counts among the PDUs below.
    StartProvider(std::chrono::milliseconds(60000));
    UseProvider(1);
    // The bind and two submits are served; the link closes on the third submit.
    server_->DropLinkAfter(3);
    person_.Expect(ids::kSeeJournal);
    EXPECT_EQ(
        Send("+33611111111,+33622222222,+33633333333,+33644444444,+33655555555", "Bonjour", true),
        SendField::Recipient);
    const QString told = person_.boxes.back().text;
    EXPECT_TRUE(
        told.contains(QString::fromUtf8("La liaison avec le fournisseur SMPP a été perdue")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("+33633333333 : ") + ProviderLostText()))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("+33644444444, +33655555555 : ") + NotSentText()))
        << told.toStdString();

    std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 3U) << "the two taken and the one lost; none for the unsent";
    EXPECT_STREQ(journal[2].recipientNumber, "+33633333333");
    EXPECT_EQ(journal[2].state, kProviderStateUnknown);
    EXPECT_EQ(journal[2].detail, kProviderDetailLinkLost);
    EXPECT_NE(journal[2].flags & data::kReportFinal, 0);
    EXPECT_EQ(PartsOf(journal[2]),
              (std::vector<data::SmppPart>{{"", data::SmppPartState::Lost, ""}}));
    EXPECT_EQ(server_->store().Messages().size(), 2U);

    // A refresh learns what became of the two taken, and sends nothing again.
    RunEvents(700);
    UpdateJournalStates(
        program_->Exchange(), [](bool) {}, [] {});
    journal = Journal();
    EXPECT_EQ(journal[0].state, kProviderStateDelivered);
    EXPECT_EQ(journal[1].state, kProviderStateDelivered);
    EXPECT_EQ(journal[2].state, kProviderStateUnknown);
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 2U);
    EXPECT_EQ(server_->store().Messages().size(), 2U);
}

TEST_F(ProviderFlowTest, ThrottledSubmitsWaitAndGoOnceOrAreReportedRefused) {
    // The status bar says why the run waits, at each throttled answer, before the part goes
    // again.
    std::vector<std::size_t> submitsWhenPaused;
    person_.onStatus = [&](const QString& text) {
        if (text == ProviderThrottledStatus())
            submitsWhenPaused.push_back(server_->PdusReceived(kSubmitSm));
    };
    server_->Throttle(protocol::smpp::kStatusThrottled, 2);
    person_.Expect(ids::kSentToGateway);
    ASSERT_EQ(Send("+33611111111", "Doucement", false), std::nullopt);
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 3U);
    EXPECT_EQ(submitsWhenPaused, (std::vector<std::size_t>{1, 2}));
    person_.onStatus = nullptr;
    ASSERT_EQ(server_->store().Messages().size(), 1U) << "taken once, after two refusals";

    server_->Throttle(protocol::smpp::kStatusQueueFull, gateway_sim::kUntilCleared);
    person_.Expect(ids::kSeeJournal);
    EXPECT_EQ(Send("+33622222222", "Encore", false), SendField::Recipient);
    EXPECT_TRUE(
        person_.boxes.back().text.contains(ProviderRefusedText(protocol::smpp::kStatusQueueFull)))
        << person_.boxes.back().text.toStdString();
    EXPECT_EQ(server_->store().Messages().size(), 1U);
    const std::vector<SendReportEntry> journal = Journal();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_EQ(journal[1].state, kProviderStateFailed);
    EXPECT_NE(journal[1].flags & data::kReportFinal, 0);
}

TEST_F(ProviderFlowTest, RefusedBindIsToldAndNothingIsWritten) {
    UseProvider(10, "wrong");
    person_.Expect(0);
    EXPECT_EQ(Send("+33611111111", "Bonjour", false), SendField::Recipient);
    const QString told = person_.boxes.back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("ESME_RINVPASWD"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8("a refusé l'identification")))
        << told.toStdString();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(server_->PdusReceived(kSubmitSm), 0U);
}

TEST_F(ProviderFlowTest, OptionsAProviderCannotCarryAreRefusedBeforeAnyContact) {
    options_.deferred = true;
    options_.deferredTime = std::time(nullptr) + 3600;
    person_.Expect(0);
    EXPECT_EQ(Send("+33611111111", "Plus tard", false), SendField::Options);
    EXPECT_EQ(person_.boxes.back().text, ProviderOptionsRefusal(options_));
    options_ = FreshSendOptions(0);
    options_.emailOnFailure = true;
    person_.Expect(0);
    EXPECT_EQ(Send("+33611111111", "Courriel", false), SendField::Options);
    EXPECT_EQ(person_.boxes.back().text, ProviderOptionsRefusal(options_));
    EXPECT_EQ(server_->PdusReceived(kBindTransceiver), 0U);
    EXPECT_TRUE(Journal().empty());

    // A flash message goes.
    options_ = FreshSendOptions(0);
    options_.flash = true;
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("+33611111111", "Flash", false), std::nullopt);
    ASSERT_EQ(Journal().size(), 1U);
    EXPECT_NE(Journal()[0].flags & data::kReportFlash, 0);
}

TEST_F(SendFlowTest, IncompleteProviderAccountRefusesSendAndRefreshLosingNothing) {
    UseAccount("demo", "demo", 1);
    person_.Expect(ids::kSentToGateway);
    ASSERT_EQ(Send("+33611111111", "Avant", false), std::nullopt);
    ASSERT_EQ(Journal().size(), 1U);

    program_->Files().Provider().active = AccountKind::Provider;
    person_.Expect(0);
    EXPECT_EQ(Send("+33622222222", "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xF0\x9F\x98\x80", false),
              SendField::Recipient);
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(person_.boxes.back().text, ProviderFaultText(data::ProviderFault::EmptyHost));

    const std::vector<SendReportEntry> before = Journal();
    person_.Expect(0);
    UpdateJournalStates(
        program_->Exchange(), [](bool) { ADD_FAILURE() << "the page was disabled"; },
        [] { ADD_FAILURE() << "the journal was reloaded"; });
    EXPECT_EQ(person_.boxes.back().text, ProviderFaultText(data::ProviderFault::EmptyHost));
    EXPECT_FALSE(program_->Session().Gateway().connected());

    const std::vector<SendReportEntry> after = Journal();
    ASSERT_EQ(after.size(), 1U) << "nothing written as sent";
    EXPECT_STREQ(after[0].recipientNumber, "+33611111111");
    EXPECT_EQ(after[0].state, before[0].state);

    program_->Files().Provider().active = AccountKind::Operator;
    person_.Expect(ids::kSentToGateway);
    EXPECT_EQ(Send("+33622222222", "Apr\xC3\xA8s", false), std::nullopt);
    EXPECT_EQ(Journal().size(), 2U);
}

// The message field takes any character on a provider account and keeps the Windows-1252 rule
// on the operator's.
TEST(ProviderComposer, MessageFieldRuleFollowsTheAccountKind) {
    const QString texts[] = {
        QString::fromUtf8("\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC"),          // Greek
        QString::fromUtf8("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"),  // Arabic
        QString::fromUtf8("\xE4\xBD\xA0\xE5\xA5\xBD"),                  // Chinese
        QString::fromUtf8("\xF0\x9F\x98\x80"),  // an emoji: a surrogate pair
    };
    for (const QString& text : texts) {
        const FieldEdit provider =
            ReviewFieldEdit(QStringLiteral("a"), QStringLiteral("a") + text, 1 + text.size(),
                            MessageFieldRule(AccountKind::Provider, kMessageInputLimit));
        EXPECT_EQ(provider.outcome, FieldEdit::Outcome::Whole) << text.toStdString();
        EXPECT_EQ(provider.text, QStringLiteral("a") + text);
        const FieldEdit operatorEdit =
            ReviewFieldEdit(QStringLiteral("a"), QStringLiteral("a") + text, 1 + text.size(),
                            MessageFieldRule(AccountKind::Operator, kMessageInputLimit));
        EXPECT_EQ(operatorEdit.outcome, FieldEdit::Outcome::Refused) << text.toStdString();
        EXPECT_EQ(operatorEdit.text, QStringLiteral("a"));
    }
    // At the limit, a pasted emoji that only half fits is left out whole.
    const QString full(kMessageInputLimit - 1, QLatin1Char('x'));
    const QString pasted = QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    const FieldEdit cut =
        ReviewFieldEdit(full, full + pasted, static_cast<int>(full.size() + pasted.size()),
                        MessageFieldRule(AccountKind::Provider, kMessageInputLimit));
    EXPECT_EQ(cut.outcome, FieldEdit::Outcome::Shortened);
    EXPECT_EQ(cut.text, full);

    // The operator account keeps its own counters, without an encoding.
    const ComposerCounters operatorCounters =
        CountersForMessage(AccountKind::Operator, QStringLiteral("Salut"), QString(), false);
    EXPECT_EQ(operatorCounters.smsCount, CountersFor("Salut").smsCount);
    EXPECT_EQ(operatorCounters.remaining, CountersFor("Salut").remaining);
    EXPECT_TRUE(operatorCounters.encoding.isEmpty());
}

// The provider's counters: units left before one more part, parts, and the encoding. GSM
// extension characters take two septets, an emoji two UCS-2 units, and neither an escape pair
// nor a surrogate pair is cut at a part boundary.
TEST(ProviderComposer, CountersFollowTheEncodingTheTextTravelsIn) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString cyrillic = QString::fromUtf8("\xD0\xB6");  // not in the GSM alphabet
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");
    const auto times = [](qsizetype count, const QString& text) { return text.repeated(count); };
    const QString a = QStringLiteral("a");
    struct Case {
        const char* name;
        QString text;
        int remaining;
        int parts;
        bool gsm;
    };
    const Case cases[] = {
        {"empty", QString(), 160, 0, true},
        {"one letter", a, 159, 1, true},
        {"euro counts two", euro, 158, 1, true},
        {"bracket counts two", QStringLiteral("["), 158, 1, true},
        {"accents of the GSM alphabet", QString::fromUtf8("\xC3\xA9\xC3\xA8\xC3\xA0"), 157, 1,
         true},
        {"160 septets", times(160, a), 0, 1, true},
        {"161 septets", times(161, a), 145, 2, true},
        {"159 letters and a euro", times(159, a) + euro, 145, 2, true},
        {"escape pair kept whole", times(152, a) + euro + times(10, a), 141, 2, true},
        {"306 septets", times(306, a), 0, 2, true},
        {"307 septets", times(307, a), 152, 3, true},
        {"an emoji is two units", emoji, 68, 1, false},
        {"a Greek small letter", QString::fromUtf8("\xCE\xB1"), 69, 1, false},
        {"70 units", times(70, cyrillic), 0, 1, false},
        {"71 units", times(71, cyrillic), 63, 2, false},
        {"one emoji in GSM text turns it all UCS-2", times(10, a) + emoji, 58, 1, false},
        {"surrogate pair kept whole", times(66, cyrillic) + emoji + times(5, cyrillic), 60, 2,
         false},
        {"134 units", times(134, cyrillic), 0, 2, false},
        {"135 units", times(135, cyrillic), 66, 3, false},
    };
    for (const Case& c : cases) {
        const ComposerCounters counters =
            CountersForMessage(AccountKind::Provider, c.text, QString(), false);
        EXPECT_EQ(counters.remaining, CounterText(RemainingLabel(), c.remaining)) << c.name;
        EXPECT_EQ(counters.smsCount, CounterText(SmsCountLabel(), c.parts)) << c.name;
        EXPECT_EQ(counters.encoding,
                  c.gsm ? QStringLiteral("GSM 7 bits") : QStringLiteral("Unicode (UCS-2)"))
            << c.name;
    }
    // The signature is counted as it goes: after a blank, in the same encoding.
    const ComposerCounters signed_ = CountersForMessage(AccountKind::Provider, times(150, a),
                                                        QStringLiteral("Paul [ORVEL]"), true);
    EXPECT_EQ(signed_.smsCount, CounterText(SmsCountLabel(), 2));
    EXPECT_EQ(signed_.remaining, CounterText(RemainingLabel(), 153 - 12));
}

}  // namespace
}  // namespace ondapost::app
