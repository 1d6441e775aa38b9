// Our provider session run the way a group send runs it: open, one batch within the window,
// the receipts listened for until every part has its own (or a bound passes), close.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/smpp/receipt.h"
#include "transport/smpp/provider_session.h"

namespace interop_smpp {

namespace session = ondapost::transport::smpp;

struct SessionRun {
    session::SessionStatus opened;
    session::SessionStatus submitted;
    std::vector<session::RecipientResult> results;  // in the batch's order
    std::vector<ondapost::protocol::smpp::Receipt> receipts;
};

inline ondapost::data::ProviderAccount LocalAccount(std::uint16_t port, const std::string& systemId,
                                                    const std::string& password, int window) {
    ondapost::data::ProviderAccount account;
    account.host = "127.0.0.1";
    account.port = port;
    account.systemId = systemId;
    account.password = password;
    account.sender = "+33698765432";
    account.window = window;
    return account;
}

// `idleAfter`: how long the session then stays open with nothing to send (real time), long
// enough for an enquire_link when it passes the scaled enquire interval.
inline SessionRun RunSession(const ondapost::data::ProviderAccount& account,
                             const std::vector<session::OutgoingMessage>& batch,
                             std::chrono::milliseconds idleAfter = std::chrono::milliseconds(0)) {
    SessionRun run;
    session::SessionSettings settings;
    settings.runPumpHook = false;
    session::ProviderSession provider(settings);
    provider.SetReceiptHandler(
        [&](const ondapost::protocol::smpp::Receipt& receipt) { run.receipts.push_back(receipt); });
    run.opened = provider.Open(account);
    if (!run.opened.ok())
        return run;
    run.results.resize(batch.size());
    run.submitted = provider.Submit(
        batch, [&](const session::RecipientResult& result) { run.results[result.index] = result; });
    std::size_t parts = 0;
    for (const session::RecipientResult& result : run.results)
        parts += result.messageIds.size();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (run.submitted.ok() && run.receipts.size() < parts &&
           std::chrono::steady_clock::now() < end) {
        if (!provider.Listen(std::chrono::milliseconds(20)).ok())
            break;
    }
    if (idleAfter.count() > 0)
        provider.Listen(idleAfter);
    provider.Close();
    return run;
}

}  // namespace interop_smpp
