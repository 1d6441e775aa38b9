/*
 * Runs a send on the SMPP provider account in two steps. ResolveProviderRecipients checks the
 * account, the message and every recipient entry for the page and fills a RecipientPlan;
 * SendToProvider takes that plan, resolves its entries again and submits every message through one
 * ProviderSession. Each result the session reports goes through onResult, which writes the journal
 * entry, stores the parts' ids in the id file and adds to the directory entry's counters; a
 * failure of the journal or the id file cancels the session. Receipts collected by the session's
 * handler are applied after the submit, after a short listen and after closing.
 */
#include "app/send/provider_send.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "app/account/provider_texts.h"
#include "app/fields/field_refusal.h"
#include "app/fields/text_boundary.h"
#include "app/journal/journal_file.h"
#include "app/journal/provider_refresh.h"
#include "app/journal/provider_states.h"
#include "app/quitting.h"
#include "app/send/provider_link.h"
#include "app/send/provider_notices.h"
#include "app/send/recipient_list.h"
#include "app/send/send_notices.h"
#include "app/strings.h"
#include "data/userdata/smpp_ids.h"
#include "data/userdata/user_data_path.h"
#include "platform/waits.h"
#include "protocol/result_codes.h"
#include "transport/smpp/provider_session.h"

using namespace ondapost::data;
using namespace ondapost::transport;
using ondapost::transport::smpp::ProviderSession;
using ondapost::transport::smpp::RecipientOutcome;
using ondapost::transport::smpp::RecipientResult;
using ondapost::transport::smpp::SessionError;
using ondapost::transport::smpp::SessionStatus;
namespace smpp = ondapost::transport::smpp;

namespace ondapost::app {
namespace {

// The translation context of the texts this file builds itself rather than taking by id.
constexpr char kContext[] = "SendRun";
// The nominal wait after the last message for the receipts already on their way.
constexpr std::chrono::milliseconds kReceiptWait{2000};
// The result handed to hooks.attempted for a message the provider did not take; a taken one gets
// protocol::kResultOk.
constexpr int kResultRefused = 2;

// A program string by id in Windows-1252 bytes, for the "everyone" entry the resolver compares
// with and the placeholder a confidential message is journaled as.
std::string Windows1252Text(int stringId) {
    std::string bytes;
    ToWindows1252(Text(stringId), &bytes);
    return bytes;
}

// The journal's copy of a text: Windows-1252, a "?" for each character it has no code for.
std::string JournalText(const QString& text) {
    std::string bytes;
    // One code point at a time, so a character without a code costs one "?" and not the whole
    // text; a high surrogate followed by a low one is a span of 2, so a character outside the BMP
    // becomes a single "?", and a lone surrogate goes alone.
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype span = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                                       text.at(at + 1).isLowSurrogate()
                                   ? 2
                                   : 1;
        std::string one;
        bytes += ToWindows1252(text.mid(at, span), &one) ? one : std::string("?");
        at += span;
    }
    return bytes;
}

// At most size - 1 bytes are copied and everything after them is zeroed, so the field always ends
// with a NUL and keeps no earlier bytes: size 5 and "123456" give "1234" and a NUL. size must be
// at least 1.
void CopyField(char* field, std::size_t size, std::string_view text) {
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

// Kinds whose one entry gives several numbers; their messages share the entry's batch number in
// the journal, while a typed number or a directory name gets batch 0.
bool IsBatch(RecipientKind kind) {
    return kind == RecipientKind::Everyone || kind == RecipientKind::Group ||
           kind == RecipientKind::OutlookList;
}

// One message of the batch: whom it goes to and what its journal entry says of it.
struct Target {
    std::string number;
    std::string label;
    std::int32_t batch = 0;
    std::int32_t statsEntry = 0;  // the directory entry whose counters it adds to; 0: none
};

// The parts of a message as the id file keeps them, from the session's answer.
std::vector<SmppPart> PartsOf(const RecipientResult& result) {
    // The part count is the larger of the parts the session reported and the ids it returned, so
    // no id is dropped and parts without one still get a slot. With parts 3, ids {"a", ""} and a
    // refusal, part 0 keeps "a" and parts 1 and 2 become Rejected with the status text.
    std::vector<SmppPart> parts(std::max<std::size_t>(result.parts, result.messageIds.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SmppPart& part = parts[i];
        if (i < result.messageIds.size())
            part.messageId = result.messageIds[i].substr(0, kSmppMessageIdMax);
        if (!part.messageId.empty())
            continue;  // taken: pending until its receipt
        // A part without an id is Lost when the whole message was lost on the link, otherwise
        // refused by the provider.
        if (result.outcome == RecipientOutcome::kLost) {
            part.state = SmppPartState::Lost;
        } else {
            part.state = SmppPartState::Rejected;
            part.error = CommandStatusText(result.commandStatus).toStdString();
        }
    }
    // A result with neither parts nor ids still needs one part, so the id file records the message
    // as rejected.
    if (parts.empty())
        parts.push_back({{}, SmppPartState::Rejected, {}});
    for (SmppPart& part : parts)
        part.error = part.error.substr(0, kSmppErrorMax);
    return parts;
}

}  // namespace

// Stops at the first problem, tells it through RefuseField and puts *focus on that field; the plan
// is reset first so nothing of an earlier check remains.
bool ResolveProviderRecipients(ExchangeParts program, OutlookSource& outlook,
                               const SendRunRequest& request, RecipientPlan* plan,
                               SendField* focus) {
    *plan = RecipientPlan{};
    Person& person = program.person;
    const auto refuse = [&](const QString& text, SendField field) {
        *focus = RefuseField(person, field, text);
        return false;
    };
    // An incomplete account is told in a message box rather than beside a field, and the focus
    // still goes to the recipient.
    const ProviderFault fault = CheckProviderAccount(program.files.Provider().account);
    if (fault != ProviderFault::None) {
        person.MessageBox(ProviderFaultText(fault), BoxIcon::Information, BoxButtons::Ok);
        *focus = SendField::Recipient;
        return false;
    }
    if (request.message.trimmed().isEmpty())
        return refuse(Text(ids::kEmptyMessage), SendField::Message);

    const AppConfig& config = program.files.Config();
    // A group page names recipients, a single page a mobile number, so a bad entry is refused with
    // a different text.
    const int badNameId = request.groupPage ? ids::kBadRecipient : ids::kBadMobile;
    std::string field;
    QString refused;
    // The recipient field must convert whole to Windows-1252; `refused` receives the characters
    // that have no code, which the refusal names.
    if (!ToWindows1252(request.recipient, &field, &refused))
        return refuse(UnsupportedCharacterText(refused), SendField::Recipient);
    // When the list is too long, entries still holds every piece, so its size is the count the
    // refusal shows against kRecipientListCapacity before it is cleared.
    if (!SplitRecipientField(field, request.groupPage, &plan->entries)) {
        const std::size_t count = plan->entries.size();
        plan->entries.clear();
        return refuse(TooManyRecipientsText(count, kRecipientListCapacity), SendField::Recipient);
    }
    plan->providerText = request.message;
    // The signature is a fixed char array, read up to its first NUL or its full size, and joined
    // after one space.
    if (request.withSignature) {
        plan->providerText +=
            QLatin1Char(' ') +
            FromWindows1252({config.signature, strnlen(config.signature, sizeof config.signature)});
    }
    // Derived after the signature is added, so the journal keeps the text exactly as the provider
    // gets it.
    plan->composedText = JournalText(plan->providerText);

    // Resolve takes each entry by reference and may rewrite it, for example into a normalized
    // number, so plan->entries keeps the resolved forms SendToProvider starts from.
    RecipientResolver resolver(&program.files.Countries(), config, outlook,
                               Windows1252Text(ids::kEveryone));
    for (std::string& entry : plan->entries) {
        const ResolvedEntry resolved = resolver.Resolve(entry, request.groupPage);
        // An unreadable Outlook gets its own warning, and the entry's refusal text is still
        // checked after it.
        if (resolved.error == RecipientError::OutlookUnreadable)
            person.MessageBox(Text(ids::kOutlookUnreadable), BoxIcon::Warning, BoxButtons::Ok);
        const QString refusal = RecipientRefusalText(resolved, entry, badNameId);
        if (!refusal.isEmpty())
            return refuse(refusal, SendField::Recipient);
        // Counts numbers, not entries: a group of 12 members adds 12.
        plan->messageCount += static_cast<int>(resolved.numbers.size());
    }
    // Entries can all pass their checks and still give no number, and a run with nobody to send to
    // is refused here.
    if (plan->messageCount < 1) {
        return refuse(
            QCoreApplication::translate(kContext, "Aucun destinataire à qui envoyer ce message."),
            SendField::Recipient);
    }
    return true;
}

// Totals are zeroed first. The ProviderExchange marks the main-thread exchange for the whole run
// and starts with no stop asked; the last contact is reset so a run stopped before opening does
// not keep an earlier one.
bool SendToProvider(ExchangeParts program, OutlookSource& outlook, const RecipientPlan& plan,
                    const QString& destinationName, const SendOptions& options, bool groupPage,
                    const ProviderRunHooks& hooks, SendTotals* totals) {
    *totals = SendTotals{};
    ProviderExchange exchange;
    SetLastProviderContact(ProviderContact::NotTried);
    Person& person = program.person;
    ProgramStatus& status = program.status;
    // An empty plan returns before any message box or status change.
    if (plan.messageCount < 1)
        return false;
    if (const QString refusal = ProviderOptionsRefusal(options); !refusal.isEmpty()) {
        person.MessageBox(refusal, BoxIcon::Warning, BoxButtons::Ok);
        return false;
    }
    // The common way out on an error: failed status, progress bar hidden with -1, a warning, and
    // false.
    const auto stop = [&](const QString& text) {
        status.SetStatus(ids::kSendFailed);
        status.SetProgress(-1);
        person.MessageBox(text, BoxIcon::Warning, BoxButtons::Ok);
        return false;
    };
    SendReportFile report;
    QString journalProblem;
    // The journal and the id file are both opened before any message goes, so no message can be
    // taken without a place to record it; an id file that does not load Ok stops the run
    // untouched.
    if (!OpenOrCreateJournal(report, &journalProblem))
        return stop(journalProblem);
    const std::string idsPath = UserDataPath(kSmppIdsFileName);
    SmppIdFile ids;
    if (ids.Load(idsPath) != SmppIdsLoad::Ok)
        return stop(ProviderIdsUnreadableText(idsPath));

    // The recipients again, as the operator's run does: the directory may have changed.
    FailureReport failures;
    std::string name;
    ToWindows1252(destinationName, &name);
    // Opened ReadWrite, unlike the page's check, so the sent and accepted counters of directory
    // entries can be updated.
    RecipientResolver resolver(&program.files.Countries(), program.files.Config(), outlook,
                               Windows1252Text(ids::kEveryone), FileAccess::ReadWrite);
    DirectoryFile* directory = resolver.Directory();
    // The provider text's UTF-16 code units, copied once and given to every outgoing message.
    const std::u16string text(reinterpret_cast<const char16_t*>(plan.providerText.utf16()),
                              static_cast<std::size_t>(plan.providerText.size()));
    std::vector<Target> targets;
    std::vector<smpp::OutgoingMessage> batch;
    for (const std::string& planned : plan.entries) {
        // The batch number is read for each entry, so all numbers of one group, list or everyone
        // share it.
        const std::int32_t nextBatch = report.NextBatchNumber();
        std::string entry = planned;
        const ResolvedEntry resolved = resolver.Resolve(entry, groupPage);
        const QString entryText = FromWindows1252(entry);
        // An entry with an error and no number is reported once; one with an error that still has
        // numbers, such as an Outlook list stopped at a bad contact, sends to those.
        if (resolved.error != RecipientError::None && resolved.numbers.empty())
            failures.AddLine(entryText, Text(ids::kBadRecipient));
        // Group members whose directory entries vanished since are listed in the failure report
        // one by one.
        for (const std::int32_t member : resolved.missingMembers) {
            failures.AddLine(
                entryText, QCoreApplication::translate(kContext, "membre n°%1 absent de l'annuaire")
                               .arg(member));
        }
        // targets and batch grow in step, so a result's index into batch also picks its target.
        for (const RecipientNumber& number : resolved.numbers) {
            Target target;
            target.number = number.number;
            // A number without a label of its own, such as a typed number or a directory name,
            // takes the destination name.
            target.label = number.label.empty() ? name : number.label;
            target.batch = IsBatch(resolved.kind) ? nextBatch : 0;
            // On a group page, group and everyone members count against their own directory
            // entries; on a single page the number is looked up by mobile, only when a destination
            // name is set. onResult counts only entries above 0.
            if (groupPage &&
                (resolved.kind == RecipientKind::Group || resolved.kind == RecipientKind::Everyone))
                target.statsEntry = number.directoryEntry;
            else if (!groupPage && !name.empty() && directory != nullptr)
                target.statsEntry = directory->FindEntryByMobile(number.number.c_str());
            targets.push_back(std::move(target));
            smpp::OutgoingMessage message;
            message.recipient = number.number;
            message.text = text;
            message.flash = options.flash;
            batch.push_back(std::move(message));
        }
    }

    if (batch.empty()) {
        // Every entry failed to resolve since the page's check: nobody to send to.
        if (directory != nullptr)
            directory->CloseDirectory();
        // The directory and the journal are closed before telling, as on every other way out after
        // they opened.
        report.CloseSendReport();
        return stop(failures.Text());
    }

    status.SetStatus(ids::kConnecting);
    // Progress runs 5 while connecting, 10 to 90 as results settle, 100 at the end.
    status.SetProgress(5);
    std::vector<protocol::smpp::Receipt> receipts;
    const ProviderAccount& account = program.files.Provider().account;
    // The main thread's settings: the session runs the pump hook while it waits and ends when the
    // person cancels or quits.
    smpp::SessionSettings settings = ProviderSessionSettings(true);
    // The session pauses by itself when the provider asks to slow down; the status bar says why
    // the run waits.
    settings.onThrottled = [&](std::chrono::milliseconds) {
        status.SetStatus(ProviderThrottledStatus());
    };
    ProviderSession session(std::move(settings));
    // Receipts are only collected here; they reach the journal through ApplyReceipts after Submit
    // returns.
    session.SetReceiptHandler(
        [&](const protocol::smpp::Receipt& receipt) { receipts.push_back(receipt); });
    const SessionStatus opened = session.Open(account);
    // The contact is recorded whether the open worked or not.
    SetLastProviderContact(ContactOf(opened));
    if (!opened.ok()) {
        if (directory != nullptr)
            directory->CloseDirectory();
        report.CloseSendReport();
        // A cancel or a quit ends without a message box: the status is cleared and the bar hidden.
        if (opened.error == SessionError::kCancelled || Quitting()) {
            status.SetStatus(QString());
            status.SetProgress(-1);
            return false;
        }
        return stop(ProviderSessionText(opened, account));
    }

    status.SetStatus(ids::kSending);
    // The options' flags, shared by every entry; kReportFinal is added to a message's own flags
    // when its parts' state is final.
    const std::uint8_t flags = ReportFlagsOf(options);
    const std::string confidentialText = Windows1252Text(ids::kConfidentialText);
    bool journalFailed = false;
    bool idsFailed = false;
    std::vector<UnrecordedMessage> unrecorded;
    // attempts counts every result past the NotSent and Invalid outcomes, accepted the ones the
    // provider took, settled every result with a target, for the progress.
    int attempts = 0;
    int accepted = 0;
    int settled = 0;
    const int messageCount = static_cast<int>(batch.size());
    const auto onResult = [&](const RecipientResult& result) {
        // A result whose index has no target is ignored and not counted.
        if (result.index >= targets.size())
            return;
        const Target& target = targets[result.index];
        ++settled;
        if (messageCount > 1) {
            status.SetStatus(
                QStringLiteral("%1 %2/%3").arg(Text(ids::kSending)).arg(settled).arg(messageCount));
        }
        // Progress from 10 to 90: 3 of 4 settled gives 10 + 3 * 80 / 4 = 70.
        status.SetProgress(10 + settled * 80 / std::max(1, messageCount));
        const bool taken = result.outcome == RecipientOutcome::kAccepted;
        // These two outcomes only add a failure line and return: no journal entry, id, hook call
        // or counter for them.
        if (result.outcome == RecipientOutcome::kNotSent) {
            failures.AddNumber(target.number, NotSentText());
            return;
        }
        if (result.outcome == RecipientOutcome::kInvalid) {
            failures.AddNumber(target.number, ProviderInvalidText());
            return;
        }
        ++attempts;
        const std::vector<SmppPart> parts = PartsOf(result);
        const ProviderJournalState state = JournalStateOfParts(parts);
        // Once the journal failed no slot is reserved; the entry is still built with journal
        // number 0 for the hooks.
        const std::int32_t journal = journalFailed ? 0 : report.ReserveSlot();
        SendReportEntry& written = report.Current();
        written = SendReportEntry{};
        written.journalNumber = journal;
        written.batchNumber = target.batch;
        written.sentTime = LocalFileTimeNow();
        written.flags = static_cast<std::uint8_t>(flags | (state.final ? kReportFinal : 0));
        written.state = state.state;
        written.detail = state.detail;
        // A message final at once gets its final time equal to its sent time, as no receipt is
        // awaited for it.
        if (state.final)
            written.finalTime = written.sentTime;
        CopyField(written.recipientLabel, kDestinationLabelLength + 1, target.label);
        CopyField(written.recipientNumber, sizeof written.recipientNumber, target.number);
        CopyField(written.messageText, sizeof written.messageText,
                  options.confidential ? confidentialText : plan.composedText);
        // Written at once: a crash or a lost link later keeps every message taken so far.
        if (journalFailed || !report.AppendReport()) {
            // Only the first journal failure cancels the session; after it no append is tried, and
            // each taken message goes in `unrecorded` for the warning at the end.
            if (!journalFailed)
                session.Cancel();  // nothing more goes that the journal cannot follow
            journalFailed = true;
            if (taken)
                unrecorded.push_back({target.number, 0});
        } else if (!idsFailed && !ids.Put({{journal, written.sentTime}, parts})) {
            idsFailed = true;
            session.Cancel();
        }
        // The hooks run for every attempted message, even when the journal or the id file failed.
        if (hooks.sent)
            hooks.sent(written, result.messageIds);
        if (hooks.attempted)
            hooks.attempted(written, taken ? protocol::kResultOk : kResultRefused);
        if (taken) {
            ++accepted;
        } else if (result.outcome == RecipientOutcome::kLost) {
            failures.AddNumber(target.number, ProviderLostText());
        } else {
            failures.AddNumber(target.number, ProviderRefusedText(result.commandStatus));
        }
        // The counters change only when the entry still reads back under that number, so a deleted
        // entry does not credit another.
        if (target.statsEntry > 0 && directory != nullptr &&
            directory->ReadEntry(target.statsEntry) == target.statsEntry) {
            DirectoryEntry& counted = directory->Current();
            ++counted.sentCount;
            if (taken)
                ++counted.acceptedCount;
            directory->UpdateEntry();
        }
    };
    // Submit returns when the batch ends, whole or cancelled; onResult runs during it.
    const SessionStatus sent = session.Submit(batch, onResult);
    totals->attempts = attempts;
    totals->accepted = accepted;
    if (directory != nullptr)
        directory->CloseDirectory();

    // What came back already, then what is on its way. No query_sm here: a provider's receipts
    // take seconds to minutes, and asking for every part would hold the run as long; the
    // receipts go on arriving through the program's listener, and "Mettre à jour" asks for
    // what is still pending.
    std::vector<FinishedMessage> finished;
    ApplyReceipts(receipts, ids, report, &finished);
    receipts.clear();
    QString sessionProblem;
    // A cancel or a quit is not a session problem: no text, and the wait for receipts is skipped.
    const bool stopped = sent.error == SessionError::kCancelled || Quitting();
    if (!sent.ok() && !stopped) {
        sessionProblem = ProviderSessionText(sent, account);
    } else if (sent.ok() && !journalFailed && !idsFailed) {
        status.SetStatus(ids::kCheckingStates);
        // The short wait runs only when the submit ended well and both files held, for
        // kReceiptWait scaled by the platform.
        session.Listen(platform::ScaledWait(kReceiptWait));
        ApplyReceipts(receipts, ids, report, &finished);
        receipts.clear();
    }
    status.SetStatus(ids::kDisconnecting);
    session.Close();
    ApplyReceipts(receipts, ids, report, &finished);  // those read while unbinding
    CompactIdsIfWorth(ids, report);
    report.CloseSendReport();
    // Messages finished by receipts are told after the journal closed.
    program.notices.Tell(finished);
    if (hooks.pagesChanged)
        hooks.pagesChanged();
    // On a quit the journal is already saved; the run returns without any message box.
    if (Quitting())
        return false;
    status.SetProgress(100);

    // The journal and id file warnings come before the failure report.
    if (journalFailed)
        person.MessageBox(JournalNotWrittenText(unrecorded), BoxIcon::Warning, BoxButtons::Ok);
    if (idsFailed)
        person.MessageBox(ProviderIdsNotWrittenText(), BoxIcon::Warning, BoxButtons::Ok);
    // A cancelled or stopped run is never faultless, even when every message sent was taken.
    const bool faultless = failures.count() == 0 && !journalFailed && !idsFailed &&
                           sessionProblem.isEmpty() && !stopped;
    if (faultless) {
        status.SetStatus(ids::kSendSucceeded);
    } else {
        if (failures.count() > 0 || !sessionProblem.isEmpty()) {
            // Failures come first, then the hint to see the journal, and a session problem goes
            // before both.
            QString told = failures.count() > 0
                               ? failures.Text() + QStringLiteral("\n\n") + Text(ids::kSeeJournal)
                               : Text(ids::kSeeJournal);
            if (!sessionProblem.isEmpty())
                told = sessionProblem + QStringLiteral("\n\n") + told;
            person.MessageBox(told, BoxIcon::Warning, BoxButtons::Ok);
        }
        status.SetStatus(ids::kSendHadErrors);
    }
    status.SetStatus(QString());
    status.SetProgress(-1);
    return faultless;
}

}  // namespace ondapost::app
