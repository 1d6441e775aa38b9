// The recipient pages and dialogs: the real main window and dialogs over a small directory,
// three groups and an MS Outlook in memory; each saved as "<name>-<code>.png".
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "app/recipients/group_editor_flow.h"
#include "app/recipients/recipient_flow.h"
#include "contacts/memory_outlook.h"
#include "data/userdata/directory.h"
#include "data/userdata/groups.h"
#include "data/userdata/user_data_path.h"
#include "shots.h"
#include "ui/list_views.h"
#include "ui/main_frame.h"
#include "ui/navigation_tree.h"
#include "ui/recipients/directory_page.h"
#include "ui/recipients/group_editor_dialog.h"
#include "ui/recipients/groups_menu.h"
#include "ui/recipients/groups_page.h"
#include "ui/recipients/recipient_dialog.h"
#include "ui/recipients/recipient_pages.h"
#include "ui/recipients/recipient_selection_dialog.h"
#include "ui/widget_person.h"

using namespace ondapost::data;

namespace {

using namespace ondapost;

// One directory row to be written. The counts are 16-bit to match the entry's count fields.
struct Sample {
    const char* lastName;
    const char* firstName;
    const char* mobile;
    std::int16_t sent;
    std::int16_t accepted;
};

constexpr Sample kSamples[] = {
    {"Dupont", "Jean", "+33612345678", 12, 12},
    {"Martin", "Sophie", "+33623456789", 4, 3},
    {"Bernard", "Luc", "+33634567890", 0, 0},
    {"Petit", "Camille", "+33645678901", 7, 7},
    {"Lef\xE8vre", "H\xE9l\xE8ne", "+33656789012", 2, 1},
    {"Moreau", "Nicolas", "+32470123456", 1, 1},
    {"Girard", "Chlo\xE9", "+33667890123", 0, 0},
    {"Roux", "Antoine", "+33678901234", 25, 24},
};

// Writes the directory file with one entry per sample, in order, and then three groups. The
// groups' member numbers run from 1 to 8, the same as the number of samples.
void FillData() {
    DirectoryFile directory;
    directory.CreateDirectoryFile(kDirectoryFileName);
    for (const Sample& sample : kSamples) {
        DirectoryEntry& entry = directory.Current();
        // Clears the whole entry before filling it, so that fields left unset and the bytes after
        // each copied name are zero.
        entry = DirectoryEntry{};
        // Copies at most the field size minus one, and the zeroed entry supplies the terminator. A
        // longer name is therefore cut off and still ends in a terminator.
        std::strncpy(entry.lastName, sample.lastName, sizeof entry.lastName - 1);
        std::strncpy(entry.firstName, sample.firstName, sizeof entry.firstName - 1);
        std::strncpy(entry.mobileNumber, sample.mobile, sizeof entry.mobileNumber - 1);
        entry.sentCount = sample.sent;
        entry.acceptedCount = sample.accepted;
        directory.AppendEntry();
    }
    directory.CloseDirectory();
    const std::pair<const char*, std::vector<std::int32_t>> groups[] = {
        {"Amis", {1, 4, 7}}, {"Bureau", {2, 3, 6, 8}}, {"Famille", {5}}};
    // Each GroupFile is a local of one loop pass, so it is destroyed before the next group is
    // opened.
    for (const auto& [name, members] : groups) {
        GroupFile group;
        group.OpenGroup(name, true);
        for (const std::int32_t member : members) {
            group.AddMember(member);
        }
    }
}

// Processes pending events first, so the widget's last changes are drawn before it is grabbed. The
// save is called before it is combined with *ok, so every picture is still tried after a failure.
void Save(QWidget* widget, const QString& folder, const QString& name, const QString& code,
          bool* ok) {
    QApplication::processEvents();
    *ok = shots::SaveWidget(widget, folder, name, code) && *ok;
}

}  // namespace

namespace ondapost::shots {

int ShootRecipients(const QString& folder, const QString& code) {
    ui::WidgetPerson person;
    app::Program program(person);
    if (!program.Create()) {
        return 1;
    }
    contacts::MemoryOutlook outlook;
    outlook.items = {
        contacts::MemoryItem::Contact("Durand", "Marie", "+33611223344", "marie@durand.fr"),
        contacts::MemoryItem::Contact("Sans", "Portable", ""),
        contacts::MemoryItem::List("Clients", {"Marie Durand (marie@durand.fr)"})};
    // The in-memory Outlook holds a contact with a mobile number, a contact with an empty one, and
    // a list.
    program.SetAutomation(&outlook);
    // Resets the configuration and saves the account and transport settings before the frame is
    // built. The frame and its pages are constructed only after this.
    program.Configuration().ResetConfig(0);
    AppConfig& config = program.Config();
    std::strcpy(config.userId, "jdupont");
    std::strcpy(config.password, "secret");
    config.transport = 1;
    config.showOutlook = 1;
    program.SaveConfig();
    FillData();

    ui::CMainFrame frame(program, [&program](ui::PageIndex index, QWidget* parent) {
        return ui::MakeRecipientPage(program, index, parent);
    });
    person.SetWindow(&frame);
    frame.show();
    bool ok = true;
    // After the start-up check has run (queued at the first display).
    QTimer::singleShot(200, [&] {
        frame.navigationTree()->Select(static_cast<int>(ui::PageIndex::Directory));
        auto* directory = static_cast<ui::DirectoryPage*>(frame.page(ui::PageIndex::Directory));
        ui::SelectRow(directory->list(), 2);
        Save(&frame, folder, "directory-page", code, &ok);

        frame.navigationTree()->Select(static_cast<int>(ui::PageIndex::Groups));
        auto* groups = static_cast<ui::GroupsPage*>(frame.page(ui::PageIndex::Groups));
        ui::SelectRow(groups->list(), 1);
        Save(&frame, folder, "groups-page", code, &ok);

        // These dialogs and flows are locals of the timer callback. Each one is shown, saved and
        // hidden, and all are destroyed when the callback returns.
        ui::RecipientDialog recipient(&frame);
        app::RecipientData start;
        start.number = 1;
        start.lastName = "Dupont";
        start.firstName = "Jean";
        start.mobile = "+33612345678";
        start.email = "jean.dupont@example.fr";
        app::RecipientFlow recipientFlow(program, recipient, start);
        recipientFlow.Initialise();
        recipient.show();
        Save(&recipient, folder, "recipient-dialog", code, &ok);
        recipient.hide();

        ui::RecipientSelectionDialog selection(program, &frame);
        selection.show();
        ui::SelectRow(selection.list(), 1);
        Save(&selection, folder, "selection-dialog", code, &ok);
        selection.hide();

        ui::GroupEditorDialog editor(&frame);
        app::GroupEditorFlow editorFlow(program, editor, QStringLiteral("Amis"));
        editorFlow.Initialise();
        editor.show();
        // The row is chosen in the view, and the flow is then told of the change by a direct call.
        editor.recipientList()->selectRow(1);
        editorFlow.OnSelectionChanged();
        Save(&editor, folder, "group-editor", code, &ok);
        editor.hide();

        // The send page's "Groupes..." button, with "Amis" in its recipient field.
        QPushButton button(QStringLiteral("Groupes..."), &frame);
        button.setGeometry(400, 200, 100, 28);
        button.show();
        // The timer is armed before the menu is shown, so it can fire while the menu is open. It
        // saves the active popup and then closes it. If no popup is open, it reports this and
        // marks the run as failed.
        QTimer::singleShot(100, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                Save(menu, folder, "groups-menu", code, &ok);
                menu->close();
            } else {
                std::fprintf(stderr, "screenshots: the groups menu did not open\n");
                ok = false;
            }
        });
        ui::ShowGroupsMenu(program, &button, QStringLiteral("Amis"));
        // Ends the exec loop below once this callback returns.
        QApplication::quit();
    });
    const int result = QApplication::exec();
    // Person outlives frame, which is declared later and destroyed first. Clearing the pointer
    // here keeps person from holding a pointer to a destroyed window.
    person.SetWindow(nullptr);
    // Returns 0 only when the event loop ended normally and every save succeeded.
    return result == 0 && ok ? 0 : 1;
}

}  // namespace ondapost::shots
