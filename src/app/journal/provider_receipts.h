// The program's side of the receipts listener: it starts and stops the listener as the active
// account says, and writes the receipts it queued into the journal on the program's thread,
// then reloads the journal page and tells the desktop what finished.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>

#include "app/journal/delivery_notices.h"
#include "app/journal/receipt_listener.h"
#include "app/program_files.h"
#include "app/program_status.h"

namespace ondapost::app {

class ProviderReceipts {
  public:
    ProviderReceipts(ProgramFiles& files, ProgramStatus& status, DeliveryNotices& notices);
    ~ProviderReceipts();
    ProviderReceipts(const ProviderReceipts&) = delete;
    ProviderReceipts& operator=(const ProviderReceipts&) = delete;

    // Runs when receipts changed the journal (the page reloads).
    void SetJournalChanged(std::function<void()> hook) { journalChanged_ = std::move(hook); }

    // Listens while the provider account is the active one and complete; stops otherwise.
    void Sync();
    void Stop();
    const ReceiptListener& listener() const { return listener_; }

    // Writes the queued receipts into the journal now; while a send or a refresh runs, a
    // little later (they hold the journal and the id file).
    void Drain();

  private:
    void DrainLater();

    ProgramFiles& files_;
    ProgramStatus& status_;
    DeliveryNotices& notices_;
    std::function<void()> journalChanged_;
    QObject context_;  // lives on the program's thread: the listener's calls run there
    std::atomic<bool> drainPosted_{false};
    ReceiptListener listener_;  // last: stopped before the rest goes
};

}  // namespace ondapost::app
