// ondapost-cli: the program's sends, journal, directory and groups from a command line, over
// the same account and data, one program at a time.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "app/language.h"
#include "cli/cli_person.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/help_texts.h"
#include "data/runtime/program_folder.h"
#include "platform/program_hooks.h"

namespace ondapost::cli {

// Writes the text as UTF-8 followed by a line end to standard output.
void PrintLine(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
}

// The command's name, the reason and a pointer to that command's --help go to standard error; the
// refusal code is returned so a caller can return it directly.
int RefuseArguments(const QString& command, const QString& text) {
    std::fprintf(stderr, "ondapost-cli %s: %s\n%s\n", command.toUtf8().constData(),
                 text.toUtf8().constData(),
                 QCoreApplication::translate("CliHelp", "« ondapost-cli %1 --help » en dit plus.")
                     .arg(command)
                     .toUtf8()
                     .constData());
    return kExitRefused;
}

}  // namespace ondapost::cli

namespace {

using namespace ondapost;

// Waits in the lower layers deliver the modem's queued events.
void PumpEvents() {
    // Handles the events pending now and returns without waiting for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The user pointer is unused; each report is one line on standard error with its level's prefix.
void ReportToStandardError(platform::ReportLevel level, const char* message, void* /*user*/) {
    std::fprintf(stderr, "ondapost-cli: %s : %s\n", platform::ReportPrefix(level), message);
}

// Whether `option` is among the words before any "--".
bool HasOption(const QStringList& words, const char* option) {
    // Only words before the first "--" count: in "send -- --help", "--help" is data, not the
    // option.
    for (const QString& word : words) {
        if (word == QLatin1String("--"))
            return false;
        if (word == QLatin1String(option))
            return true;
    }
    return false;
}

// The program runs in its program folder: a message or contact file named relative to where
// the command was started is made absolute first.
void AbsoluteFileOption(QStringList* words) {
    // For "directory import" or "export", the first word after the subcommand that is neither an
    // option nor "-" is the file; "--format" skips its value, so in "directory import --format csv
    // list.csv" only "list.csv" is made absolute.
    if (words->size() > 2 && words->at(0) == QLatin1String("directory") &&
        (words->at(1) == QLatin1String("import") || words->at(1) == QLatin1String("export"))) {
        for (qsizetype i = 2; i < words->size(); ++i) {
            QString& word = (*words)[i];
            if (word == QLatin1String("--format")) {
                ++i;
            } else if (!word.startsWith(QLatin1String("--")) && word != QLatin1String("-")) {
                word = QFileInfo(word).absoluteFilePath();
                break;
            }
        }
    }
    // Then every "--file" value, separate or as "--file=", is made absolute, up to the first "--".
    for (qsizetype i = 0; i < words->size(); ++i) {
        QString& word = (*words)[i];
        if (word == QLatin1String("--"))
            return;
        if (word == QLatin1String("--file") && i + 1 < words->size()) {
            (*words)[i + 1] = QFileInfo((*words)[i + 1]).absoluteFilePath();
            ++i;
        } else if (word.startsWith(QLatin1String("--file="))) {
            // mid(7) drops the seven characters of "--file=".
            word = QStringLiteral("--file=") + QFileInfo(word.mid(7)).absoluteFilePath();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before arguments() and any translate() call.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ondapost-PC"));
    QCoreApplication::setOrganizationName(QStringLiteral("ORVEL"));

    QStringList words = QCoreApplication::arguments().mid(1);
    // Has to run before EnterProgramFolder, which leaves the start folder that relative paths are
    // resolved against.
    AbsoluteFileOption(&words);

    // Runtime files and language modules are read relative to the program folder.
    const data::ProgramFolderStart folder = data::EnterProgramFolder();
    // A failure is only reported; the start continues.
    if (!folder.error.empty())
        std::fprintf(stderr, "ondapost-cli: %s\n", folder.error.c_str());
    app::StartupLanguage();

    platform::ProgramHooks hooks;
    hooks.pump = PumpEvents;
    hooks.report = ReportToStandardError;
    // Installed before any command runs, so every later wait and report goes through these hooks.
    platform::InstallProgramHooks(hooks);

    const QString command = words.value(0);
    const QStringList rest = words.mid(1);
    // Without a command, the main help goes to standard error as a refusal, not to standard
    // output.
    if (command.isEmpty()) {
        std::fprintf(stderr, "%s", cli::MainHelp().toUtf8().constData());
        return cli::kExitRefused;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("help")) {
        std::fprintf(stdout, "%s", cli::MainHelp().toUtf8().constData());
        return cli::kExitDone;
    }
    if (command == QLatin1String("--version")) {
        cli::PrintLine(cli::VersionText());
        return cli::kExitDone;
    }
    // "complete" is dispatched before the help lookup, so it needs no help text.
    if (command == QLatin1String("complete"))
        return cli::RunComplete(rest);
    const QString help = cli::CommandHelp(command);
    // An empty help text is what marks a command unknown.
    if (help.isEmpty()) {
        std::fprintf(stderr, "ondapost-cli: %s\n\n%s",
                     QCoreApplication::translate("CliHelp", "Commande inconnue : %1")
                         .arg(command)
                         .toUtf8()
                         .constData(),
                     cli::MainHelp().toUtf8().constData());
        return cli::kExitRefused;
    }
    // --help and then --version take precedence over all other options and answer before any
    // session opens.
    if (HasOption(rest, "--help")) {
        std::fprintf(stdout, "%s", help.toUtf8().constData());
        return cli::kExitDone;
    }
    if (HasOption(rest, "--version")) {
        cli::PrintLine(cli::VersionText());
        return cli::kExitDone;
    }

    // Only commands that do work get a CliPerson, which speaks on standard error.
    cli::CliPerson person(stderr);
    if (command == QLatin1String("send"))
        return cli::RunSend(rest, person);
    if (command == QLatin1String("journal"))
        return cli::RunJournal(rest, person);
    if (command == QLatin1String("refresh"))
        return cli::RunRefresh(rest, person);
    if (command == QLatin1String("account"))
        return cli::RunAccount(rest, person);
    if (command == QLatin1String("directory"))
        return cli::RunDirectory(rest, person);
    // Every known command not matched above falls through to the groups command.
    return cli::RunGroups(rest, person);
}
