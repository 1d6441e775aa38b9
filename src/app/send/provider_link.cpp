/*
 * Holds process-wide state shared by provider exchanges: a stop request, the number of exchanges
 * under way and the last contact outcome, each atomic so that any thread may read it. The first
 * ProviderExchange to begin clears an earlier stop request and each destruction lowers the count.
 */
#include "app/send/provider_link.h"

#include <atomic>

#include "app/quitting.h"

using namespace ondapost::transport::smpp;

namespace ondapost::app {
namespace {

std::atomic<bool> stopRequested{false};
std::atomic<int> exchanges{0};
std::atomic<ProviderContact> lastContact{ProviderContact::NotTried};

}  // namespace

SessionSettings ProviderSessionSettings(bool mainThread) {
    SessionSettings settings;
    settings.runPumpHook = mainThread;
    // Only a main-thread session runs the pump hook and stops when the program quits or a stop was
    // requested.
    if (mainThread)
        settings.stopRequested = [] { return Quitting() || ProviderStopRequested(); };
    return settings;
}

void RequestProviderStop() {
    stopRequested = true;
}

bool ProviderStopRequested() {
    return stopRequested;
}

bool ProviderExchangeUnderWay() {
    return exchanges > 0;
}

ProviderExchange::ProviderExchange() {
    // The post-increment sees 0 only for the first exchange, so a stop requested while others run
    // is kept.
    if (exchanges++ == 0)
        stopRequested = false;
}

ProviderExchange::~ProviderExchange() {
    --exchanges;
}

// A bad account or a cancellation counts as never tried; any error not listed counts as Failed.
ProviderContact ContactOf(const SessionStatus& openStatus) {
    switch (openStatus.error) {
        case SessionError::kNone:
            return ProviderContact::Reached;
        case SessionError::kBadAccount:
        case SessionError::kCancelled:
            return ProviderContact::NotTried;
        case SessionError::kResolveFailed:
        case SessionError::kConnectFailed:
        case SessionError::kTimeout:
        case SessionError::kNotOpen:
        case SessionError::kLinkLost:
            return ProviderContact::Unreachable;
        default:
            return ProviderContact::Failed;
    }
}

ProviderContact LastProviderContact() {
    return lastContact;
}

void SetLastProviderContact(ProviderContact contact) {
    lastContact = contact;
}

}  // namespace ondapost::app
