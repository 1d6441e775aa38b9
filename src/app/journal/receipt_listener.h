// Receipts while the program is open: a thread of its own keeps a session bound to the
// provider, reads the delivery receipts it sends and queues them for the program's thread,
// which writes them into the journal (ProviderReceipts).
//
// The thread binds again after a lost link or a refused bind, after a pause that grows up to
// kLongestRebindPause (nominal, scaled). Stop() cancels the session's wait and unbinds, and
// waits at most kListenerStopWait for the thread; a thread that has not ended by then is left
// to end on its own (it owns what it uses), so quitting never hangs on a silent provider.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "data/userdata/provider_account.h"
#include "protocol/smpp/receipt.h"

namespace ondapost::app {

inline constexpr std::chrono::milliseconds kFirstRebindPause{5000};
inline constexpr std::chrono::milliseconds kLongestRebindPause{300000};
inline constexpr std::chrono::milliseconds kListenerStopWait{10000};

class ReceiptListener {
  public:
    // `wake` runs on the listener's thread each time receipts join the queue.
    explicit ReceiptListener(std::function<void()> wake);
    ~ReceiptListener();  // stops as Stop() does
    ReceiptListener(const ReceiptListener&) = delete;
    ReceiptListener& operator=(const ReceiptListener&) = delete;

    // Starts listening with `account`; a listener already running for another account stops
    // first. Nothing when it already runs for the same account.
    void Start(const data::ProviderAccount& account);
    // Ends the thread (bounded); the receipts already queued stay to be taken.
    void Stop();
    bool running() const;
    // True once the session is bound (tests wait for it before a receipt may come).
    bool bound() const;

    // The receipts queued so far, oldest first; the queue is left empty.
    std::vector<protocol::smpp::Receipt> TakeReceipts();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::function<void()> wake_;
    data::ProviderAccount account_;
    std::vector<protocol::smpp::Receipt> leftOver_;  // queued before the last stop
};

}  // namespace ondapost::app
