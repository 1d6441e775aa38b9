// The send run on the SMPP provider account: the same pages, recipients and journal as the
// operator's run, through a session to the provider.
//
// Every message goes in one windowed batch; each message and recipient gets its journal entry
// as soon as the provider settled all its parts, and its ids go to the id file beside the
// journal, so that a crash or a lost link never leaves a message the provider took without
// its entry, and nothing taken is ever sent again. Receipts that come during the run and
// during a short wait after it update the journal before the session ends; later ones come
// through the program's receipt listener, and "Mettre à jour" asks for what is still pending.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app/program_parts.h"
#include "app/recipients/outlook_source.h"
#include "app/send/send_run.h"

namespace ondapost::app {

// Runs after each message whose journal entry was written, with the provider's ids of its
// parts (empty ones for parts it did not take).
using ProviderMessageSent =
    std::function<void(const data::SendReportEntry& entry, const std::vector<std::string>& ids)>;

struct ProviderRunHooks {
    MessageAttempted attempted;  // with kResultOk when the provider took every part
    ProviderMessageSent sent;
    std::function<void()> pagesChanged;
};

// The page's check before a provider send: the account, the message, the recipients (resolved
// as the operator's run resolves them). The composed text is kept whole in `providerText`,
// and in Windows-1252 (a "?" for what it lacks) in `composedText` for the journal.
bool ResolveProviderRecipients(ExchangeParts program, OutlookSource& outlook,
                               const SendRunRequest& request, RecipientPlan* plan,
                               SendField* focus);

// The run itself; true when every recipient's message was taken and recorded.
bool SendToProvider(ExchangeParts program, OutlookSource& outlook, const RecipientPlan& plan,
                    const QString& destinationName, const transport::SendOptions& options,
                    bool groupPage, const ProviderRunHooks& hooks, SendTotals* totals);

}  // namespace ondapost::app
