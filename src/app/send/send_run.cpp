/*
 * Runs a send from the send page. SendFromPage calls ResolveRecipients, which checks the account
 * and message, splits and resolves the field, and prices every number into a RecipientPlan; it
 * then checks the options and calls SendToRecipients. SendToRecipients logs in and repeats
 * RunOnce, which resolves the entries again, sends each number, writes one journal entry per
 * attempt, counts directory statistics, refreshes message states, saves the configuration and
 * reports. When a pass ends short of credits, OfferTeletel may switch the transport; the next pass
 * skips what AcceptedMessages holds. Provider accounts branch to separate functions at both
 * stages.
 */
#include "app/send/send_run.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "app/account/account_page.h"
#include "app/fields/field_refusal.h"
#include "app/fields/refused_character.h"
#include "app/fields/text_boundary.h"
#include "app/journal/journal_file.h"
#include "app/journal/message_states.h"
#include "app/quitting.h"
#include "app/send/composer.h"
#include "app/send/directory_tallies.h"
#include "app/send/provider_notices.h"
#include "app/send/provider_send.h"
#include "app/send/recipient_list.h"
#include "app/send/send_notices.h"
#include "app/send/send_options_form.h"
#include "app/send/sms_parts.h"
#include "app/strings.h"
#include "data/numbers/numbers.h"
#include "data/userdata/groups.h"
#include "data/userdata/user_data_path.h"
#include "platform/pump.h"
#include "platform/waits.h"
#include "transport/gateway/result_messages.h"

using namespace ondapost::data;
using namespace ondapost::protocol;
using namespace ondapost::platform;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

constexpr char kContext[] = "SendRun";
// The result RunOnce treats as a refusal for credit.
constexpr int kResultNoCredit = 36;
// Pause before the state refresh, scaled by ScaledWait.
constexpr std::chrono::milliseconds kRefreshDelay{2000};

std::string Windows1252Text(int stringId) {
    std::string bytes;
    // The conversion's result is not checked; the bytes are whatever ToWindows1252 left.
    ToWindows1252(Text(stringId), &bytes);
    return bytes;
}

void CopyField(char* field, std::size_t size, std::string_view text) {
    // Same cut-and-zero rule as the options record: at most size−1 bytes, then zeros to the end.
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

// Waits before the status refresh, answering the window; a cancel cuts it short.
void WaitBeforeRefresh(const GatewayClient& gateway) {
    const auto end = std::chrono::steady_clock::now() + ScaledWait(kRefreshDelay);
    // Sleeping in slices of at most 10 ms keeps the window answering.
    while (std::chrono::steady_clock::now() < end && gateway.connected() && !Quitting()) {
        RunPumpHook();
        const auto left = end - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(10)));
    }
}

// One failure-report line per group member missing from the directory.
QString MissingMemberText(std::int32_t member) {
    return QCoreApplication::translate(kContext, "membre n°%1 absent de l'annuaire").arg(member);
}

// Entries of these kinds share one journal batch number; typed numbers and directory names get 0.
bool IsBatch(RecipientKind kind) {
    return kind == RecipientKind::Everyone || kind == RecipientKind::Group ||
           kind == RecipientKind::OutlookList;
}

}  // namespace

// Counted by list entry and number: the same number twice in one group is two messages.
void AcceptedMessages::Add(std::size_t entry, const std::string& number) {
    // Only queued here; TakeOne folds the queue into the per-pair counts.
    added_.emplace_back(entry, number);
    ++count_;
}

bool AcceptedMessages::TakeOne(std::size_t entry, const std::string& number) {
    // Queued pairs are folded first. Example: entry 2 with the same number added twice gives a
    // count of 2, so two TakeOne calls return true and a third returns false.
    for (auto& message : added_)
        ++counts_[std::move(message)];
    added_.clear();
    const auto found = counts_.find({entry, number});
    if (found == counts_.end() || found->second == 0)
        return false;
    --found->second;
    --count_;
    return true;
}

// Maps the options onto the journal entry's flag bits.
std::uint8_t ReportFlagsOf(const SendOptions& options) {
    std::uint8_t flags = 0;
    if (options.flash)
        flags |= kReportFlash;
    if (options.emailOnFailure)
        flags |= kReportMailOnFailure;
    if (options.emailOnSuccess)
        flags |= kReportMailOnSuccess;
    if (options.deferred)
        flags |= kReportDeferred;
    if (options.confidential)
        flags |= kReportConfidential;
    return flags;
}

// Example: 23 entries with capacity 20 gives "...contient 23, ... 20 au plus."
QString TooManyRecipientsText(std::size_t count, std::size_t capacity) {
    return QCoreApplication::translate(
               kContext,
               "Trop de destinataires : la liste en contient %1, elle peut en contenir %2 au "
               "plus.")
        .arg(count)
        .arg(capacity);
}

SendService::SendService(ExchangeParts program)
    : person_(program.person),
      status_(program.status),
      session_(program.session),
      files_(program.files),
      notices_(program.notices),
      outlookContacts_(program.files),
      outlook_(&outlookContacts_) {}

void SendService::SetOutlook(OutlookSource* outlook) {
    // A null Outlook source falls back to noOutlook_, so outlook_ is never null.
    outlook_ = outlook != nullptr ? outlook : &noOutlook_;
}

void SendService::PagesChanged() {
    if (pagesChanged_)
        pagesChanged_();
}

QStringList SendService::RecipientChoices() {
    // Each group and Outlook list is prepended, so the Outlook lists come first, then the groups,
    // both in reverse of the order they were read, with "every recipient" last. The " *" mark is
    // what SplitRecipientField strips.
    QStringList choices{Text(ids::kEveryone)};
    GroupFile groups;
    std::string name;
    for (bool more = groups.FirstGroup(&name); more; more = groups.NextGroup(&name))
        choices.prepend(FromWindows1252(name));
    groups.EndGroupSearch();
    if (outlook_->Available()) {
        std::vector<std::string> lists;
        if (outlook_->ListNames(&lists) == OutlookRead::Ok) {
            for (const std::string& list : lists)
                choices.prepend(FromWindows1252(list) + QStringLiteral(" *"));
        } else {
            // A failed Outlook read only warns; the groups and the "every recipient" entry are
            // still offered.
            person_.MessageBox(Text(ids::kOutlookUnreadable), BoxIcon::Warning, BoxButtons::Ok);
        }
    }
    return choices;
}

bool SendService::ResolveRecipients(const SendRunRequest& request, RecipientPlan* plan,
                                    SendField* focus) {
    *plan = RecipientPlan{};
    Person& person = person_;
    const AppConfig& config = files_.Config();
    // The page puts the focus on the field a refusal names.
    const auto refuse = [&](const QString& text, SendField field) {
        *focus = RefuseField(person, field, text);
        return false;
    };
    // Provider accounts branch off before the account checks below.
    if (files_.ActiveKind() == AccountKind::Provider)
        return ResolveProviderRecipients(Parts(), *outlook_, request, plan, focus);
    // userId empty gives kNoAccount; otherwise the empty password gives kNotActivated.
    if (config.userId[0] == '\0' || config.password[0] == '\0') {
        // No fault of the page's: the person is told what the account lacks.
        person.MessageBox(Text(config.userId[0] == '\0' ? ids::kNoAccount : ids::kNotActivated),
                          BoxIcon::Information, BoxButtons::Ok);
        *focus = SendField::Recipient;
        return false;
    }
    std::string message;
    QString refused;
    // Blanks alone are no message either: nothing would be read, yet it would be charged.
    if (request.message.trimmed().isEmpty())
        return refuse(Text(ids::kEmptyMessage), SendField::Message);
    if (!ToWindows1252(request.message, &message, &refused))
        return refuse(UnsupportedCharacterText(refused), SendField::Message);

    const int badNameId = request.groupPage ? ids::kBadRecipient : ids::kBadMobile;
    std::string field;
    if (!ToWindows1252(request.recipient, &field, &refused))
        return refuse(UnsupportedCharacterText(refused), SendField::Recipient);
    // On overflow the entries are kept only long enough to count them, so a refused plan holds
    // none.
    if (!SplitRecipientField(field, request.groupPage, &plan->entries)) {
        const std::size_t count = plan->entries.size();
        plan->entries.clear();
        return refuse(TooManyRecipientsText(count, kRecipientListCapacity), SendField::Recipient);
    }

    const std::string signature(config.signature,
                                strnlen(config.signature, sizeof config.signature));
    // Composed once with the signature, so the price is for the SMS count of the text that is
    // actually sent.
    plan->composedText = ComposedText(message, signature, request.withSignature);
    const int smsCount = SmsCount(plan->composedText);

    // Read only here. Resolve may rewrite an entry in plan->entries to its international form, and
    // RunOnce resolves those entries again; the plan keeps only the entries, the message count and
    // the cost.
    RecipientResolver resolver(&files_.Countries(), config, *outlook_,
                               Windows1252Text(ids::kEveryone));
    for (std::string& entry : plan->entries) {
        const ResolvedEntry resolved = resolver.Resolve(entry, request.groupPage);
        if (resolved.error == RecipientError::OutlookUnreadable)
            person.MessageBox(Text(ids::kOutlookUnreadable), BoxIcon::Warning, BoxButtons::Ok);
        const QString refusal = RecipientRefusalText(resolved, entry, badNameId);
        if (!refusal.isEmpty())
            return refuse(refusal, SendField::Recipient);
        for (const RecipientNumber& number : resolved.numbers) {
            ++plan->messageCount;
            plan->totalCost += MessagePrice(number.number.c_str(), smsCount, &files_.Countries(),
                                            config.transport);
        }
    }
    if (plan->messageCount < 1) {
        // A group whose members all left the directory, an empty directory: nobody to send to.
        return refuse(
            QCoreApplication::translate(kContext, "Aucun destinataire à qui envoyer ce message."),
            SendField::Recipient);
    }
    return true;
}

bool SendService::SendToRecipients(const RecipientPlan& plan, const QString& destinationName,
                                   const SendOptions& options, bool groupPage, SendTotals* totals) {
    if (files_.ActiveKind() == AccountKind::Provider) {
        return SendToProvider(Parts(), *outlook_, plan, destinationName, options, groupPage,
                              {messageAttempted_, providerMessageSent_, pagesChanged_}, totals);
    }
    *totals = SendTotals{};
    if (plan.messageCount < 1)
        return false;
    int credits = 0;
    int login = session_.ConnectAndLogin(&credits);
    if (login != kResultOk && login != kResultLoginSecondKind)
        return false;
    std::string name;
    ToWindows1252(destinationName, &name);
    // Starts at the priced total; each accepted message lowers it in RunOnce.
    int costNeeded = plan.totalCost;
    // What the gateway accepted so far: a pass over Teletel after a credit shortage sends only
    // the rest, or every message already paid for would go (and be paid for) twice.
    AcceptedMessages accepted;
    while (true) {
        // Only a credit shortage loops: after the person accepts Teletel, the loop logs in again
        // and runs one more pass.
        switch (RunOnce(plan, name, options, groupPage, &accepted, &credits, &costNeeded, totals)) {
            case RunEnd::Done:
                return true;
            case RunEnd::Failed:
            case RunEnd::Stopped:
                return false;
            case RunEnd::CreditShortage:
                break;
        }
        if (!OfferTeletel(costNeeded, credits))
            return false;
        login = session_.ConnectAndLogin(&credits);
        if (login != kResultOk && login != kResultLoginSecondKind) {
            status_.SetStatus(QString());
            status_.SetProgress(-1);
            return false;
        }
        // Over Teletel the line pays, so the next pass is not stopped by the credit check.
        costNeeded = 0;
    }
}

SendService::RunEnd SendService::RunOnce(const RecipientPlan& plan,
                                         const std::string& destinationName,
                                         const SendOptions& options, bool groupPage,
                                         AcceptedMessages* accepted, int* credits, int* costNeeded,
                                         SendTotals* totals) {
    GatewayClient& gateway = session_.Gateway();
    AppConfig& config = files_.Config();
    const bool teletel = gateway.transport() == kTransportTeletel;
    // Logout then Disconnect, each through AfterResultCheck; false means the session asked to
    // stop.
    auto hangUp = [&] {
        return session_.AfterResultCheck(gateway.Logout()) &&
               session_.AfterResultCheck(gateway.Disconnect());
    };

    SendReportFile report;
    QString journalProblem;
    if (!OpenOrCreateJournal(report, &journalProblem)) {
        if (!hangUp())
            return RunEnd::Stopped;
        status_.SetStatus(ids::kSendFailed);
        status_.SetProgress(-1);
        person_.MessageBox(journalProblem, BoxIcon::Warning, BoxButtons::Ok);
        return RunEnd::Failed;
    }

    status_.SetStatus(ids::kSending);
    FailureReport failures;
    const QString notSent = NotSentText();
    const std::string confidentialText = Windows1252Text(ids::kConfidentialText);
    const QString unresolvable = Text(ids::kBadRecipient);
    const std::uint8_t flags = ReportFlagsOf(options);

    RecipientResolver resolver(&files_.Countries(), config, *outlook_,
                               Windows1252Text(ids::kEveryone), FileAccess::ReadWrite);
    DirectoryFile* directory = resolver.Directory();
    DirectoryTallies tallies(directory);

    // The messages of this pass: those an earlier pass had accepted are left out.
    AcceptedMessages sentBefore = *accepted;
    // Example: plan of 5 with 3 accepted before gives 2, shown as ".../2". The floor of 1 keeps
    // the progress division defined.
    const int messageCount = std::max(1, plan.messageCount - accepted->count());
    std::int32_t firstJournal = kNoRunJournalNumber;
    int attempts = 0;
    int acceptedNow = 0;
    // Not enough credits for the whole list: nothing is attempted.
    const bool tooFewCredits = *credits < *costNeeded;
    bool shortage = tooFewCredits;
    // Once the journal cannot record an entry, nothing more is sent: every message sent
    // must be found in the journal.
    bool journalFailed = false;
    std::vector<UnrecordedMessage> unrecorded;
    int progress = 10;
    // "Envoi en cours... 3/4": the parts that stay the same are made once for the run.
    const QString sendingPrefix = Text(ids::kSending) + QLatin1Char(' ');
    const QString ofCount = QLatin1Char('/') + QString::number(messageCount);
    if (!tooFewCredits) {
        for (std::size_t index = 0; index < plan.entries.size(); ++index) {
            // Taken before resolving, and used only by the batch kinds.
            const std::int32_t nextBatch = report.NextBatchNumber();
            // A copy, because Resolve rewrites its entry.
            std::string entry = plan.entries[index];
            const ResolvedEntry resolved = resolver.Resolve(entry, groupPage);
            const std::int32_t batch = IsBatch(resolved.kind) ? nextBatch : 0;
            const QString entryText = FromWindows1252(entry);
            // An error that still produced numbers adds no line here.
            if (resolved.error != RecipientError::None && resolved.numbers.empty())
                failures.AddLine(entryText, unresolvable);
            for (const std::int32_t member : resolved.missingMembers)
                failures.AddLine(entryText, MissingMemberText(member));
            for (const RecipientNumber& target : resolved.numbers) {
                // Accepted in an earlier pass: skipped, and not counted as an attempt.
                if (sentBefore.TakeOne(index, target.number))
                    continue;
                if (plan.messageCount > 1)
                    status_.SetStatus(sendingPrefix + QString::number(acceptedNow + 1) + ofCount);
                if (journalFailed || !gateway.connected()) {
                    // Stopped or cancelled: the rest is not attempted, only reported.
                    failures.AddNumber(target.number, notSent);
                    continue;
                }
                ++attempts;
                // The reserved journal number goes to the gateway as privateReference, tying the
                // gateway's reference to this entry. The first one tells the refresh where this
                // run starts.
                const std::int32_t journal = report.ReserveNextSlot();
                if (firstJournal == kNoRunJournalNumber)
                    firstJournal = journal;
                const std::string label = target.label.empty() ? destinationName : target.label;
                // Example with 4 messages: the upper end goes 30, 50, 70, 90 over the attempts,
                // and each send reports within progress..upper.
                const int upper = std::min(90, 10 + attempts * 80 / messageCount);
                status_.SetProgressSubRange(progress, upper);

                SendOutcome outcome;
                const std::string shownLabel = label.substr(0, kDestinationLabelLength);
                OutgoingMessage message;
                message.messageType = kMessageTypeSms;
                // Pointers into strings that outlive the Send call.
                message.destinationNumber = target.number.c_str();
                message.destinationName = shownLabel.c_str();
                message.originatorNumber = config.mobileNumber;
                message.options = options;
                message.noticeEmail = config.email;
                message.text = plan.composedText.c_str();
                message.privateReference = journal;
                const int result = gateway.Send(message, status_.ProgressNotices(), &outcome);

                SendReportEntry& written = report.Current();
                // Cleared before filling, so nothing of an earlier entry remains.
                written = SendReportEntry{};
                written.journalNumber = journal;
                written.batchNumber = batch;
                written.messageRef = outcome.reference;
                written.sentTime = LocalFileTimeNow();
                written.flags = flags;
                written.state = static_cast<std::uint8_t>(outcome.state);
                written.detail = static_cast<std::int16_t>(outcome.errorCode);
                // 50 characters plus a terminator.
                CopyField(written.recipientLabel, kDestinationLabelLength + 1, label);
                CopyField(written.recipientNumber, sizeof written.recipientNumber, target.number);
                written.cost = static_cast<std::int16_t>(outcome.cost);
                // A confidential message is journalled as kConfidentialText, not as its text.
                CopyField(written.messageText, sizeof written.messageText,
                          options.confidential ? confidentialText : plan.composedText);
                // Written at once, so that an interrupted run keeps every attempt made.
                if (!report.AppendReport()) {
                    journalFailed = true;
                    // An accepted message the journal lacks is listed for the person.
                    if (result == kResultOk)
                        unrecorded.push_back({target.number, outcome.reference});
                }
                if (messageAttempted_)
                    messageAttempted_(written, result);

                // Stop returns at once, without the flush, refresh, configuration save and boxes
                // below.
                if (!session_.AfterResultCheck(result))
                    return RunEnd::Stopped;
                status_.SetProgress(upper);
                progress = upper;

                if (result == kResultOk) {
                    ++acceptedNow;
                    accepted->Add(index, target.number);
                    *credits -= outcome.cost;
                    *costNeeded -= outcome.cost;
                } else {
                    failures.AddNumber(target.number,
                                       ResultMessageText(RefusalReason(result, outcome.errorCode)));
                }
                // Over Teletel the line pays: a refusal for credit is no shortage to offer it for.
                shortage = result == kResultNoCredit && !teletel;

                std::int32_t statsEntry = 0;
                // Group page: the member's own directory entry. Single page: only a number picked
                // from the directory, which carries a name, is looked up by mobile.
                if (groupPage)
                    statsEntry = target.directoryEntry;
                else if (!destinationName.empty() && directory != nullptr)
                    statsEntry = directory->FindEntryByMobile(target.number.c_str());
                // On the group page only groups and "every recipient" are counted; Outlook lists
                // are not.
                if (statsEntry > 0 && directory != nullptr &&
                    (groupPage ? (resolved.kind == RecipientKind::Group ||
                                  resolved.kind == RecipientKind::Everyone)
                               : true)) {
                    tallies.Count(statsEntry, result == kResultOk);
                }
            }
        }
    }

    // The page shows what this pass did.
    totals->attempts = attempts;
    totals->accepted = acceptedNow;
    // Flushed before the directory, opened ReadWrite for it, is closed.
    tallies.Flush();
    if (directory != nullptr)
        directory->CloseDirectory();

    int refund = 0;
    WaitBeforeRefresh(gateway);
    std::vector<FinishedMessage> finished;
    // Refreshes the journal's states from this run's first entry, and returns any refund and the
    // messages now finished.
    RefreshMessageStates(report, gateway, status_, firstJournal, &refund, &finished);

    // Credits left plus refund. The counters are stored as 16-bit values.
    config.credits = *credits + refund;
    config.sentTotal = static_cast<std::int16_t>(config.sentTotal + attempts);
    config.acceptedTotal = static_cast<std::int16_t>(config.acceptedTotal + acceptedNow);
    const bool configSaved = files_.SaveConfig();
    // Shown whether or not the save succeeded.
    session_.Settings().ShowCredits();

    // A person who cancelled is offered nothing more; nor is a run the journal stopped.
    if (!gateway.connected() || journalFailed)
        shortage = false;

    report.CloseSendReport();
    notices_.Tell(finished);
    status_.SetStatus(ids::kDisconnecting);
    // Lets the pages show the new journal and credits.
    PagesChanged();
    if (!hangUp())
        return RunEnd::Stopped;
    if (!Quitting())
        status_.SetProgress(100);

    Person& person = person_;
    if (journalFailed)
        person.MessageBox(JournalNotWrittenText(unrecorded), BoxIcon::Warning, BoxButtons::Ok);
    if (!configSaved)
        person.MessageBox(ConfigNotSavedText(), BoxIcon::Warning, BoxButtons::Ok);
    // A configuration that was not saved does not count as a fault here.
    const bool faultless = failures.count() == 0 && !journalFailed;
    if (faultless) {
        status_.SetStatus(ids::kSendSucceeded);
    } else {
        if (failures.count() > 0) {
            person.MessageBox(failures.Text() + QStringLiteral("\n\n") + Text(ids::kSeeJournal),
                              BoxIcon::Warning, BoxButtons::Ok);
        }
        status_.SetStatus(ids::kSendHadErrors);
    }
    // Status and progress are left in place; SendToRecipients or OfferTeletel clears them.
    if (shortage)
        return RunEnd::CreditShortage;
    status_.SetStatus(QString());
    status_.SetProgress(-1);
    return faultless ? RunEnd::Done : RunEnd::Failed;
}

bool SendService::OfferTeletel(int costNeeded, int credits) {
    Person& person = person_;
    // %1 and %2 come from the first arg, then %3 to %5 follow in turn. Example: needed 12 and 8 on
    // account give two lines, "... 12" and "... 8".
    QString text = QStringLiteral("%1\n\n%2 %3\n%4 %5")
                       .arg(Text(ids::kCreditShortage), Text(ids::kCreditsNeeded))
                       .arg(costNeeded)
                       .arg(Text(ids::kCreditsOnAccount))
                       .arg(credits);
    auto giveUp = [&] {
        OpenAccountWebPage(person_, files_.Config());
        status_.SetStatus(QString());
        status_.SetProgress(-1);
        return false;
    };
    // Without a modem the person is only told, then sent to the account web page.
    if (!session_.Settings().ModemAvailable()) {
        person.MessageBox(text, BoxIcon::Warning, BoxButtons::Ok);
        return giveUp();
    }
    text += QStringLiteral("\n\n") + Text(ids::kSendOverTeletel);
    if (person.MessageBox(text, BoxIcon::Warning, BoxButtons::YesNo) != BoxAnswer::Yes)
        return giveUp();
    // The next login in SendToRecipients uses Teletel.
    session_.Settings().SwitchTransport(kTransportTeletel);
    return true;
}

std::optional<SendField> SendService::SendFromPage(const SendRunRequest& request,
                                                   const QString& destinationName,
                                                   const SendOptions& options) {
    RecipientPlan plan;
    SendField focus = SendField::Recipient;
    if (!ResolveRecipients(request, &plan, &focus))
        return focus;
    Person& person = person_;
    // The options stay set from one send to the next: a deferred time may have passed since
    // it was chosen. The gateway would send at once, or refuse it; the person decides.
    if (files_.ActiveKind() == AccountKind::Provider) {
        if (const QString refusal = ProviderOptionsRefusal(options); !refusal.isEmpty())
            return RefuseField(person, SendField::Options, refusal);
    }
    if (DeferredTimePassed(options, std::time(nullptr)))
        return RefuseField(person, SendField::Options, DeferredTimePassedText(options));
    status_.SetExchangeUnderWay(true);
    SendTotals totals;
    // The group page passes no destination name, so each message is labelled with its member label
    // or left empty.
    const bool sent = SendToRecipients(plan, request.groupPage ? QString() : destinationName,
                                       options, request.groupPage, &totals);
    if (sent) {
        // Group page example: "3/4" followed by the kGroupSendDone text, for 3 accepted of 4
        // attempted.
        const QString text = request.groupPage ? QStringLiteral("%1/%2 %3")
                                                     .arg(totals.accepted)
                                                     .arg(totals.attempts)
                                                     .arg(Text(ids::kGroupSendDone))
                                               : Text(ids::kSentToGateway);
        person.MessageBox(text, BoxIcon::Information, BoxButtons::Ok);
    }
    // Cleared whether or not the send went through.
    status_.SetExchangeUnderWay(false);
    if (!sent)
        return SendField::Recipient;
    return std::nullopt;
}

}  // namespace ondapost::app
