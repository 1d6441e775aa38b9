/*
 * A single atomic flag, so any thread may read or set it without a lock.
 */
#include "app/quitting.h"

#include <atomic>

namespace ondapost::app {
namespace {
std::atomic<bool> quitting{false};
}  // namespace

bool Quitting() {
    return quitting.load();
}
void SetQuitting() {
    quitting.store(true);
}
void ResetQuittingForTesting() {
    quitting.store(false);
}

}  // namespace ondapost::app
