// The provider account's send and refresh: an incomplete account is refused before any contact
// and loses nothing; the composer's rule and counters on that kind.
#include <gtest/gtest.h>

#include "app/account/provider_texts.h"
#include "app/send/composer.h"
#include "app/send/send_flow_fixture.h"

namespace ondapost::app {
namespace {

using data::AccountKind;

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
