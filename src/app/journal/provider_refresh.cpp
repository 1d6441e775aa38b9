/*
 * Refreshes provider-account entries over SMPP. ApplyReceipts turns each receipt into a part
 * update through its message id. QueryPendingParts gathers every pending part of entries the
 * journal still holds and not final, asks them in one QueryAll, and applies the answers by their
 * index. UpdateProviderJournalStates checks the account, opens journal and id file, binds with a
 * handler that collects receipts, applies those of the bind, queries, applies those that came
 * meanwhile, unbinds and compacts the id file, then tells, reports any problem and reloads.
 */
#include "app/journal/provider_refresh.h"

#include "app/account/provider_texts.h"
#include "app/journal/journal_file.h"
#include "app/journal/provider_states.h"
#include "app/quitting.h"
#include "app/send/provider_link.h"
#include "app/send/provider_notices.h"
#include "app/strings.h"
#include "data/userdata/user_data_path.h"
#include "platform/waits.h"

using namespace ondapost::data;
using namespace ondapost::protocol::smpp;
using namespace ondapost::transport::smpp;

namespace ondapost::app {
namespace {

// The nominal wait for receipts already on their way before the queries start.
constexpr std::chrono::milliseconds kReceiptWait{2000};

}  // namespace

int ApplyReceipts(const std::vector<Receipt>& receipts, SmppIdFile& ids, SendReportFile& report,
                  std::vector<FinishedMessage>* finished) {
    int unknown = 0;
    for (const Receipt& receipt : receipts) {
        PartUpdate update;
        // Receipts whose id no record holds are counted and skipped; the others go through
        // ApplyPartUpdate whatever its outcome.
        if (!UpdateOfReceipt(receipt, ids, &update)) {
            ++unknown;
            continue;
        }
        ApplyPartUpdate(update, ids, report, finished);
    }
    return unknown;
}

bool QueryPendingParts(ProviderSession& session, SmppIdFile& ids, SendReportFile& report,
                       std::vector<FinishedMessage>* finished) {
    // Every part still pending of an entry the journal does not hold final, asked within the
    // window; each answer writes its record again.
    struct Asked {
        SmppEntryKey key;
        std::size_t part = 0;
    };
    // asked and messageIds grow together, so an answer's index names both its id and the key and
    // part it belongs to.
    std::vector<Asked> asked;
    std::vector<std::string> messageIds;
    for (const auto& [key, record] : ids.Records()) {
        bool entryRead = false;
        for (std::size_t i = 0; i < record.parts.size(); ++i) {
            const SmppPart& part = record.parts[i];
            if (part.state != SmppPartState::Pending || part.messageId.empty())
                continue;
            // The journal slot is checked once per record, at its first pending part; a slot now
            // holding another message (other number or send time) or a final entry leaves the
            // whole record out through break.
            if (!entryRead) {
                if (report.ReadReport(key.journalNumber) != key.journalNumber ||
                    report.Current().sentTime != key.sentTime ||
                    (report.Current().flags & kReportFinal) != 0)
                    break;
                entryRead = true;
            }
            asked.push_back({key, i});
            messageIds.push_back(part.messageId);
        }
    }
    // Nothing to ask counts as success, before any stop request is looked at.
    if (messageIds.empty())
        return true;
    // A stop asked before the queries returns false without sending any.
    if (Quitting() || ProviderStopRequested())
        return false;
    const SessionStatus queried = session.QueryAll(messageIds, [&](const QueryAnswer& answer) {
        PartUpdate update;
        // Unanswered, or an id the SMSC forgot: it stays pending; a receipt may still come.
        if (!answer.answered || answer.refusedStatus != 0 ||
            !PartStateOfMessageState(answer.result.messageState, &update.state))
            return;
        update.key = asked[answer.index].key;
        update.part = asked[answer.index].part;
        // Only a final answer records the error code, as decimal text.
        if (update.state != SmppPartState::Pending)
            update.error = std::to_string(answer.result.errorCode);
        update.doneTime = ProviderDateOf(answer.result.finalDate);
        ApplyPartUpdate(update, ids, report, finished);
    });
    return queried.ok();
}

void UpdateProviderJournalStates(ExchangeParts program, const std::function<void(bool)>& setEnabled,
                                 const std::function<void()>& reload) {
    ProviderExchange exchange;
    // Reset first, so an account fault or file problem leaves the contact as not tried.
    SetLastProviderContact(ProviderContact::NotTried);
    ProgramStatus& status = program.status;
    const ProviderFault fault = CheckProviderAccount(program.files.Provider().account);
    if (fault != ProviderFault::None) {
        program.person.MessageBox(ProviderFaultText(fault), BoxIcon::Information, BoxButtons::Ok);
        return;
    }
    SendReportFile report;
    QString problem;
    if (!OpenOrCreateJournal(report, &problem)) {
        status.SetStatus(ids::kStatesNotUpdated);
        status.SetProgress(-1);
        program.person.MessageBox(problem, BoxIcon::Warning, BoxButtons::Ok);
        return;
    }
    const std::string idsPath = UserDataPath(kSmppIdsFileName);
    SmppIdFile ids;
    if (ids.Load(idsPath) != SmppIdsLoad::Ok) {
        status.SetStatus(ids::kStatesNotUpdated);
        status.SetProgress(-1);
        program.person.MessageBox(ProviderIdsUnreadableText(idsPath), BoxIcon::Warning,
                                  BoxButtons::Ok);
        return;
    }
    setEnabled(false);
    // While this is set, ProviderReceipts::Drain puts itself off.
    status.SetExchangeUnderWay(true);
    status.SetStatus(ids::kConnecting);
    std::vector<Receipt> receipts;
    ProviderSession session(ProviderSessionSettings(true));
    // The handler only collects; receipts are applied in batches after Listen and after the
    // queries.
    session.SetReceiptHandler([&](const Receipt& receipt) { receipts.push_back(receipt); });
    const data::ProviderAccount& account = program.files.Provider().account;
    const SessionStatus opened = session.Open(account);
    SetLastProviderContact(ContactOf(opened));
    std::vector<FinishedMessage> finished;
    QString sessionProblem = ProviderSessionText(opened, account);
    if (opened.ok()) {
        status.SetStatus(ids::kCheckingStates);
        // Receipts the SMSC kept for us come first, at the bind.
        SessionStatus served = session.Listen(platform::ScaledWait(kReceiptWait));
        ApplyReceipts(receipts, ids, report, &finished);
        receipts.clear();
        // A query run that fails with no stop or quit asked is reported as a lost link; a stop is
        // not reported.
        if (served.ok() && !QueryPendingParts(session, ids, report, &finished) &&
            !ProviderStopRequested() && !Quitting())
            sessionProblem = ProviderSessionText({SessionError::kLinkLost, 0, {}}, account);
        // Receipts that came during the queries are applied even when the queries failed.
        ApplyReceipts(receipts, ids, report, &finished);
        // A failed listen replaces the text with its own problem; the queries were not run then.
        if (!served.ok())
            sessionProblem = ProviderSessionText(served, account);
        status.SetStatus(ids::kDisconnecting);
        session.Close();
        CompactIdsIfWorth(ids, report);
    }
    report.CloseSendReport();
    program.notices.Tell(finished);
    status.SetExchangeUnderWay(false);
    if (!sessionProblem.isEmpty() && !Quitting()) {
        status.SetStatus(ids::kStatesNotUpdated);
        program.person.MessageBox(sessionProblem, BoxIcon::Warning, BoxButtons::Ok);
    }
    // Reload only after a successful bind; a failed one leaves the journal untouched.
    if (opened.ok())
        reload();
    status.SetStatus(QString());
    status.SetProgress(-1);
    setEnabled(true);
}

}  // namespace ondapost::app
