/*
 * Bridges the receipt listener's thread and the program's thread. The listener's callback posts at
 * most one queued Drain onto context_, and Drain takes the queued receipts, applies them to the
 * journal and id file, tells the desktop and runs the journal-changed hook. While a send or
 * refresh holds those files, Drain retries itself through a scaled timer. Sync starts or stops
 * listening according to the active account and its check.
 */
#include "app/journal/provider_receipts.h"

#include <QTimer>

#include "app/journal/provider_refresh.h"
#include "app/quitting.h"
#include "app/send/provider_link.h"
#include "data/userdata/user_data_path.h"
#include "platform/waits.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// How soon a drain put off by an exchange tries again (nominal, scaled).
constexpr std::chrono::milliseconds kDrainRetry{500};

}  // namespace

ProviderReceipts::ProviderReceipts(ProgramFiles& files, ProgramStatus& status,
                                   DeliveryNotices& notices)
    : files_(files), status_(status), notices_(notices), listener_([this] {
          // On the listener's thread: one queued drain at a time.
          if (!drainPosted_.exchange(true))
              QMetaObject::invokeMethod(
                  &context_, [this] { Drain(); }, Qt::QueuedConnection);
      }) {}

ProviderReceipts::~ProviderReceipts() {
    listener_.Stop();
}

void ProviderReceipts::Sync() {
    const ProviderSettings& provider = files_.Provider();
    if (provider.active == AccountKind::Provider &&
        CheckProviderAccount(provider.account) == ProviderFault::None) {
        listener_.Start(provider.account);
    } else {
        listener_.Stop();
    }
}

void ProviderReceipts::Stop() {
    listener_.Stop();
}

void ProviderReceipts::DrainLater() {
    QTimer::singleShot(platform::ScaledWait(kDrainRetry), &context_, [this] { Drain(); });
}

void ProviderReceipts::Drain() {
    // Cleared first, so a receipt arriving during this drain posts another one.
    drainPosted_ = false;
    if (Quitting())
        return;
    if (ProviderExchangeUnderWay() || status_.ExchangeStarted()) {
        DrainLater();
        return;
    }
    // Receipts are taken only once no exchange holds the files.
    std::vector<protocol::smpp::Receipt> receipts = listener_.TakeReceipts();
    if (receipts.empty())
        return;
    SendReportFile report;
    SmppIdFile ids;
    if (!report.OpenSendReport(kSendReportFileName) ||
        ids.Load(UserDataPath(kSmppIdsFileName)) != SmppIdsLoad::Ok)
        return;  // nothing of ours to update: the receipts are for no entry we can reach
    std::vector<FinishedMessage> finished;
    const int unknown = ApplyReceipts(receipts, ids, report, &finished);
    report.CloseSendReport();
    notices_.Tell(finished);
    // The hook runs only if at least one receipt matched an id: with 3 receipts and 3 unknown,
    // nothing reloads.
    if (unknown < static_cast<int>(receipts.size()) && journalChanged_)
        journalChanged_();
}

}  // namespace ondapost::app
