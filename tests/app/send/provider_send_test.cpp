// On an SMPP provider account, until the program speaks to providers: a send and a refresh are
// refused with a clear notice, nothing reaches the operator's gateway or the journal, and the
// operator account sends again once it is the active one.
#include <gtest/gtest.h>

#include "app/account/provider_texts.h"
#include "app/send/composer.h"
#include "app/send/send_flow_fixture.h"

namespace ondapost::app {
namespace {

using data::AccountKind;

TEST_F(SendFlowTest, ProviderAccountRefusesSendAndRefreshLosingNothing) {
    UseAccount("demo", "demo", 1);
    person_.Expect(ids::kSentToGateway);
    ASSERT_EQ(Send("+33611111111", "Avant", false), std::nullopt);
    ASSERT_EQ(Journal().size(), 1U);

    program_->Files().Provider().active = AccountKind::Provider;
    person_.Expect(0);
    EXPECT_EQ(Send("+33622222222", "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xF0\x9F\x98\x80", false),
              SendField::Recipient);
    ASSERT_TRUE(person_.AllAnswered());
    EXPECT_EQ(person_.boxes.back().text, ProviderLinkNotYetText());
    EXPECT_EQ(person_.boxes.back().icon, BoxIcon::Warning);

    const std::vector<SendReportEntry> before = Journal();
    person_.Expect(0);
    UpdateJournalStates(
        program_->Exchange(), [](bool) { ADD_FAILURE() << "the page was disabled"; },
        [] { ADD_FAILURE() << "the journal was reloaded"; });
    EXPECT_EQ(person_.boxes.back().text, ProviderLinkNotYetText());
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
// on the operator's; the counters of a provider's text wait for its encoder.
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

    EXPECT_EQ(CountersForMessage(AccountKind::Operator, QStringLiteral("Salut"), QString(), false)
                  .smsCount,
              CountersFor("Salut").smsCount);
    const ComposerCounters unknown =
        CountersForMessage(AccountKind::Provider, texts[0], QString(), false);
    EXPECT_TRUE(unknown.smsCount.endsWith(QLatin1Char('?'))) << unknown.smsCount.toStdString();
    EXPECT_TRUE(unknown.remaining.endsWith(QLatin1Char('?')));
}

}  // namespace
}  // namespace ondapost::app
