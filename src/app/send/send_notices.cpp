/*
 * Builds the texts a send run shows at its end. FailureReport collects two parts: free lines for
 * entries that could not be sent to, started by the kFailureReportStart text, and failed numbers
 * grouped by reason. Length predicts the size of what Text will join, so both adders can keep
 * within kReportRoom. RefusalReason picks the result code whose text explains a refusal, and
 * RecipientRefusalText turns a resolver error into the box text. The other functions return fixed
 * translated texts, with JournalNotWrittenText listing the accepted messages the journal lacks.
 */
#include "app/send/send_notices.h"

#include <QCoreApplication>

#include "app/fields/text_boundary.h"
#include "app/strings.h"
#include "protocol/result_codes.h"

namespace ondapost::app {
namespace {

constexpr char kContext[] = "SendRun";

// Limits of the failure report (characters).
constexpr qsizetype kReportLineRoom = 1950;
constexpr qsizetype kReportEllipsisRoom = 1993;
constexpr qsizetype kReportRoom = 2000;

constexpr char kNumberSeparator[] = ", ";
constexpr char kReasonSeparator[] = " : ";

// A reason stays on its line: the table's texts may hold line breaks.
QString OneLine(const QString& text) {
    // A reason whose line breaks differ still falls into the same group: CR and LF become spaces,
    // then simplified() collapses runs of blanks and trims both ends.
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.simplified();
}

}  // namespace

// Example: kResultFailed with error code 12 gives 12. kResultFailed with error code 0 gives
// kResultFailed. Any other result is returned as it is, whatever the error code.
int RefusalReason(int result, int errorCode) {
    return result == protocol::kResultFailed && errorCode != 0 ? errorCode : result;
}

// The report starts with this text, and Length counts it.
FailureReport::FailureReport() : lines_(app::Text(ids::kFailureReportStart)) {}

void FailureReport::AddLine(const QString& entry, const QString& why) {
    // Only lines_ is measured here, not the reason groups. Example: with lines_ at 1948, a
    // 5-character line gives 1953, which is not below 1950, so "...\n" is added and lines_ reaches
    // 1952. Later lines keep adding "...\n" until lines_ passes 1993. After that a line is dropped
    // and is not counted.
    const QString line = entry + QStringLiteral(": ") + why + QLatin1Char('\n');
    if (lines_.size() + line.size() < kReportLineRoom)
        lines_ += line;
    else if (lines_.size() <= kReportEllipsisRoom)
        lines_ += QStringLiteral("...\n");
    else
        return;
    ++count_;
}

void FailureReport::AddNumber(const std::string& number, const QString& why) {
    // Counted before the room checks, so a number that is dropped still counts.
    ++count_;
    const QString shown = FromWindows1252(number);
    const QString reason = OneLine(why);
    for (Reason& known : reasons_) {
        if (known.why != reason)
            continue;
        // A known reason: the number joins that reason's group behind ", ", or is dropped if the
        // report would pass kReportRoom.
        const QString added = QLatin1String(kNumberSeparator) + shown;
        if (Length() + added.size() <= kReportRoom)
            known.numbers += added;
        return;
    }
    // A new line: the number and its reason.
    if (Length() + 1 + shown.size() + 3 + reason.size() <= kReportRoom)
        reasons_.push_back({reason, shown});
}

qsizetype FailureReport::Length() const {
    // Each group counts a line break, so the total is one more than Text returns whenever there is
    // a group.
    qsizetype length = lines_.size();
    for (const Reason& reason : reasons_)
        length += reason.numbers.size() + 3 + reason.why.size() + 1;
    return length;
}

QString FailureReport::Text() const {
    QString text = lines_;
    // Groups are separated by line breaks, with none after the last.
    for (std::size_t i = 0; i < reasons_.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += reasons_[i].numbers + QLatin1String(kReasonSeparator) + reasons_[i].why;
    }
    return text;
}

QString NotSentText() {
    return QCoreApplication::translate(kContext, "non envoyé, l'envoi a été interrompu");
}

QString JournalNotWrittenText(const std::vector<UnrecordedMessage>& accepted) {
    QString text = QCoreApplication::translate(
        kContext,
        "Le journal d'émission n'a pas pu être écrit : l'envoi a été arrêté avant le message "
        "suivant. Vérifiez la place libre sur le disque.");
    // With nothing accepted, only the disk-space notice is shown.
    if (accepted.empty())
        return text;
    text += QStringLiteral("\n\n") +
            QCoreApplication::translate(
                kContext, "Messages acceptés par la passerelle mais absents du journal :");
    // One line per accepted message: its number and the gateway's reference, so each can be traced
    // without a journal entry.
    for (const UnrecordedMessage& message : accepted) {
        text += QLatin1Char('\n') + QCoreApplication::translate(kContext, "%1 (référence %2)")
                                        .arg(FromWindows1252(message.number))
                                        .arg(message.reference);
    }
    return text;
}

QString ConfigNotSavedText() {
    return QCoreApplication::translate(
        kContext,
        "Le solde de crédits et les compteurs d'envoi n'ont pas pu être enregistrés dans le "
        "fichier de configuration. Vérifiez la place libre sur le disque.");
}

QString BalanceNotSavedText() {
    return QCoreApplication::translate(
        kContext,
        "Le solde de crédits n'a pas pu être enregistré dans le fichier de configuration. "
        "Vérifiez la place libre sur le disque.");
}

QString Joined(const QString& first, const QString& second) {
    return first + QStringLiteral("\r\n\r\n") + second;
}

// badNameId is chosen by the caller: kBadRecipient on the group page, kBadMobile on the single
// page.
QString RecipientRefusalText(const ResolvedEntry& resolved, const std::string& entry,
                             int badNameId) {
    const QString shown = FromWindows1252(entry);
    switch (resolved.error) {
        case RecipientError::None:
        // Outlook unreadable gives no refusal: the caller shows its own box and goes on.
        case RecipientError::OutlookUnreadable:
            return {};
        case RecipientError::BadNumber:
            return Joined(app::Text(ids::kBadMobile), shown);
        case RecipientError::UnknownCountry:
            return Joined(app::Text(ids::kUnknownCountry), shown);
        case RecipientError::UnknownName:
            return Joined(app::Text(badNameId), shown);
        case RecipientError::DirectoryUnavailable:
            // The typed entry is not added, since the whole directory is missing, not the entry.
            return app::Text(ids::kDirectoryUnavailable);
        case RecipientError::BadOutlookNumber: {
            // The typed entry is the list's name, so the contact's own number and names are shown
            // instead.
            const OutlookPerson& contact = resolved.contact;
            const QString who =
                QStringLiteral("%1 (%2 %3)")
                    .arg(FromWindows1252(contact.mobileNumber), FromWindows1252(contact.lastName),
                         FromWindows1252(contact.firstName));
            return Joined(
                app::Text(resolved.unknownCountry ? ids::kUnknownCountry : ids::kBadMobile), who);
        }
    }
    // Reached only for a value outside the enumerators.
    return {};
}

}  // namespace ondapost::app
