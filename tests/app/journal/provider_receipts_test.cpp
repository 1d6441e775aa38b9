// Receipts while the program is open: the listener's own bind gets them, the journal entry and
// its page change at once, the desktop hears of it; stopping is bounded and closes the bind.
#include "app/journal/provider_receipts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "app/journal/provider_states.h"
#include "app/send/provider_flow_fixture.h"
#include "support/wait_until.h"

namespace ondapost::app {
namespace {

class ProviderReceiptsTest : public ProviderFlowTest {
  protected:
    // Runs the program's events until `condition` holds (bounded).
    template <typename Condition>
    bool EventsUntil(Condition condition, int milliseconds = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
};

TEST_F(ProviderReceiptsTest, AReceiptArrivingWhileOpenUpdatesTheJournalAtOnce) {
    // Receipts come long after the run has ended (200 s nominal, 2 s in the tests).
    StartProvider(std::chrono::milliseconds(200000));
    program_->SetMainWindow(&window_);
    program_->SyncReceiptListener();
    ASSERT_TRUE(EventsUntil([&] { return program_->Receipts().listener().bound(); }));

    person_.Expect(ids::kSentToGateway);
    ASSERT_EQ(Send("+33611111111", "Bonjour", false), std::nullopt);
    ASSERT_EQ(Journal().size(), 1U);
    EXPECT_EQ(Journal()[0].state, kProviderStateInTransit);
    const int reloads = window_.dataRefreshes;

    ASSERT_TRUE(EventsUntil([&] { return Journal()[0].state == kProviderStateDelivered; }))
        << "the receipt never reached the journal";
    EXPECT_NE(Journal()[0].flags & data::kReportFinal, 0);
    EXPECT_GT(window_.dataRefreshes, reloads) << "the journal page reloads";
    ASSERT_EQ(notifier_.notices.size(), 1U);
    EXPECT_TRUE(notifier_.notices[0].contains(QStringLiteral("+33611111111")))
        << notifier_.notices[0].toStdString();

    // Switching to the operator's account stops the listener and its bind.
    program_->Files().Provider().active = data::AccountKind::Operator;
    program_->SyncReceiptListener();
    EXPECT_FALSE(program_->Receipts().listener().running());
    EXPECT_TRUE(WaitUntil([&] { return server_->BoundSessions() == 0; }));
}

TEST_F(ProviderReceiptsTest, ListenerBindsAgainAfterALostLinkAndStopsWithinItsBound) {
    program_->SyncReceiptListener();
    ASSERT_TRUE(EventsUntil([&] { return program_->Receipts().listener().bound(); }));
    server_->UnbindAll();
    ASSERT_TRUE(EventsUntil([&] { return !program_->Receipts().listener().bound(); }));
    // The first pause before binding again is 5 s nominal.
    ASSERT_TRUE(EventsUntil([&] { return program_->Receipts().listener().bound(); }));

    // A provider that stops answering: the stop still ends the thread.
    server_->StaySilent(gateway_sim::kAnyCommand, gateway_sim::kUntilCleared);
    program_->Receipts().Stop();
    EXPECT_FALSE(program_->Receipts().listener().running());
}

}  // namespace
}  // namespace ondapost::app
