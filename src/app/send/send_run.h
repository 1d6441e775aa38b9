// The send itself: from the page's "Envoyer" to the gateway and the journal.
//
// ResolveRecipients checks the account and the message and resolves the recipient field to
// numbers and a price, without any gateway contact. SendToRecipients connects, sends one SMS
// per number, writes one journal entry per attempt, refreshes the states, updates the credit
// and the counters, disconnects and reports.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/program_parts.h"
#include "app/recipients/outlook_contacts_source.h"
#include "app/recipients/outlook_source.h"
#include "data/userdata/send_report.h"
#include "transport/gateway/send_options.h"

namespace ondapost::app {

// What the page read from its controls.
struct SendRunRequest {
    QString recipient;
    QString message;
    bool withSignature = false;
    bool groupPage = false;
};

// The fields a refusal puts the focus on (Options: the "Options..." button).
enum class SendField { Recipient, Message, Options };

// What ResolveRecipients found.
struct RecipientPlan {
    std::vector<std::string> entries;  // typed numbers in international form
    int messageCount = 0;              // one per resolved number
    int totalCost = 0;                 // credits
    std::string composedText;          // Windows-1252
    QString providerText;              // on the provider account: the composed text, whole
};

// What a run did.
struct SendTotals {
    int attempts = 0;
    int accepted = 0;
};

// One message handed to the gateway, as the journal recorded it, and the gateway's result.
using MessageAttempted = std::function<void(const data::SendReportEntry& entry, int result)>;

// The messages the gateway accepted during one send, by list entry and number.
class AcceptedMessages {
  public:
    void Add(std::size_t entry, const std::string& number);
    // True, and one fewer is kept, when that number of that entry was accepted.
    bool TakeOne(std::size_t entry, const std::string& number);
    int count() const { return count_; }

  private:
    // Kept in order as they come, and counted by entry and number only once a later pass
    // asks: a run whose first pass sends everything never pays for the counting.
    std::vector<std::pair<std::size_t, std::string>> added_;
    std::map<std::pair<std::size_t, std::string>, int> counts_;
    int count_ = 0;
};

class SendService {
  public:
    explicit SendService(ExchangeParts program);

    // Where Outlook's lists and contacts come from: MS Outlook through OutlookContacts unless
    // told otherwise (null: none at all).
    void SetOutlook(OutlookSource* outlook);
    // Runs when the journal, the directory and the balance have changed (the pages reload).
    void SetPagesChanged(std::function<void()> hook) { pagesChanged_ = std::move(hook); }
    // Runs after each message handed to the gateway (the command line prints its reference).
    void SetMessageAttempted(MessageAttempted hook) { messageAttempted_ = std::move(hook); }
    // On the provider account: runs after each message recorded, with the provider's ids.
    void SetProviderMessageSent(
        std::function<void(const data::SendReportEntry&, const std::vector<std::string>&)> hook) {
        providerMessageSent_ = std::move(hook);
    }

    // The group page's drop-down list, top to bottom: the Outlook distribution lists (each
    // followed by " *", last one first) when Outlook's data is shown, the groups (last one
    // first), then "TOUS LES DESTINATAIRES". Outlook's data failing to read is told once.
    QStringList RecipientChoices();

    // Every refusal shows one box and names the field to focus.
    bool ResolveRecipients(const SendRunRequest& request, RecipientPlan* plan, SendField* focus);

    // `destinationName` is the single page's recipient name label (empty when the number was
    // typed); the group page gives none. True when every recipient was accepted, every
    // attempt journaled and no credit was missing. After a switch to Teletel for want of
    // credits, only the messages not accepted yet are sent again, and `totals` counts that
    // last pass.
    bool SendToRecipients(const RecipientPlan& plan, const QString& destinationName,
                          const transport::SendOptions& options, bool groupPage,
                          SendTotals* totals);

    // The page's "Envoyer": resolves, refuses a deferred time already passed, disables the
    // pages, sends, tells the outcome and enables the pages again. The field to focus when
    // something failed.
    std::optional<SendField> SendFromPage(const SendRunRequest& request,
                                          const QString& destinationName,
                                          const transport::SendOptions& options);

  private:
    enum class RunEnd { Done, Failed, CreditShortage, Stopped };

    // One pass over the list, leaving out what `accepted` holds and adding what it sends.
    RunEnd RunOnce(const RecipientPlan& plan, const std::string& destinationName,
                   const transport::SendOptions& options, bool groupPage,
                   AcceptedMessages* accepted, int* credits, int* costNeeded, SendTotals* totals);
    bool OfferTeletel(int costNeeded, int credits);
    void PagesChanged();
    ExchangeParts Parts() { return {person_, status_, session_, files_, notices_}; }

    Person& person_;
    ProgramStatus& status_;
    GatewaySession& session_;
    ProgramFiles& files_;
    DeliveryNotices& notices_;
    OutlookContactsSource outlookContacts_;
    NoOutlook noOutlook_;
    OutlookSource* outlook_;
    std::function<void()> pagesChanged_;
    MessageAttempted messageAttempted_;
    std::function<void(const data::SendReportEntry&, const std::vector<std::string>&)>
        providerMessageSent_;
};

// The journal flags of a send options record.
std::uint8_t ReportFlagsOf(const transport::SendOptions& options);

// The text of the refusal of a field with too many entries.
QString TooManyRecipientsText(std::size_t count, std::size_t capacity);

}  // namespace ondapost::app
