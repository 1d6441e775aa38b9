// What the person is told of a send or a refresh on the SMPP provider account: why the link
// could not be made, why a message did not go, which options a provider cannot carry.
#pragma once

#include <QString>
#include <cstdint>

#include "data/userdata/provider_account.h"
#include "transport/gateway/send_options.h"
#include "transport/smpp/session_types.h"

namespace ondapost::app {

// Why the session to the provider could not be opened or ended, for the account's `host`.
QString ProviderSessionText(const transport::smpp::SessionStatus& status,
                            const data::ProviderAccount& account);

// The SMSC's status in a line of the failure report: its standard name, or its value.
QString CommandStatusText(std::uint32_t status);

// The failure report's reasons.
QString ProviderRefusedText(std::uint32_t commandStatus);
QString ProviderLostText();
QString ProviderInvalidText();

// Options the provider cannot carry: empty when it can carry them all.
QString ProviderOptionsRefusal(const transport::SendOptions& options);

// The id file beside the journal cannot be read (nothing is sent or updated, so that every
// message sent can be followed) or written (the run stops there).
QString ProviderIdsUnreadableText(const std::string& path);
QString ProviderIdsNotWrittenText();

// The status bar while the provider asks to slow down.
QString ProviderThrottledStatus();

}  // namespace ondapost::app
