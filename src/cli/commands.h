// The commands of ondapost-cli. Each gets the words after its name and returns the exit code.
#pragma once

#include <QString>
#include <QStringList>

namespace ondapost::cli {

class CliPerson;

// Options every command takes besides its own.
struct CommonOptions {
    bool yes = false;    // --yes: questions are answered Yes
    bool quiet = false;  // --quiet: no status lines
};

int RunSend(const QStringList& words, CliPerson& person);
int RunJournal(const QStringList& words, CliPerson& person);
int RunRefresh(const QStringList& words, CliPerson& person);
int RunAccount(const QStringList& words, CliPerson& person);
int RunDirectory(const QStringList& words, CliPerson& person);
int RunGroups(const QStringList& words, CliPerson& person);
// The hidden "complete" command of the bash completion: the directory's names or the groups.
int RunComplete(const QStringList& words);

// A line of text on standard output, in UTF-8.
void PrintLine(const QString& text);
// A refusal of the command line itself (bad arguments): the text and the hint to "--help" on
// standard error; returns kExitRefused.
int RefuseArguments(const QString& command, const QString& text);

}  // namespace ondapost::cli
