/*
 * Builds and sends the desktop notice for messages that reached a final state. Tell stops on empty
 * input, a missing notifier, an active or unset window check, or a switched-off setting. Otherwise
 * it resolves each number to a directory name and hands a summary and DeliveryNoticeBody's text to
 * the notifier. The body splits recipients into a delivered line and a failed line, each listing
 * distinct names up to kNamesInNotice before an "and N others" tail.
 */
#include "app/journal/delivery_notices.h"

#include <QCoreApplication>

#include "app/fields/text_boundary.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "data/userdata/directory.h"
#include "data/userdata/user_data_path.h"
#include "platform/registry.h"

using namespace ondapost::data;
using namespace ondapost::platform;

namespace ondapost::app {
namespace {

constexpr char kContext[] = "DeliveryNotices";

QString Tr(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// "A, B, C and 2 others": each name once, in the order of the messages.
QString NameList(const QStringList& names) {
    QStringList distinct;
    for (const QString& name : names) {
        if (!distinct.contains(name))
            distinct.append(name);
    }
    // Example: five distinct names with kNamesInNotice at 3 give others 2, so three names are
    // joined and "%1 et %2 autres" adds 2. Three or fewer names are joined in full.
    const qsizetype others = distinct.size() - kNamesInNotice;
    if (others <= 0)
        return distinct.join(QStringLiteral(", "));
    const QString shown = distinct.mid(0, kNamesInNotice).join(QStringLiteral(", "));
    // One pass of arg(): a "%2" inside a name stays as it is.
    return others == 1 ? Tr("%1 et 1 autre").arg(shown)
                       : Tr("%1 et %2 autres").arg(shown, QString::number(others));
}

// `count` is the number of messages, not of distinct names, so three messages to one person read
// "3 messages reçus : A".
QString Line(qsizetype count, const QStringList& names, bool delivered) {
    if (count == 1)
        return (delivered ? Tr("Message reçu : %1") : Tr("Message en échec : %1"))
            .arg(NameList(names));
    return (delivered ? Tr("%1 messages reçus : %2") : Tr("%1 messages en échec : %2"))
        .arg(QString::number(count), NameList(names));
}

// The directory's "last first" name for each number, else the number itself.
QStringList RecipientNames(const std::vector<FinishedMessage>& finished) {
    DirectoryFile directory;
    const bool open = directory.OpenDirectory(kDirectoryFileName, FileAccess::Read);
    QStringList names;
    for (const FinishedMessage& message : finished) {
        QString name;
        // Only a positive entry number counts as found; an unopened directory or an empty number
        // skips the lookup and leaves 0.
        const std::int32_t entry = open && !message.number.empty()
                                       ? directory.FindEntryByMobile(message.number.c_str())
                                       : 0;
        // The entry is used only when reading it returns that same entry number.
        if (entry > 0 && directory.ReadEntry(entry) == entry) {
            const DirectoryEntry& person = directory.Current();
            name = FromWindows1252(FieldView(person.lastName)).trimmed();
            const QString first = FromWindows1252(FieldView(person.firstName)).trimmed();
            // Gives "Last First", or whichever of the two is non-empty; when both are empty, the
            // number is shown instead.
            if (!first.isEmpty())
                name = name.isEmpty() ? first : name + QLatin1Char(' ') + first;
        }
        names.append(name.isEmpty() ? FromWindows1252(message.number) : name);
    }
    return names;
}

}  // namespace

bool DesktopNotificationsOn() {
    char text[8] = {};
    // A missing or unreadable value counts as on; only the exact stored text "0" turns the notices
    // off, and any other text, such as "1", leaves them on.
    if (!ReadRegistryString(HKEY_CURRENT_USER, kProgramKey, kDesktopNotificationsValue, text,
                            sizeof text))
        return true;
    return std::string_view(text) != "0";
}

bool SetDesktopNotificationsOn(bool on) {
    return WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kDesktopNotificationsValue,
                               on ? "1" : "0");
}

QString DeliveryNoticeBody(const std::vector<FinishedMessage>& finished, const QStringList& names) {
    QStringList deliveredTo;
    QStringList failedFor;
    for (std::size_t i = 0; i < finished.size(); ++i) {
        // A name list shorter than the messages falls back to each remaining message's own number.
        const QString name = i < static_cast<std::size_t>(names.size())
                                 ? names[static_cast<qsizetype>(i)]
                                 : FromWindows1252(finished[i].number);
        (finished[i].delivered ? deliveredTo : failedFor).append(name);
    }
    // The delivered line comes first and the failed line second, joined by a newline; nothing
    // finished gives an empty body.
    QStringList lines;
    if (!deliveredTo.isEmpty())
        lines.append(Line(deliveredTo.size(), deliveredTo, true));
    if (!failedFor.isEmpty())
        lines.append(Line(failedFor.size(), failedFor, false));
    return lines.join(QLatin1Char('\n'));
}

void DeliveryNotices::Tell(const std::vector<FinishedMessage>& finished) {
    if (finished.empty() || notifier_ == nullptr)
        return;
    // An unset window check also returns here, so without SetWindowActive no notice is ever sent.
    if (!windowActive_ || windowActive_())
        return;
    // The switch is read from the store on every call, so a change counts from the next refresh.
    if (!DesktopNotificationsOn())
        return;
    // The directory is opened only after every cheaper check has passed.
    notifier_->Notify(Tr("État des messages transmis"),
                      DeliveryNoticeBody(finished, RecipientNames(finished)));
}

}  // namespace ondapost::app
