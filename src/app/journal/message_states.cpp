/*
 * Refreshes journal states on the operator account. RefreshMessageStates walks the open journal,
 * asks the gateway the state of each entry that is not final and has a message reference, and
 * applies each answer through ApplyStatus, holding the writes back until FlushUpdates.
 * UpdateJournalStates wraps that walk in an exchange: it opens or creates the journal, logs in,
 * saves the balance, refreshes, closes the file, tells the finished messages, then logs out and
 * disconnects. The provider account goes to UpdateProviderJournalStates instead. ReadJournalEntry
 * reads one entry by journal number for the detail pane.
 */
#include "app/journal/message_states.h"

#include <cstring>

#include "app/journal/journal_file.h"
#include "app/journal/provider_refresh.h"
#include "app/program_parts.h"
#include "app/quitting.h"
#include "app/send/send_notices.h"
#include "app/strings.h"
#include "data/userdata/user_data_path.h"
#include "transport/gateway/result_messages.h"

using namespace ondapost::data;
using namespace ondapost::protocol;
using namespace ondapost::platform;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Applies one ReadStatus answer to the current entry; false when it is not written back.
bool ApplyStatus(SendReportEntry& entry, const StatusOutcome& status,
                 std::int32_t firstJournalNumber, int* refund) {
    // State and detail are copied in before the switch looks at the state, so a state the switch
    // does not know still changes the entry in memory; only the caller's write-back is skipped.
    entry.state = static_cast<std::uint8_t>(status.state);
    entry.detail = static_cast<std::int16_t>(status.errorCode);
    // A zero final date keeps whatever final time the entry already had.
    if (status.finalDate != 0)
        entry.finalTime = JournalTimeOf(status.finalDate);
    switch (status.state) {
        // States 1, 3 and 99 end the message: the entry becomes final and keeps its cost.
        case 1:
        case 3:
        case 99:
            entry.flags |= kReportFinal;
            return true;
        // State 2 refunds only entries of this run; with kNoRunJournalNumber (9999999) as the
        // first number, no journal number below it refunds anything. The cost is zeroed whether or
        // not it was counted.
        case 2:
            entry.flags |= kReportFinal;
            if (entry.journalNumber >= firstJournalNumber)
                *refund += entry.cost;
            entry.cost = 0;
            return true;
        // These states clear the final flag, so the next walk asks about the entry again.
        case 12:
        case 13:
        case 18:
        case 19:
        case 21:
            entry.flags &= static_cast<std::uint8_t>(~kReportFinal);
            return true;
        default:
            return false;
    }
}

// Whether a state ends a message that way: a delivery or a failure for good. An answer that
// gives no right to read the message is taken as delivered in the journal, but nothing says
// it was: it is not told.
bool IsDelivery(int state) {
    return state == 1 || state == 3;
}
bool IsFailure(int state) {
    return state == 2 || state == 99;
}

}  // namespace

FileTime JournalTimeOf(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return 0;
    LocalDateTime civil;
    civil.year = local.tm_year + 1900;
    civil.month = local.tm_mon + 1;
    civil.day = local.tm_mday;
    civil.hour = local.tm_hour;
    civil.minute = local.tm_min;
    civil.second = local.tm_sec;
    return FileTimeFromLocal(civil);
}

std::int32_t RefreshMessageStates(SendReportFile& report, GatewayClient& gateway,
                                  ProgramStatus& statusBar, std::int32_t firstJournalNumber,
                                  int* refund, std::vector<FinishedMessage>* finished) {
    int refunded = 0;
    statusBar.SetStatus(ids::kCheckingStates);
    std::int32_t n = report.ReadReport(1);
    for (; n > 0; n = report.NextReport()) {
        // Checked before each request; a cancel drops the connection, so the walk stops with n
        // still positive.
        if (!gateway.connected() || Quitting())
            break;
        SendReportEntry& entry = report.Current();
        // Final entries and entries with no message reference have nothing to ask about.
        if ((entry.flags & kReportFinal) != 0 || entry.messageRef <= 0)
            continue;
        StatusOutcome status;
        const int result = gateway.ReadStatus(entry.messageRef, &status);
        if (result == kResultOk) {
            // UpdateReportSoon is called only when ApplyStatus accepted the state, and a finished
            // message is recorded only for a delivery or a failure, never for states such as 12 or
            // 13.
            if (ApplyStatus(entry, status, firstJournalNumber, &refunded) &&
                report.UpdateReportSoon() && finished != nullptr &&
                (IsDelivery(status.state) || IsFailure(status.state))) {
                finished->push_back(
                    {std::string(entry.recipientNumber,
                                 strnlen(entry.recipientNumber, sizeof entry.recipientNumber)),
                     IsDelivery(status.state)});
            }
        } else if (result == kResultNoRightToRead) {
            // No right to read: the entry is marked delivered at its send time and made final, but
            // is not added to finished, so the desktop is not told.
            entry.finalTime = entry.sentTime;
            entry.state = 1;
            entry.flags |= kReportFinal;
            report.UpdateReportSoon();
        }
        // Any other answer leaves the entry pending for the next refresh.
    }
    // The answers held back to be written together are in the file before anyone is told.
    report.FlushUpdates();
    // The refund is handed over only at the end, so a walk that stops early still gives the total
    // so far.
    if (refund != nullptr)
        *refund = refunded;
    return n;
}

void UpdateJournalStates(ExchangeParts program, const std::function<void(bool)>& setEnabled,
                         const std::function<void()>& reload) {
    if (program.files.ActiveKind() == data::AccountKind::Provider) {
        UpdateProviderJournalStates(program, setEnabled, reload);
        return;
    }
    SendReportFile report;
    QString journalProblem;
    // A journal that cannot be opened is reported and the page is never disabled.
    if (!OpenOrCreateJournal(report, &journalProblem)) {
        program.status.SetStatus(ids::kStatesNotUpdated);
        program.status.SetProgress(-1);
        program.person.MessageBox(journalProblem, BoxIcon::Warning, BoxButtons::Ok);
        return;
    }
    setEnabled(false);
    int credits = 0;
    const int login = program.session.ConnectAndLogin(&credits);
    // Both login results count as logged in; any other result only closes the journal and
    // re-enables the page.
    if (login == kResultOk || login == kResultLoginSecondKind) {
        // The balance the login gave is the last one known.
        program.files.Config().credits = credits;
        // The save result is kept so the warning comes only after the exchange has ended.
        const bool saved = program.files.SaveConfig();
        program.session.Settings().ShowCredits();
        std::vector<FinishedMessage> finished;
        RefreshMessageStates(report, program.session.Gateway(), program.status, kNoRunJournalNumber,
                             nullptr, &finished);
        // The journal is closed before the desktop is told and before logout, so the flushed
        // answers are already in the file.
        report.CloseSendReport();
        program.notices.Tell(finished);
        program.status.SetStatus(ids::kDisconnecting);
        // A false result from AfterResultCheck on logout or disconnect returns at once, skipping
        // the balance warning, the reload, the status reset and setEnabled(true).
        if (!program.session.AfterResultCheck(program.session.Gateway().Logout()) ||
            !program.session.AfterResultCheck(program.session.Gateway().Disconnect()))
            return;
        program.status.SetProgress(100);
        if (!saved) {
            program.person.MessageBox(BalanceNotSavedText(), BoxIcon::Warning, BoxButtons::Ok);
        }
        reload();
        program.status.SetStatus(QString());
        program.status.SetProgress(-1);
    } else {
        report.CloseSendReport();
    }
    setEnabled(true);
}

bool ReadJournalEntry(Person& person, std::int32_t journalNumber, SendReportEntry* entry) {
    SendReportFile report;
    // The journal is opened without being created; a missing file and a number ReadReport does not
    // find give the same warning.
    if (!report.OpenSendReport(kSendReportFileName) || report.ReadReport(journalNumber) <= 0) {
        person.MessageBox(Text(ids::kJournalUnreadable), BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    *entry = report.Current();
    return true;
}

}  // namespace ondapost::app
