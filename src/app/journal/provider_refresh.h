// The provider account's status refresh: receipts and query_sm answers into the journal, and
// the journal page's "Mettre à jour" on that account.
#pragma once

#include <functional>
#include <vector>

#include "app/journal/delivery_notices.h"
#include "app/program_parts.h"
#include "data/userdata/send_report.h"
#include "data/userdata/smpp_ids.h"
#include "protocol/smpp/receipt.h"
#include "transport/smpp/provider_session.h"

namespace ondapost::app {

// Applies receipts to the open journal and id file; those whose id no entry carries are
// dropped (counted in the return value).
int ApplyReceipts(const std::vector<protocol::smpp::Receipt>& receipts, data::SmppIdFile& ids,
                  data::SendReportFile& report, std::vector<FinishedMessage>* finished);

// Asks the provider, by query_sm within the account's window, the state of every part still
// pending of the journal's provider entries, and applies the answers. Stops when the session
// ends or a stop is asked (what was not answered stays pending); false then.
bool QueryPendingParts(transport::smpp::ProviderSession& session, data::SmppIdFile& ids,
                       data::SendReportFile& report, std::vector<FinishedMessage>* finished);

// "Mettre à jour" on the provider account: opens the journal and the id file, binds, applies
// the receipts that come and the answers of the queries, unbinds, tells the desktop what
// finished. `setEnabled` and `reload` as for the operator's refresh.
void UpdateProviderJournalStates(ExchangeParts program, const std::function<void(bool)>& setEnabled,
                                 const std::function<void()>& reload);

}  // namespace ondapost::app
