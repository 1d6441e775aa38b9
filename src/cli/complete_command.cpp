// "complete": the names the bash completion offers, read without taking the lock (reading
// alone, and a completion must never stop a running program or wait for it).
#include <cstdio>

#include "app/program_files.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/group_names.h"
#include "cli/cli_person.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"

namespace ondapost::cli {

int RunComplete(const QStringList& words) {
    const QString what = words.value(0);
    const bool directory = what == QLatin1String("directory") || what == QLatin1String("to");
    const bool groups = what == QLatin1String("groups") || what == QLatin1String("to");
    if (!directory && !groups)
        return kExitRefused;
    QStringList names;
    if (groups)
        names = app::GroupNames();
    if (directory) {
        // Nothing of a completion goes to the terminal but the names.
        std::FILE* nowhere = std::fopen("/dev/null", "w");
        if (nowhere == nullptr)
            return kExitFailed;
        CliPerson silent(nowhere);
        app::ProgramFiles files;
        std::vector<app::DirectoryLine> lines;
        app::ReadDirectoryLines({silent, files}, false, &lines);
        for (const app::DirectoryLine& line : lines)
            names.append(line.lastName);
        std::fclose(nowhere);
    }
    names.removeDuplicates();
    for (const QString& name : names)
        PrintLine(name);
    return kExitDone;
}

}  // namespace ondapost::cli
