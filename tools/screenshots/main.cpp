// The README's pictures, drawn by the program's own widgets:
//   screenshots send-journal <folder> <fr|en>
//   screenshots recipients <folder> <fr|en>
//   screenshots grab <window id> <file.png>
// The first two run in the profile the environment names (settings store and program folder),
// as the program does, over sample data they write there; the third saves a window of the real
// program (scripts/screenshots.sh drives it under Xvfb).
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "app/language.h"
#include "data/runtime/program_folder.h"
#include "shots.h"

namespace ondapost::shots {

bool SaveWidget(QWidget* widget, const QString& folder, const QString& name, const QString& code) {
    const QString path = QDir(folder).filePath(name + QLatin1Char('-') + code + ".png");
    const bool saved = widget->grab().save(path, "PNG");
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

}  // namespace ondapost::shots

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: screenshots send-journal|recipients <folder> <fr|en>\n"
                 "       screenshots grab <window id> <file.png>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ondapost;
    QApplication application(argc, argv);
    if (argc != 4)
        return Usage();
    const char* mode = argv[1];
    if (std::strcmp(mode, "grab") == 0)
        return shots::GrabWindow(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    const bool sendJournal = std::strcmp(mode, "send-journal") == 0;
    const QString code = QString::fromLocal8Bit(argv[3]);
    if ((!sendJournal && std::strcmp(mode, "recipients") != 0) ||
        (code != QLatin1String("fr") && code != QLatin1String("en")))
        return Usage();
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();

    // The program folder is filled from the staged files beside the build's program.
    const data::ProgramFolderStart start = data::EnterProgramFolder();
    if (!start.error.empty())
        std::fprintf(stderr, "screenshots: %s\n", start.error.c_str());
    app::StartupLanguage();
    if (!app::SwitchLanguage(code == QLatin1String("en") ? app::kLanguageEnglish
                                                         : app::kLanguageFrench)) {
        std::fprintf(stderr, "screenshots: no language module for \"%s\"\n", argv[3]);
        return 1;
    }
    return sendJournal ? shots::ShootSendAndJournal(folder, code)
                       : shots::ShootRecipients(folder, code);
}
