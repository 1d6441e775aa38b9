// The program's sessions to the SMPP provider: their settings, the stop the cancel button and
// closing ask for, and how the last attempt to reach the provider went (the command line's
// exit status says it).
#pragma once

#include "transport/smpp/session_types.h"

namespace ondapost::app {

// A session run on the program's main thread runs the pump hook while it waits and stops when
// the person cancels or quits; one of a worker thread does neither (Cancel() ends it).
transport::smpp::SessionSettings ProviderSessionSettings(bool mainThread);

// The status bar's cancel and closing during a provider exchange.
void RequestProviderStop();
bool ProviderStopRequested();

// True while a send or a refresh on the provider account runs on the main thread.
bool ProviderExchangeUnderWay();

// Marks a provider exchange for its scope; a new one starts with no stop asked.
class ProviderExchange {
  public:
    ProviderExchange();
    ~ProviderExchange();
    ProviderExchange(const ProviderExchange&) = delete;
    ProviderExchange& operator=(const ProviderExchange&) = delete;
};

enum class ProviderContact {
    NotTried,     // nothing asked the provider yet
    Unreachable,  // no link: the name, the connection or the answer did not come
    Failed,       // reached, then refused (identification, certificate) or lost
    Reached,      // bound
};

ProviderContact ContactOf(const transport::smpp::SessionStatus& openStatus);
ProviderContact LastProviderContact();
void SetLastProviderContact(ProviderContact contact);

}  // namespace ondapost::app
