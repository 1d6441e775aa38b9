// The desktop program: enters its program folder, makes sure it runs alone, picks its
// language, then shows the main window.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/journal/dbus_notifier.h"
#include "app/language.h"
#include "app/program.h"
#include "app/send/send_run.h"
#include "app/single_instance.h"
#include "app/strings.h"
#include "app/update/version_check.h"
#include "data/runtime/program_folder.h"
#include "data/userdata/user_data_path.h"
#include "platform/instance_lock.h"
#include "platform/program_hooks.h"
#include "ui/first_paint_probe.h"
#include "ui/main_frame.h"
#include "ui/recipients/recipient_pages.h"
#include "ui/send/send_sheet.h"
#include "ui/settings/settings_page.h"
#include "ui/update/banner_row.h"
#include "ui/widget_person.h"

using namespace ondapost::platform;
using namespace ondapost::data;

namespace {

// Waits in the lower layers keep the window answering: the cancel button, closing, repaints.
void PumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The lower layers' failure reports, in boxes titled "ERROR".
void ShowReport(ReportLevel level, const char* message, void* /*user*/) {
    QMessageBox::critical(nullptr, QStringLiteral("ERROR"),
                          QString::fromLatin1(ReportPrefix(level)) + QStringLiteral(" : ") +
                              QString::fromLocal8Bit(message));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ondapost-PC"));
    QApplication::setOrganizationName(QStringLiteral("ORVEL"));
    // Names the launcher entry, so that the desktop (Wayland above all) shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.orvel.ondapost"));

    // Runtime files, help pages and language modules are read relative to the program
    // folder; the program runs from there whatever folder it was started in.
    const ondapost::data::ProgramFolderStart folder = ondapost::data::EnterProgramFolder();
    if (!folder.error.empty()) {
        std::fprintf(stderr, "ondapost: %s\n", folder.error.c_str());
    }

    const int language = ondapost::app::StartupLanguage();
    (void)language;

    // Two programs would write the same data files: the second one, or one that cannot take
    // the lock, says so and ends.
    ondapost::ui::WidgetPerson person;
    ondapost::platform::InstanceLock instance;
    if (!ondapost::app::TakeInstanceLock(
            instance, UserDataPath(ondapost::platform::kInstanceLockName), person)) {
        return 1;
    }

    ondapost::platform::ProgramHooks hooks;
    hooks.pump = PumpEvents;
    hooks.report = ShowReport;
    ondapost::platform::InstallProgramHooks(hooks);

    ondapost::app::Program program(person);
    if (!program.Create()) {
        return 1;
    }
    // Messages that finish while the person works in another program are told on the desktop.
    ondapost::app::DbusNotifier desktopNotices;
    program.Notices().SetNotifier(&desktopNotices);
    program.Notices().SetWindowActive([] { return QApplication::activeWindow() != nullptr; });
    // Results 38, 3 and 50 of every gateway operation: the version rules and the runtime file
    // update, which writes into the program folder (the current directory).
    std::error_code noFolder;
    ondapost::app::VersionCheck versions(program.Exchange(),
                                         std::filesystem::current_path(noFolder));
    program.Session().SetUpdateRules(&versions);
    // The send pages and the journal; the main window reloads its data pages after a run.
    ondapost::app::SendService send(program.Exchange());
    ondapost::ui::SendPageHooks sendHooks;
    ondapost::ui::CMainFrame* window = nullptr;
    send.SetPagesChanged([&window] {
        if (window != nullptr) {
            window->RefreshDataPages();
            window->ReloadSettingsPage();
        }
    });
    const auto directoryChanged = [&program] {
        program.Files().Notices().NotifyDirectoryChanged();
    };
    ondapost::ui::CMainFrame frame(
        program, [&](ondapost::ui::PageIndex index, QWidget* parent) -> ondapost::ui::PagePanel* {
            if (index == ondapost::ui::PageIndex::Settings)
                return new ondapost::ui::SettingsPage(program, parent);
            if (auto* page = ondapost::ui::MakeRecipientPage(program, index, parent))
                return page;
            return ondapost::ui::MakeSendPages(index, parent, program, send, sendHooks,
                                               directoryChanged);
        });
    window = &frame;
    versions.SetBannersReloader([&frame] {
        // The new adverts show at once.
        if (frame.bannerRow() != nullptr) {
            frame.bannerRow()->LoadAdverts();
            frame.bannerRow()->ChooseAdvert();
        }
    });
    person.SetWindow(&frame);
    ondapost::ui::WatchFirstPaint(&frame);
    frame.show();
    const int result = QApplication::exec();
    person.SetWindow(nullptr);
    program.Session().SetUpdateRules(nullptr);
    return result;
}
