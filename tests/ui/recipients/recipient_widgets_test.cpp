// The recipient pages and dialogs on the offscreen platform: their enabling, what they list
// and what they return. The modal dialogs are driven from a timer while they run.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "app/language.h"
#include "app/recipients/recipient_flow.h"
#include "app/recipients/recipients_fixture.h"
#include "app/strings.h"
#include "app/support/scripted_file_chooser.h"
#include "ui/list_views.h"
#include "ui/recipients/directory_model.h"
#include "ui/recipients/directory_page.h"
#include "ui/recipients/group_editor_dialog.h"
#include "ui/recipients/groups_menu.h"
#include "ui/recipients/groups_page.h"
#include "ui/recipients/import_preview_dialog.h"
#include "ui/recipients/recipient_dialog.h"
#include "ui/recipients/recipient_selection_dialog.h"
#include "ui/text_field_guard.h"
#include "ui_import_preview_dialog.h"

using namespace ondapost::data;
using namespace ondapost::platform;

namespace ondapost::ui {
namespace {

using app::BoxAnswer;
using contacts::MemoryItem;

// Runs `action` on the modal dialog of type T once it shows.
template <typename T>
void WhenShown(std::function<void(T&)> action) {
    // The zero-delay timer fires on the first pass of an event loop, which is the modal loop of
    // the dialog opened right after; so WhenShown is always called before the click that opens the
    // dialog.
    QTimer::singleShot(0, [action] {
        // Visibility is checked as well as type, so an earlier dialog of the same type that is
        // hidden is not the one picked.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(widget); dialog != nullptr && dialog->isVisible()) {
                action(*dialog);
                return;
            }
        }
        // When no visible T is found, a failure is recorded and nothing is closed.
        ADD_FAILURE() << "no dialog shown";
    });
}

class RecipientWidgetsTest : public app::RecipientsFixture {
  protected:
    // Two directory entries, Martin as number 1 with the extra counts 3 and 2, and Dupont as
    // number 2, plus two outlook_ items, one of them without a mobile number.
    void SetUp() override {
        RecipientsFixture::SetUp();
        AddEntry("Martin", "Paul", "+33611111111", 3, 2);
        AddEntry("Dupont", "Jean", "+33612345678");
        outlook_.items = {MemoryItem::Contact("Durand", "Marie", "+33622222222"),
                          MemoryItem::Contact("Sans", "Portable", "")};
    }
};

TEST_F(RecipientWidgetsTest, DirectoryPageEnablingAndOutlookBox) {
    DirectoryPage page(*program_, nullptr);
    page.Reload();
    EXPECT_EQ(page.model()->rowCount(), 2);
    // Row 1 is Martin, since Dupont sorts first, and its sent column shows the two counts from
    // AddEntry as "2/3".
    EXPECT_EQ(
        page.model()->data(page.model()->index(1, DirectoryModel::kSentColumn), Qt::DisplayRole),
        "2/3");
    EXPECT_TRUE(page.newButton()->isEnabled());
    EXPECT_FALSE(page.changeButton()->isEnabled());
    EXPECT_FALSE(page.deleteButton()->isEnabled());
    EXPECT_TRUE(page.outlookBox()->isEnabled());
    EXPECT_FALSE(page.outlookBox()->isChecked());

    // Row 0 is Dupont, entry 2, because the rows sort by last name.
    SelectRow(page.list(), 0);
    EXPECT_EQ(page.SelectedNumber(), 2);  // Dupont sorts first
    EXPECT_TRUE(page.changeButton()->isEnabled());
    EXPECT_TRUE(page.deleteButton()->isEnabled());
    // Disabling the page disables new and change even while a row is selected.
    page.SetPageEnabled(false);
    EXPECT_FALSE(page.newButton()->isEnabled());
    EXPECT_FALSE(page.changeButton()->isEnabled());
    page.SetPageEnabled(true);

    // Ticking the box stores the flag and lists the contacts with a mobile number.
    page.outlookBox()->click();
    EXPECT_EQ(program_->Files().Config().showOutlook, 1);
    ASSERT_EQ(page.model()->rowCount(), 3);
    EXPECT_EQ(page.model()->data(page.model()->index(1, DirectoryModel::kFirstNameColumn),
                                 Qt::DisplayRole),
              "Marie *");
    EXPECT_EQ(
        page.model()->data(page.model()->index(1, DirectoryModel::kSentColumn), Qt::DisplayRole),
        "-");
    EXPECT_EQ(page.SelectedNumber(), 2);  // the selection survived the reload

    // Without MS Outlook the box is greyed and the contacts go.
    outlook_.registered = false;
    page.Reload();
    EXPECT_FALSE(page.outlookBox()->isEnabled());
    EXPECT_EQ(page.model()->rowCount(), 2);
}

TEST_F(RecipientWidgetsTest, DirectoryPageImportsThroughThePreviewAndExports) {
    // Three cards: Roux is new, Dupont matches an existing entry and shows "Doublon", Seul has
    // only a fax number and shows "Refusé", so one is left to add.
    const std::filesystem::path cards = folder_ / "cards.vcf";
    std::ofstream(cards, std::ios::binary)
        << "BEGIN:VCARD\r\nN:Roux;Lise\r\nTEL;TYPE=cell:06 33 33 33 33\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nN:Dupont;Jean\r\nTEL:06 12 34 56 78\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nN:Seul;Fax\r\nTEL;TYPE=fax:01 00 00 00 00\r\nEND:VCARD\r\n";
    DirectoryPage page(*program_, nullptr);
    app::ScriptedFileChooser chooser;
    page.SetFileChooser(&chooser);
    page.Reload();
    ASSERT_EQ(page.model()->rowCount(), 2);
    EXPECT_TRUE(page.importButton()->isEnabled());
    EXPECT_TRUE(page.exportButton()->isEnabled());

    // The preview lists every contact; "Annuler" adds nothing.
    chooser.Answer(cards.string());
    // The preview checks run inside the dialog's own modal loop, then cancel closes it and the
    // page keeps its 2 rows.
    WhenShown<ImportPreviewDialog>([](ImportPreviewDialog& dialog) {
        Ui::ImportPreviewDialog& form = dialog.form();
        EXPECT_EQ(form.planList->model()->rowCount(), 3);
        // Column 4 of the preview holds each contact's outcome.
        EXPECT_EQ(form.planList->model()->index(1, 4).data().toString(), QStringLiteral("Doublon"));
        EXPECT_EQ(form.planList->model()->index(2, 4).data().toString(), QStringLiteral("Refusé"));
        EXPECT_TRUE(form.summaryLabel->text().contains(QStringLiteral("À ajouter : 1")));
        EXPECT_TRUE(form.addButton->isEnabled());
        form.cancelButton->click();
    });
    page.importButton()->click();
    EXPECT_EQ(page.model()->rowCount(), 2);

    // "Ajouter" adds the new one and the list shows it.
    chooser.Answer(cards.string());
    WhenShown<ImportPreviewDialog>(
        [](ImportPreviewDialog& dialog) { dialog.form().addButton->click(); });
    person_.Expect(0);
    page.importButton()->click();
    EXPECT_EQ(page.model()->rowCount(), 3);
    // The new contact becomes entry 3, and "06 33 33 33 33" is stored as "+33633333333".
    EXPECT_STREQ(Entry(3).mobileNumber, "+33633333333");

    const std::filesystem::path exported = folder_ / "annuaire.csv";
    chooser.Answer(exported.string());
    person_.Expect(0);
    page.exportButton()->click();
    // Only the first 7 bytes of the exported file are compared.
    EXPECT_EQ(FileBytes(exported).substr(0, 7), "\xEF\xBB\xBFNom;");
    EXPECT_TRUE(person_.AllAnswered());
}

TEST_F(RecipientWidgetsTest, DirectoryPageSaysWhyADirectoryThereCannotBeRead) {
    DirectoryPage page(*program_, nullptr);
    // The page is shown so that isVisible tells the notice and the list apart.
    page.show();
    page.Reload();
    ASSERT_EQ(page.model()->rowCount(), 2);
    EXPECT_FALSE(page.unreadableNotice()->isVisible());
    // The header cut short: 40 bytes of it.
    const std::filesystem::path path = data_ / "_Directory.sms";
    // The file is cut back to its first 40 bytes, so its header is incomplete.
    const std::string bytes = FileBytes(path).substr(0, 40);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    // After the reload the notice stands in for the list, naming the path and the reason, the
    // model is empty, and the file keeps exactly the bytes written.
    page.Reload();
    EXPECT_TRUE(page.unreadableNotice()->isVisible());
    EXPECT_FALSE(page.list()->isVisible());
    EXPECT_TRUE(page.unreadableNotice()->text().contains(QString::fromStdString(path.string())));
    EXPECT_TRUE(page.unreadableNotice()->text().contains("en-tête est absent ou endommagé"));
    EXPECT_EQ(page.model()->rowCount(), 0);
    EXPECT_FALSE(page.changeButton()->isEnabled());
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(RecipientWidgetsTest, DirectoryModelsKeepQtModelRulesThroughReloadsASortAndALanguageSwitch) {
    DirectoryPage page(*program_, nullptr);
    RecipientSelectionDialog dialog(*program_, nullptr);
    // Each stops the test at the first breach, on every change its model reports.
    using Tester = QAbstractItemModelTester;
    // Fatal mode stops the test at the first rule a model breaks, on every change it reports.
    Tester pageTester(page.model(), Tester::FailureReportingMode::Fatal);
    Tester dialogTester(dialog.model(), Tester::FailureReportingMode::Fatal);
    page.Reload();
    ASSERT_EQ(page.model()->rowCount(), 2);
    EXPECT_EQ(page.model()->columnCount(), DirectoryModel::kColumnCount);
    // The dialog's model stops before the sent column: its column count equals kSentColumn, so
    // that column has no header.
    EXPECT_EQ(dialog.model()->columnCount(), DirectoryModel::kSentColumn);
    EXPECT_FALSE(dialog.model()
                     ->headerData(DirectoryModel::kSentColumn, Qt::Horizontal, Qt::DisplayRole)
                     .isValid());

    // A renamed entry moves to its place in the sorted lists, in both.
    {
        // The block ends the DirectoryFile's lifetime before the change is announced.
        DirectoryFile directory;
        ASSERT_TRUE(directory.OpenDirectory("_Directory.sms"));
        // Entry 1 is Martin; renamed to Aubert, it has to move to row 0.
        ASSERT_EQ(directory.ReadEntry(1), 1);
        std::snprintf(directory.Current().lastName, sizeof directory.Current().lastName, "Aubert");
        ASSERT_TRUE(directory.UpdateEntry());
    }
    // The models are updated only through this notice, and both of them hear it.
    program_->Files().Notices().NotifyDirectoryChanged();
    for (const DirectoryModel* model : {page.model(), dialog.model()}) {
        ASSERT_EQ(model->rowCount(), 2);
        EXPECT_EQ(model->index(0, DirectoryModel::kLastNameColumn).data(), "Aubert");
        // kNumberRole carries the entry number, here 1 for the renamed entry.
        EXPECT_EQ(model->index(0, DirectoryModel::kMobileColumn).data(DirectoryModel::kNumberRole),
                  1);
    }
    // The MS Outlook contacts join the page's list.
    page.outlookBox()->click();
    EXPECT_EQ(page.model()->rowCount(), 3);

    app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    // The headers follow the new language without a Reload; a Reload afterwards keeps the 3 rows.
    ASSERT_TRUE(app::SwitchLanguage(app::kLanguageEnglish));
    EXPECT_EQ(
        page.model()->headerData(DirectoryModel::kLastNameColumn, Qt::Horizontal, Qt::DisplayRole),
        "Last name");
    EXPECT_EQ(
        page.model()->headerData(DirectoryModel::kSentColumn, Qt::Horizontal, Qt::DisplayRole),
        "SMS sent");
    page.Reload();
    EXPECT_EQ(page.model()->rowCount(), 3);
    // Language and folder are reset so that later tests start in French with no modules found.
    app::ResetLanguageForTesting();
    app::SetLanguageModuleFolder(QString());
}

TEST_F(RecipientWidgetsTest, SelectionDialogReturnsOutlookContactWithItsMark) {
    // showOutlook is set before the dialog is built, so it lists 3 rows, with 3 columns, without a
    // Reload.
    program_->Files().Config().showOutlook = 1;
    RecipientSelectionDialog dialog(*program_, nullptr);
    ASSERT_EQ(dialog.model()->rowCount(), 3);
    EXPECT_EQ(dialog.model()->columnCount(), 3);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.changeButton()->isEnabled());
    EXPECT_FALSE(dialog.deleteButton()->isEnabled());
    EXPECT_TRUE(dialog.newButton()->isEnabled());
    // Row 1 is the outlook_ contact Durand, returned with its " *" mark in the first name.
    SelectRow(dialog.list(), 1);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.okButton()->click();
    ASSERT_TRUE(dialog.choice().has_value());
    EXPECT_EQ(dialog.choice()->name, "Durand");
    EXPECT_EQ(dialog.choice()->firstName, "Marie *");
    EXPECT_EQ(dialog.choice()->number, "+33622222222");
}

// As on the directory page: a directory that is there but cannot be read says why in place of
// the list, with nothing to choose, and "Nouveau..." writes nothing in its place.
TEST_F(RecipientWidgetsTest, SelectionDialogSaysWhyADirectoryThereCannotBeRead) {
    program_->Files().Config().showOutlook = 1;
    RecipientSelectionDialog dialog(*program_, nullptr);
    dialog.show();
    ASSERT_EQ(dialog.model()->rowCount(), 3);
    EXPECT_FALSE(dialog.unreadableNotice()->isVisible());
    // A row is selected first, so the later checks show the buttons go grey even though a row had
    // been chosen.
    SelectRow(dialog.list(), 0);
    // The header cut short: 40 bytes of it; the pages hear of the change.
    const std::filesystem::path path = data_ / "_Directory.sms";
    const std::string bytes = FileBytes(path).substr(0, 40);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // Unlike the page test, there is no Reload: the notice alone refreshes the dialog.
    program_->Files().Notices().NotifyDirectoryChanged();

    EXPECT_TRUE(dialog.unreadableNotice()->isVisible());
    EXPECT_FALSE(dialog.list()->isVisible());
    EXPECT_TRUE(dialog.unreadableNotice()->text().contains(QString::fromStdString(path.string())));
    EXPECT_TRUE(dialog.unreadableNotice()->text().contains("en-tête est absent ou endommagé"));
    EXPECT_EQ(dialog.model()->rowCount(), 0) << "no MS Outlook contact stands in for it either";
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(dialog.changeButton()->isEnabled());
    EXPECT_FALSE(dialog.deleteButton()->isEnabled());

    // The form is filled and OK is clicked; the save is refused and the form stays open, so reject
    // closes it.
    WhenShown<RecipientDialog>([](RecipientDialog& form) {
        form.Edit(app::RecipientField::LastName)->setText(QStringLiteral("Roux"));
        form.Edit(app::RecipientField::FirstName)->setText(QStringLiteral("Lise"));
        form.Edit(app::RecipientField::Mobile)->setText(QStringLiteral("0633333333"));
        QTest::mouseClick(form.okButton(), Qt::LeftButton);  // refused: the form stays open
        form.reject();
    });
    person_.Expect(0);
    dialog.newButton()->click();
    // The box raised by the refused save names the path of the directory file.
    EXPECT_TRUE(person_.boxes.back().text.contains(QString::fromStdString(path.string())))
        << person_.boxes.back().text.toStdString();
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_TRUE(dialog.unreadableNotice()->isVisible());

    // Readable again: the list comes back in place of the notice.
    std::filesystem::remove(path);
    AddEntry("Martin", "Paul", "+33611111111");
    program_->Files().Notices().NotifyDirectoryChanged();
    EXPECT_FALSE(dialog.unreadableNotice()->isVisible());
    EXPECT_TRUE(dialog.list()->isVisible());
    EXPECT_EQ(dialog.model()->rowCount(), 2);
}

TEST_F(RecipientWidgetsTest, SelectionDialogDeletionLeavesTheGroupsToo) {
    // Entry 2 is a member of both groups.
    WriteGroupFile("Amis", {1, 2});
    WriteGroupFile("Bureau", {2});
    RecipientSelectionDialog dialog(*program_, nullptr);
    DirectoryPage page(*program_, nullptr);
    page.Reload();
    // Row 0 is Dupont, entry 2.
    SelectRow(dialog.list(), 0);  // Dupont, entry 2
    person_.Expect(app::ids::kDeleteRecipientQuestion, BoxAnswer::Yes);
    dialog.deleteButton()->click();
    // Deleting entry 2 puts -1 in its slot in each group file and keeps the member count: {1, 2}
    // becomes {1, -1} and {2} becomes {-1}.
    EXPECT_EQ(GroupFileMembers("Amis"), (std::vector<std::int32_t>{1, -1}));
    EXPECT_EQ(GroupFileMembers("Bureau"), (std::vector<std::int32_t>{-1}));
    // Both lists show it.
    EXPECT_EQ(dialog.model()->rowCount(), 1);
    EXPECT_EQ(page.model()->rowCount(), 1);
    // After the deletion no row is selected, so OK is grey.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
}

TEST_F(RecipientWidgetsTest, RecipientDialogBoundsFieldsButShowsLongerTextWhole) {
    RecipientDialog form(nullptr);
    // Each field has its own limit: 20 for the last name, 16 for the mobile number, 50 for the
    // email.
    EXPECT_EQ(GuardOf(form.Edit(app::RecipientField::LastName))->rule().limit, 20);
    EXPECT_EQ(GuardOf(form.Edit(app::RecipientField::Mobile))->rule().limit, 16);
    EXPECT_EQ(GuardOf(form.Edit(app::RecipientField::Email))->rule().limit, 50);
    const QString longName = "Abcdefghijklmnopqrstuvwxyz";
    // SetField goes past the limit: 26 letters come back whole though the limit is 20.
    form.SetField(app::RecipientField::LastName, longName);
    EXPECT_EQ(form.Field(app::RecipientField::LastName), longName);
    // The mobile number as people write it keeps its 17 characters; a 17th digit does not go
    // in; a paste keeps what fits.
    QLineEdit* mobile = form.Edit(app::RecipientField::Mobile);
    // Spaces are not counted toward the limit of 16: "+" and 11 digits make 12, then "9012" brings
    // it to 16, and the "3", "4" and "5" that follow are refused.
    QTest::keyClicks(mobile, "+33 6 12 34 56 78");
    EXPECT_EQ(mobile->text(), "+33 6 12 34 56 78");
    QTest::keyClicks(mobile, "9012345");
    EXPECT_EQ(mobile->text(), "+33 6 12 34 56 789012");
    QLineEdit* email = form.Edit(app::RecipientField::Email);
    // A paste of 60 characters keeps the first 50.
    QApplication::clipboard()->setText(QString(60, QLatin1Char('e')));
    QTest::keySequence(email, QKeySequence::Paste);
    EXPECT_EQ(email->text(), QString(50, QLatin1Char('e')));
    // Typed text stays within Windows-1252.
    for (const QChar c : QString::fromUtf8("Jo\xc3\xab\xe2\x9c\x93")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(form.Edit(app::RecipientField::FirstName), &press);
    }
    EXPECT_EQ(form.Field(app::RecipientField::FirstName), QString::fromUtf8("Jo\xc3\xab"));
}

TEST_F(RecipientWidgetsTest, GroupEditorEnablingFollowsSelectionAndMembers) {
    // Amis has entry 1 as its only member, so the editor lists 1 member and only entry 2 among the
    // recipients.
    WriteGroupFile("Amis", {1});
    bool inspected = false;
    WhenShown<GroupEditorDialog>([&](GroupEditorDialog& editor) {
        inspected = true;
        EXPECT_EQ(editor.Name(), "Amis");
        EXPECT_EQ(GuardOf(editor.nameEdit())->rule().limit, 19);
        EXPECT_EQ(editor.memberList()->model()->rowCount(), 1);
        EXPECT_EQ(editor.recipientList()->model()->rowCount(), 1);
        EXPECT_FALSE(editor.addButton()->isEnabled());
        EXPECT_FALSE(editor.removeButton()->isEnabled());
        EXPECT_TRUE(editor.okButton()->isEnabled());
        SelectRow(editor.memberList(), 0);
        EXPECT_TRUE(editor.removeButton()->isEnabled());
        editor.removeButton()->click();
        EXPECT_EQ(editor.memberList()->model()->rowCount(), 0);
        // With no members left, OK is grey.
        EXPECT_FALSE(editor.okButton()->isEnabled());
        editor.recipientList()->selectAll();
        EXPECT_TRUE(editor.addButton()->isEnabled());
        editor.addButton()->click();
        // After the removal both recipients are listed, so selecting all and adding gives 2
        // members.
        EXPECT_EQ(editor.memberList()->model()->rowCount(), 2);
        EXPECT_TRUE(editor.okButton()->isEnabled());
        editor.nameEdit()->selectAll();
        QTest::keyClick(editor.nameEdit(), Qt::Key_Backspace);
        // An empty name greys OK until the new name is typed.
        EXPECT_FALSE(editor.okButton()->isEnabled());
        QTest::keyClicks(editor.nameEdit(), "Copains");
        editor.okButton()->click();
    });
    GroupEditorDialogRunner runner(*program_, nullptr);
    EXPECT_EQ(runner.RunGroupEditor("Amis"), QString("Copains"));
    EXPECT_TRUE(inspected);
    // The group is saved under its new name, with members {2, 1} in the order they were added from
    // the recipient list.
    EXPECT_EQ(GroupFileMembers("Copains"), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(RecipientWidgetsTest, GroupsPageListsAndRefreshesAfterChanges) {
    WriteGroupFile("bureau", {1});
    WriteGroupFile("Amis", {2});
    GroupsPage page(*program_, nullptr);
    page.Reload();
    ASSERT_EQ(page.list()->model()->rowCount(), 2);
    EXPECT_EQ(page.list()->model()->headerData(0, Qt::Horizontal), "Groupes");
    // Of the two groups, "Amis" is listed first.
    EXPECT_EQ(page.list()->model()->index(0, 0).data(), "Amis");
    EXPECT_FALSE(page.changeButton()->isEnabled());
    SelectRow(page.list(), 1);
    EXPECT_EQ(page.SelectedName(), "bureau");
    EXPECT_TRUE(page.deleteButton()->isEnabled());
    // After the deletion one group remains and no row is selected, so delete goes grey.
    person_.Expect(app::ids::kDeleteGroupQuestion, BoxAnswer::Yes);
    page.deleteButton()->click();
    EXPECT_EQ(page.list()->model()->rowCount(), 1);
    EXPECT_FALSE(page.deleteButton()->isEnabled());
}

TEST_F(RecipientWidgetsTest, GroupsMenuOffersOnlyNewGroupForAllRecipients) {
    QPushButton button("Groupes...");
    // The button is sized and shown so that its mapping to global coordinates gives a real
    // position.
    button.resize(100, 30);
    button.show();
    struct Seen {
        QStringList enabled;
        QPoint position;
    };
    const auto open = [&](const QString& field) {
        Seen seen;
        // The timer fires inside the popup's loop: it records the enabled items and the popup's
        // position, then closes it, so ShowGroupsMenu returns with no choice.
        QTimer::singleShot(0, [&seen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (action->isEnabled())
                    seen.enabled << action->text();
            }
            seen.position = menu->pos();
            menu->close();
        });
        EXPECT_EQ(ShowGroupsMenu(*program_, &button, field), std::nullopt);
        return seen;
    };
    // For "TOUS LES DESTINATAIRES" or an empty field only the new-group item is enabled, and the
    // popup opens at (80, 10) in the button's coordinates; a group name like "AMIS" also enables
    // changing and deleting that group.
    const Seen all = open("TOUS LES DESTINATAIRES");
    EXPECT_EQ(all.enabled, QStringList{"&Nouveau groupe"});
    EXPECT_EQ(all.position, button.mapToGlobal(QPoint(80, 10)));
    EXPECT_EQ(open("").enabled, QStringList{"&Nouveau groupe"});
    EXPECT_EQ(open("AMIS").enabled,
              (QStringList{"&Nouveau groupe", "&Modifier ce groupe", "&Supprimer ce groupe"}));
}

}  // namespace
}  // namespace ondapost::ui
