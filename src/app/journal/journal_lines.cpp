/*
 * Turns send-journal records into journal page lines and texts. ReadJournalLines walks the records
 * from the first, giving one line per single send. It folds each run of consecutive records
 * sharing a positive batch number into one group line, then reverses the list so the newest comes
 * first. ReadBatchLines gives the members of one batch. KindOfState sorts state codes into
 * delivered, pending, failed and unknown, which drives the images, while StateText and
 * EntryStatusText turn codes into words.
 */
#include "app/journal/journal_lines.h"

#include <algorithm>
#include <cstring>

#include "app/fields/text_boundary.h"
#include "app/send/sms_parts.h"
#include "app/strings.h"
#include "platform/text_1252.h"
#include "protocol/message_states.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// Fixed-size record fields may fill their array without a terminator, so the length stops at the
// array size.
std::string_view Field(const char* field, std::size_t size) {
    return {field, strnlen(field, size)};
}

QString FieldText(const char* field, std::size_t size) {
    return FromWindows1252(Field(field, size));
}

int MessageSms(const SendReportEntry& entry) {
    return SmsCount(Field(entry.messageText, sizeof entry.messageText));
}

QString Two(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The group picture folded over its members in record order.
StateImage FoldGroupImage(StateImage current, bool* pendingForGood, int state) {
    if (*pendingForGood)
        return current;
    switch (KindOfState(state)) {
        case StateKind::Pending:
            *pendingForGood = true;
            return StateImage::GroupPending;
        case StateKind::Failed:
            return StateImage::GroupFailed;
        case StateKind::Delivered:
            return current;
        case StateKind::Unknown:
            return StateImage::None;
    }
    // Reached only for a StateKind value outside the four cases.
    return current;
}

JournalLine SingleLine(const SendReportEntry& entry, QString destination) {
    JournalLine line;
    line.journalNumber = entry.journalNumber;
    line.batchNumber = entry.batchNumber;
    line.sentTime = entry.sentTime;
    line.destination = std::move(destination);
    line.cost = entry.cost;
    // A failed entry (state 2) counts no SMS sent.
    line.smsSent = entry.state == 2 ? 0 : MessageSms(entry);
    line.image = SingleImage(entry.state);
    return line;
}

}  // namespace

StateKind KindOfState(int state) {
    switch (state) {
        case 1:
        case 3:
            return StateKind::Delivered;
        case 12:
        case 13:
        case 18:
        case 19:
        case 21:
            return StateKind::Pending;
        case 2:
        case 99:
            return StateKind::Failed;
        default:
            return StateKind::Unknown;
    }
}

StateImage SingleImage(int state) {
    switch (KindOfState(state)) {
        case StateKind::Delivered:
            return StateImage::Delivered;
        case StateKind::Pending:
            return StateImage::Pending;
        case StateKind::Failed:
            return StateImage::Failed;
        case StateKind::Unknown:
            break;
    }
    return StateImage::None;
}

QString JournalLine::DateText() const {
    return JournalDateText(sentTime);
}

QString JournalLine::SmsText() const {
    // A negative total shows the sent count alone; a group line shows "sent/total", such as "4/6".
    if (smsTotal < 0)
        return QString::number(smsSent);
    return QStringLiteral("%1/%2").arg(smsSent).arg(smsTotal);
}

QString JournalDateText(FileTime time) {
    const LocalDateTime t = LocalFromFileTime(time);
    // One arg call with six strings, so no replacement text is scanned again for markers; the form
    // is day/month/year, then the time.
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(Two(t.day), Two(t.month), QStringLiteral("%1").arg(t.year, 4, 10, QLatin1Char('0')),
             Two(t.hour), Two(t.minute), Two(t.second));
}

QString JournalDestination(const SendReportEntry& entry, bool group) {
    const std::string_view label = Field(entry.recipientLabel, sizeof entry.recipientLabel);
    const std::string_view number = Field(entry.recipientNumber, sizeof entry.recipientNumber);
    if (label.empty())
        return FromWindows1252(number);
    // With no label only the number shows; a group line, or an entry with no number, shows the
    // label alone.
    if (group || number.empty())
        return FromWindows1252(label);
    // "%s (%s)", made in one text: the journal page makes one for each of its lines.
    QString text(static_cast<qsizetype>(label.size() + number.size() + 3), Qt::Uninitialized);
    QChar* out = text.data();
    const auto put = [&out](std::string_view bytes) {
        for (const char byte : bytes)
            *out++ = QChar(platform::Windows1252Character(static_cast<unsigned char>(byte)));
    };
    put(label);
    put(" (");
    put(number);
    put(")");
    return text;
}

QString BatchDestination(const SendReportEntry& entry) {
    const QString label = FieldText(entry.recipientLabel, sizeof entry.recipientLabel);
    const QString number = FieldText(entry.recipientNumber, sizeof entry.recipientNumber);
    // Example: label "Ana" and number "0600" give "Ana [0600]"; with no label, only the number.
    return label.isEmpty() ? number : QStringLiteral("%1 [%2]").arg(label, number);
}

std::vector<JournalLine> ReadJournalLines(SendReportFile& report) {
    std::vector<JournalLine> lines;
    // One line per slot is an upper bound; a negative slot count reserves nothing.
    lines.reserve(static_cast<std::size_t>(std::max<std::int64_t>(report.SlotCount(), 0)));
    std::int32_t n = report.ReadReport(1);
    while (n > 0) {
        const SendReportEntry& first = report.Current();
        // A batch number of 0 or below marks a single send.
        if (first.batchNumber <= 0) {
            lines.push_back(SingleLine(first, JournalDestination(first, false)));
            n = report.NextReport();
            continue;
        }
        JournalLine line;
        line.journalNumber = first.journalNumber;
        line.batchNumber = first.batchNumber;
        line.sentTime = first.sentTime;
        line.destination = JournalDestination(first, true);
        const int k = MessageSms(first);
        int members = 0;
        int notFailed = 0;
        StateImage image = StateImage::GroupDelivered;
        bool pendingForGood = false;
        const std::int32_t batch = first.batchNumber;
        // Only consecutive records join a group; the same batch number after another entry would
        // start a new group line.
        while (n > 0 && report.Current().batchNumber == batch) {
            const SendReportEntry& member = report.Current();
            ++members;
            // Failed members add neither cost nor sent SMS, but still count toward the total.
            if (member.state != 2) {
                ++notFailed;
                line.cost += member.cost;
            }
            image = FoldGroupImage(image, &pendingForGood, member.state);
            n = report.NextReport();
        }
        // The first member's message sets the per-member SMS count: with k at 2, five members and
        // one failed, the line shows 8 sent of 10.
        line.smsSent = k * notFailed;
        line.smsTotal = k * members;
        line.image = image;
        lines.push_back(std::move(line));
    }
    // Records come in file order, oldest first, so reversing puts the newest first.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::vector<JournalLine> ReadBatchLines(SendReportFile& report, std::int32_t batchNumber) {
    std::vector<JournalLine> lines;
    for (std::int32_t n = report.ReadReport(1); n > 0; n = report.NextReport()) {
        const SendReportEntry& entry = report.Current();
        if (entry.batchNumber == batchNumber)
            lines.push_back(SingleLine(entry, BatchDestination(entry)));
    }
    // Reversed like ReadJournalLines, so a batch's members also show newest first.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

QString StateText(int state) {
    switch (state) {
        case 1:
        case 3:
            return Text(ids::kStateDelivered);
        case 2:
            return Text(ids::kStateFailed);
        case 12:
            return Text(ids::kStateAtGateway);
        case 13:
            return Text(ids::kStateRetrying);
        case 18:
            return Text(ids::kStateInTransit);
        case 19:
            return Text(ids::kStatePriority);
        case 21:
            return Text(ids::kStateWaitingDeferred);
        default:
            return Text(ids::kStateUnknown);
    }
}

QString EntryStatusText(const SendReportEntry& entry) {
    const QString state = StateText(entry.state);
    // A failure that came with no error code of its own (older journals kept 0 for some
    // refusals) reads as an error, never as "Opération réussie.".
    const bool failedWithoutCode = entry.state == protocol::kStateFailed && entry.detail == 0;
    const QString error =
        failedWithoutCode ? Text(ids::kGenericError) : ResultMessageText(entry.detail);
    // Delivered entries (1 or 3) show the final time, or "?" when there is none, then the result
    // message; any other state adds its raw state and detail codes.
    if (entry.state == 1 || entry.state == 3) {
        if (entry.finalTime != 0)
            return QStringLiteral("%1 %2 - %3 ")
                .arg(state, JournalDateText(entry.finalTime), error);
        return QStringLiteral("%1 ? - %2 ").arg(state, error);
    }
    return QStringLiteral("%1 - %2  (#%3,%4)").arg(state, error).arg(entry.state).arg(entry.detail);
}

QString GroupStatusText(const JournalLine& line) {
    // A negative total (a single send's line) shows as 0.
    return QStringLiteral("%1 %2 %3.")
        .arg(line.smsSent)
        .arg(Text(ids::kSmsDeliveredOf))
        .arg(std::max(line.smsTotal, 0));
}

QString EntryMessageText(const SendReportEntry& entry) {
    return FieldText(entry.messageText, sizeof entry.messageText);
}

bool AnyPending(const std::vector<JournalLine>& lines) {
    // True when any line, single or group, is still pending.
    return std::any_of(lines.begin(), lines.end(), [](const JournalLine& line) {
        return line.image == StateImage::Pending || line.image == StateImage::GroupPending;
    });
}

}  // namespace ondapost::app
