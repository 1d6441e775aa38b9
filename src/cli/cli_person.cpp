/*
 * Writes what a box or the status line would show to out_ as UTF-8 lines and answers questions
 * from the --yes setting, remembering whether it warned or declined.
 */
#include "cli/cli_person.h"

#include <QCoreApplication>

namespace ondapost::cli {
namespace {

constexpr char kContext[] = "CliPerson";

}  // namespace

void CliPerson::Write(const QString& text) {
    // Boxes write their lines with "\r\n": one line end is enough on a terminal.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(out_, "%s\n", lines.toUtf8().constData());
    std::fflush(out_);
}

// Only Warning and Stop set warned_. OkCancel is answered Ok or Cancel; YesNo and YesNoCancel are
// answered Yes or No, so YesNoCancel never gets Cancel.
app::BoxAnswer CliPerson::MessageBox(const QString& text, app::BoxIcon icon,
                                     app::BoxButtons buttons) {
    if (icon == app::BoxIcon::Warning || icon == app::BoxIcon::Stop)
        warned_ = true;
    Write(text);
    switch (buttons) {
        case app::BoxButtons::Ok:
            return app::BoxAnswer::Ok;
        case app::BoxButtons::OkCancel:
        case app::BoxButtons::YesNo:
        case app::BoxButtons::YesNoCancel:
            break;
    }
    const bool ok = buttons == app::BoxButtons::OkCancel;
    if (acceptQuestions_) {
        Write(QCoreApplication::translate(kContext, "→ Oui (--yes)"));
        return ok ? app::BoxAnswer::Ok : app::BoxAnswer::Yes;
    }
    // Every declined question sets declined_, which Remove in the directory command reads to tell
    // a refusal from a failure.
    declined_ = true;
    Write(QCoreApplication::translate(kContext, "→ Non (--yes répondrait oui)"));
    return ok ? app::BoxAnswer::Cancel : app::BoxAnswer::No;
}

// Text is trimmed; empty text, text equal to the last one shown, and all text under --quiet are
// dropped. Once ShowProgress has run, the percent is padded to three places: 5 gives "[  5%]
// text".
void CliPerson::ShowStatus(const QString& text) {
    const QString shown = text.trimmed();
    if (quiet_ || shown.isEmpty() || shown == status_)
        return;
    status_ = shown;
    if (percent_ >= 0)
        Write(QStringLiteral("[%1%] %2").arg(percent_, 3).arg(shown));
    else
        Write(shown);
}

void CliPerson::ShowProgress(int percent, bool /*cancelVisible*/) {
    // The percentage goes out with the next status line: a line per step would flood a log.
    percent_ = percent;
}

void CliPerson::OpenAddress(const QString& url) {
    Write(QCoreApplication::translate(kContext, "Adresse à ouvrir : %1").arg(url));
}

void CliPerson::OpenHelpPage(const QString& relativePath) {
    Write(QCoreApplication::translate(kContext, "Page d'aide : %1").arg(relativePath));
}

}  // namespace ondapost::cli
