/*
 * Resolves a recipient typed on the command line to one directory slot. FindDirectoryEntry reads
 * every directory line and turns the typed text into international form with a RecipientResolver
 * built from the program's countries and config, without Outlook. It then keeps each line whose
 * last name, "last first" name or mobile matches. Exactly one match gives its slot; for none or
 * several, the person is told through the session's message box.
 */
#include "cli/recipient_match.h"

#include <QCoreApplication>

#include "app/fields/text_boundary.h"
#include "app/recipients/outlook_source.h"
#include "app/send/recipient_list.h"
#include "cli/exit_codes.h"

namespace ondapost::cli {
namespace {

constexpr char kContext[] = "CliDirectory";

// Whether `line` is the recipient `who` names: the name without regard to case, or the
// number (`number`: `who` in international form, empty when it is no number).
bool NamesRecipient(const app::DirectoryLine& line, const QString& who, const QString& number) {
    // Whole-text comparison, ignoring case: for last name Dupont and first name Jean, "dupont" and
    // "DUPONT jean" match, "Jean Dupont" does not.
    if (who.compare(line.lastName, Qt::CaseInsensitive) == 0 ||
        who.compare(QStringLiteral("%1 %2").arg(line.lastName, line.firstName),
                    Qt::CaseInsensitive) == 0)
        return true;
    // An empty number never matches, even a line whose mobile is empty, so a name that is no
    // number only matches by name.
    return !number.isEmpty() && number == line.mobile;
}

QString InternationalNumber(CliSession& session, const QString& who) {
    std::string number;
    // Text that Windows-1252 cannot hold is treated as no number.
    if (!app::ToWindows1252(who, &number))
        return QString();
    app::NoOutlook noOutlook;
    app::RecipientResolver resolver(&session.program().Files().Countries(),
                                    session.program().Files().Config(), noOutlook, {});
    // Any normalization error leaves the number empty, so only the name rules can match.
    if (resolver.Normalize(number) != app::RecipientError::None)
        return QString();
    return app::FromWindows1252(number);
}

}  // namespace

int FindDirectoryEntry(CliSession& session, const QString& who, std::int32_t* number) {
    std::vector<app::DirectoryLine> lines;
    QString unreadable;
    // A failed read stops the command only when it gives a reason; otherwise the lines read so far
    // are searched.
    if (!app::ReadDirectoryLines(session.program().Records(), false, &lines, &unreadable) &&
        !unreadable.isEmpty()) {
        session.person().MessageBox(unreadable, app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    // Only the search uses the trimmed text; the messages quote `who` as typed.
    const QString wanted = who.trimmed();
    const QString typedNumber = InternationalNumber(session, wanted);
    std::vector<std::int32_t> found;
    for (const app::DirectoryLine& line : lines) {
        if (NamesRecipient(line, wanted, typedNumber))
            found.push_back(line.number);
    }
    // Two entries with the same name count as several, even if they are otherwise alike.
    if (found.size() == 1) {
        *number = found.front();
        return kExitDone;
    }
    session.person().MessageBox(
        found.empty() ? QCoreApplication::translate(kContext,
                                                    "Aucun destinataire de l'annuaire ne "
                                                    "s'appelle « %1 ».")
                            .arg(who)
                      : QCoreApplication::translate(kContext,
                                                    "Plusieurs destinataires de l'annuaire "
                                                    "répondent à « %1 » : donnez le nom et le "
                                                    "prénom, ou le numéro.")
                            .arg(who),
        app::BoxIcon::Warning, app::BoxButtons::Ok);
    return kExitRefused;
}

}  // namespace ondapost::cli
