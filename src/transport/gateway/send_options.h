// The send options record: one per send page, cleared when the page starts, read by the
// gateway client's Send.
#pragma once

#include <ctime>

namespace ondapost::transport {

struct SendOptions {
    bool deferred = false;
    bool emailOnSuccess = false;
    bool emailOnFailure = false;
    std::time_t deferredTime = 0;
    char emailAddress[100] = "";
    bool flash = false;
    bool confidential = false;
};

}  // namespace ondapost::transport
