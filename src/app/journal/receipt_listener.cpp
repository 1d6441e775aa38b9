/*
 * Runs a thread that keeps a provider session bound and pushes each receipt it reads into a queue
 * shared under a mutex with the owner. After a lost link or a refused bind, the thread binds again
 * after a pause that doubles each time. Start builds a fresh Shared block, and the thread holds it
 * by shared_ptr, so a detached thread keeps the block alive after the listener lets go. Stop sets
 * the stop flag, cancels the session the thread has published, waits a bounded time, then moves
 * the queued receipts into leftOver_, which TakeReceipts hands over first.
 */
#include "app/journal/receipt_listener.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/send/provider_link.h"
#include "platform/waits.h"
#include "transport/smpp/provider_session.h"

using namespace ondapost::transport::smpp;

namespace ondapost::app {
namespace {

// How long one Listen call serves the link before the thread looks at its stop flag again
// (Cancel() ends it sooner).
constexpr std::chrono::milliseconds kListenSlice{1000};
// A listener's unbind at stop: short, the program is closing.
constexpr std::chrono::milliseconds kListenerUnbindWait{1000};

}  // namespace

// State shared by the listener and its thread. Every field but bound and thread is touched under
// mutex, and session points at the thread's stack session only while that session lives, so Stop
// can cancel it.
struct ReceiptListener::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    bool done = false;
    std::atomic<bool> bound{false};
    ProviderSession* session = nullptr;  // the thread's own, while it exists
    std::vector<protocol::smpp::Receipt> queue;
    std::thread thread;
};

ReceiptListener::ReceiptListener(std::function<void()> wake) : wake_(std::move(wake)) {}

ReceiptListener::~ReceiptListener() {
    Stop();
}

bool ReceiptListener::running() const {
    return shared_ != nullptr;
}

bool ReceiptListener::bound() const {
    return shared_ != nullptr && shared_->bound;
}

void ReceiptListener::Start(const data::ProviderAccount& account) {
    if (shared_ != nullptr && account == account_)
        return;
    Stop();
    account_ = account;
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    // The lambda copies account and wake instead of reading members, because a detached thread may
    // outlive the listener.
    shared->thread = std::thread([shared, account, wake = wake_] {
        std::chrono::milliseconds pause = kFirstRebindPause;
        for (;;) {
            SessionSettings settings = ProviderSessionSettings(false);
            settings.unbindTimeout = kListenerUnbindWait;
            ProviderSession session(settings);
            // Runs on the listener thread; a receipt is queued even after stop, so Stop's final
            // swap still hands it over.
            session.SetReceiptHandler([&](const protocol::smpp::Receipt& receipt) {
                bool stopped = false;
                {
                    const std::lock_guard lock(shared->mutex);
                    shared->queue.push_back(receipt);
                    stopped = shared->stop;
                }
                // Once stopped, whoever woke the program may be gone.
                if (wake && !stopped)
                    wake();
            });
            {
                // Stop and publication share one lock. A Stop taken before this point makes the
                // thread leave without binding; one taken after finds the session to cancel.
                const std::lock_guard lock(shared->mutex);
                if (shared->stop)
                    break;
                shared->session = &session;
            }
            SessionStatus status = session.Open(account);
            if (status.ok()) {
                // The bound flag is atomic, so bound() reads it without the mutex. The pause
                // resets after every successful bind, so a link lost later is retried after
                // kFirstRebindPause.
                shared->bound = true;
                pause = kFirstRebindPause;
                // Each Listen serves the link for at most kListenSlice; the loop only ends when
                // one reports a non-ok status.
                while (status.ok())
                    status = session.Listen(kListenSlice);
                shared->bound = false;
            }
            session.Close();
            // The session pointer is cleared under the mutex before the stack session is
            // destroyed, so Stop never cancels a dead object.
            std::unique_lock lock(shared->mutex);
            shared->session = nullptr;
            if (shared->stop)
                break;
            // Lost or refused: bind again later, sooner when it had been bound a while.
            shared->changed.wait_for(lock, platform::ScaledWait(pause),
                                     [&] { return shared->stop; });
            if (shared->stop)
                break;
            // Nominal pauses run 5, 10, 20, 40, 80 and 160 s, then stay at 300 s, since 320 s is
            // capped.
            pause = std::min(pause * 2, kLongestRebindPause);
        }
        // The done flag is set under the lock and announced, so Stop's wait predicate sees it.
        const std::lock_guard lock(shared->mutex);
        shared->done = true;
        shared->changed.notify_all();
    });
}

void ReceiptListener::Stop() {
    if (shared_ == nullptr)
        return;
    // Moving shared_ out makes running() false at once and turns a second Stop into a no-op.
    std::shared_ptr<Shared> shared = std::move(shared_);
    std::unique_lock lock(shared->mutex);
    shared->stop = true;
    if (shared->session != nullptr)
        shared->session->Cancel();
    shared->changed.notify_all();
    const bool ended = shared->changed.wait_for(lock, platform::ScaledWait(kListenerStopWait),
                                                [&] { return shared->done; });
    lock.unlock();
    if (ended) {
        shared->thread.join();
    } else {
        shared->thread.detach();  // it holds `shared` and ends on its own
    }
    // Receipts read before the stop are still handed over.
    std::vector<protocol::smpp::Receipt> left;
    {
        // The lock is taken again because a thread that was not joined may still be pushing
        // receipts.
        const std::lock_guard queueLock(shared->mutex);
        left.swap(shared->queue);
    }
    leftOver_.insert(leftOver_.end(), left.begin(), left.end());
}

// leftOver_ goes first: it holds receipts queued before the last stop, older than any in the
// current queue.
std::vector<protocol::smpp::Receipt> ReceiptListener::TakeReceipts() {
    std::vector<protocol::smpp::Receipt> taken;
    taken.swap(leftOver_);
    if (shared_ != nullptr) {
        const std::lock_guard lock(shared_->mutex);
        taken.insert(taken.end(), shared_->queue.begin(), shared_->queue.end());
        shared_->queue.clear();
    }
    return taken;
}

}  // namespace ondapost::app
