// The send pages, the options dialog and the journal page as widgets: counters that follow
// the typing, "Envoyer" enabling, the group page's list and the recipient buttons, the options
// dialog's enabling and its address check, and the journal list with its pictures and buttons.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>

#include "app/language.h"
#include "app/program.h"
#include "app/send/send_run.h"
#include "app/strings.h"
#include "app/support/qstring_printer.h"
#include "contacts/memory_outlook.h"
#include "data/userdata/groups.h"
#include "data/userdata/user_data_path.h"
#include "ui/journal/batch_detail_dialog.h"
#include "ui/journal/journal_page.h"
#include "ui/send/send_options_dialog.h"
#include "ui/send/send_page.h"
#include "ui/send/send_sheet.h"
#include "ui/support/source_runtime_files.h"
#include "ui/text_field_guard.h"
#include "ui/widget_person.h"
#include "ui_batch_detail_dialog.h"
#include "ui_journal_page.h"
#include "ui_send_options_dialog.h"

using namespace ondapost::data;
using namespace ondapost::transport;
using namespace ondapost::platform;

namespace ondapost::ui {
namespace {

class SendPagesTest : public ::testing::Test {
  protected:
    SendPagesTest() {
        // Each test starts from the default language, so a test that switched languages and failed
        // before resetting does not leak English into the next one.
        app::ResetLanguageForTesting();
        // Every message box is recorded in `boxes` and answered with whatever `answer` holds at
        // that moment, so a test can change its answer between clicks.
        person.SetAnswerer([this](const QString& text, app::BoxIcon, app::BoxButtons) {
            boxes.push_back(text);
            return answer;
        });
        EXPECT_TRUE(program.Create());
        // The signature and the address are written into fixed char arrays; snprintf stays within
        // the array size and always ends the text with a NUL. The signature is what the check box
        // adds to the message, and the address is what the options dialog shows at first.
        std::snprintf(program.Files().Config().signature, sizeof program.Files().Config().signature,
                      "Jean");
        std::snprintf(program.Files().Config().email, sizeof program.Files().Config().email,
                      "jean@example.fr");
        // The journal and group files below go into this data folder, so the fixture checks that
        // it exists before any test writes there.
        EXPECT_FALSE(CreateDataFolder().empty());
    }
    // Removes the send journal after each test so one test's entries never appear in the next
    // one's journal page.
    ~SendPagesTest() override { std::filesystem::remove(UserDataPath(kSendReportFileName)); }

    // The members are built in the order they are declared. The person must exist before the
    // program, which keeps a reference to it, and the program before the service, which uses its
    // exchange.
    WidgetPerson person;
    app::Program program{person, SourceRuntimeFiles()};
    app::SendService service{program.Exchange()};
    // Tests replace these hooks to stand in for the menus and the directory behind the buttons.
    SendPageHooks hooks;
    std::vector<QString> boxes;
    // This is the answer given to the next message box, and tests change it before the box is
    // shown.
    app::BoxAnswer answer = app::BoxAnswer::Ok;
};

TEST_F(SendPagesTest, CountersFollowTheTypingAndSendNeedsARecipient) {
    SendSheet sheet(program, service, hooks, nullptr);
    sheet.show();
    SendUniquePage* page = sheet.uniquePage();
    // An empty message leaves the full 160 characters. Send stays disabled and so does Clear,
    // since there is nothing to clear.
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants : 160"));
    EXPECT_FALSE(page->sendButton()->isEnabled());
    EXPECT_FALSE(page->clearButton()->isEnabled());

    QTest::keyClicks(page->messageEdit(), QStringLiteral("Bonjour"));
    // The seven characters of "Bonjour" count one each: 160 - 7 = 153.
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants : 153"));
    EXPECT_EQ(page->smsCountLabel()->text(), QStringLiteral("Nombre de SMS :   1"));
    EXPECT_TRUE(page->clearButton()->isEnabled());
    EXPECT_FALSE(page->sendButton()->isEnabled()) << "no recipient yet";

    QTest::keyClicks(page->recipientEdit(), QStringLiteral("0611"));
    // Any text in the number field is enough to enable Send here.
    EXPECT_TRUE(page->sendButton()->isEnabled());

    // The signature: "Bonjour Jean" weighs 12.
    ASSERT_TRUE(page->signatureCheck()->isEnabled());
    QTest::mouseClick(page->signatureCheck(), Qt::LeftButton);
    // With the signature the message weighs 12, so 160 - 12 = 148.
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants : 148"));

    // A running send disables the page's fields and the other tab.
    sheet.SetPageEnabled(false);
    EXPECT_FALSE(page->sendButton()->isEnabled());
    EXPECT_FALSE(page->messageEdit()->isEnabled());
    // Enabling the page again restores Send, because the message and number from before are still
    // there.
    sheet.SetPageEnabled(true);
    EXPECT_TRUE(page->sendButton()->isEnabled());

    // "Effacer tout" answered No keeps everything; Yes clears both fields.
    answer = app::BoxAnswer::No;
    // Answering No leaves both fields as they were, but this box still counts in `boxes`. That is
    // why two boxes are recorded after the second click.
    QTest::mouseClick(page->clearButton(), Qt::LeftButton);
    EXPECT_EQ(page->messageEdit()->toPlainText(), QStringLiteral("Bonjour"));
    answer = app::BoxAnswer::Yes;
    QTest::mouseClick(page->clearButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[1], QStringLiteral("Effacer le message ?"));
    EXPECT_TRUE(page->messageEdit()->toPlainText().isEmpty());
    // The number field is a QLineEdit behind the page's general widget pointer, so it is cast
    // before its text is read.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(page->recipientEdit())->text().isEmpty());
    EXPECT_FALSE(page->sendButton()->isEnabled());
}

TEST_F(SendPagesTest, ProviderAccountCountsInTheEncodingItShows) {
    // This must be set before the sheet is built, because the page reads the account kind when it
    // is created.
    program.Files().Provider().active = data::AccountKind::Provider;
    SendSheet sheet(program, service, hooks, nullptr);
    sheet.show();
    SendUniquePage* page = sheet.uniquePage();
    // "Prix : 5 €" has 10 characters, but the euro sign takes two places in the GSM 7-bit
    // alphabet. That makes 11, and 160 - 11 = 149.
    page->messageEdit()->insertPlainText(QString::fromUtf8("Prix : 5 \xE2\x82\xAC"));
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants : 149"));
    EXPECT_EQ(page->smsCountLabel()->text(), QStringLiteral("Nombre de SMS :   1"));
    EXPECT_EQ(page->encodingLabel()->text(), QStringLiteral("GSM 7 bits"));
    EXPECT_TRUE(page->encodingLabel()->isVisible());
    EXPECT_FALSE(page->encodingLabel()->accessibleName().isEmpty());

    page->messageEdit()->insertPlainText(QString::fromUtf8(" \xCE\xB1"));
    EXPECT_EQ(page->encodingLabel()->text(), QStringLiteral("Unicode (UCS-2)"));
    // One character outside the GSM alphabet switches the whole message to UCS-2, where one SMS
    // holds 70 characters. The 12 characters of the text leave 70 - 12 = 58. The number is padded
    // to three places, which gives the two spaces.
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants :  58"));

    // The operator's account shows no encoding.
    program.Files().Provider().active = data::AccountKind::Operator;
    // A second sheet is built because the page picks up the account kind only when it is created.
    SendSheet operatorSheet(program, service, hooks, nullptr);
    operatorSheet.show();
    EXPECT_FALSE(operatorSheet.uniquePage()->encodingLabel()->isVisible());
}

TEST_F(SendPagesTest, ComposerOfBothPagesSpeaksEnglish) {
    // The language module folder must be set before SwitchLanguage can find the English module.
    app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    ASSERT_TRUE(app::SwitchLanguage(app::kLanguageEnglish));
    SendSheet sheet(program, service, hooks, nullptr);
    // Both pages share the composer, so the same labels and mnemonics are checked on each.
    for (const SendPage* page :
         std::initializer_list<const SendPage*>{sheet.uniquePage(), sheet.groupPage()}) {
        const auto* label = page->findChild<QLabel*>(QStringLiteral("messageLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Message:"));
        EXPECT_EQ(page->signatureCheck()->text(), QStringLiteral("A&dd the signature"));
        EXPECT_EQ(page->clearButton()->text(), QStringLiteral("&Clear all"));
        EXPECT_EQ(page->optionsButton()->text(), QStringLiteral("&Options..."));
        EXPECT_EQ(page->sendButton()->text(), QStringLiteral("&Send"));
    }
    EXPECT_EQ(sheet.groupPage()->findChild<QPushButton*>(QStringLiteral("groupsButton"))->text(),
              QStringLiteral("&Groups..."));
    // The language and the module folder are reset so later tests run in French again.
    app::ResetLanguageForTesting();
    app::SetLanguageModuleFolder(QString());
}

TEST_F(SendPagesTest, GroupPageTypesCapitalsAndListsEveryone) {
    SendSheet sheet(program, service, hooks, nullptr);
    sheet.show();
    QComboBox* combo = sheet.groupPage()->recipientCombo();
    ASSERT_GE(combo->count(), 1);
    // The entry that sends to everyone is always last in the list, after any groups.
    EXPECT_EQ(combo->itemText(combo->count() - 1), QStringLiteral("TOUS LES DESTINATAIRES"));
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("tous les"));
    // Typed letters come out in capitals as they are typed, the way the entry names are written.
    EXPECT_EQ(combo->currentText(), QStringLiteral("TOUS LES"));
}

TEST_F(SendPagesTest, GroupListFollowsTheGroupsAndOutlookAndTheButtonsFillTheFields) {
    // This stands in for the groups menu. It adds "X" to the field it receives, so the test can
    // see that its result replaced the combo's text.
    hooks.groupsButton = [](QWidget*, const QString& field) -> std::optional<QString> {
        return field + QStringLiteral("X");  // what the menu's "create a group" gives back
    };
    // This stands in for the directory and always returns the same person.
    hooks.pickRecipient = [](QWidget*, QString* number, QString* name) {
        *number = QStringLiteral("+33611111111");
        *name = QStringLiteral("Dupont Jean");
        return true;
    };
    contacts::MemoryOutlook outlook;
    // This is an in-memory contact store holding a single distribution list.
    outlook.items = {contacts::MemoryItem::List("Famille", {})};
    program.Files().SetAutomation(&outlook);
    SendSheet sheet(program, service, hooks, nullptr);
    QComboBox* combo = sheet.groupPage()->recipientCombo();
    // The contact display is off here, so the list holds only the entry that sends to everyone.
    ASSERT_EQ(combo->count(), 1);

    // A group made elsewhere and the MS Outlook switch both reach the list, typed text kept.
    combo->setEditText(QStringLiteral("0611"));
    {
        GroupFile group;
        // The group file is opened in a block so it is closed and written before anyone is told
        // that the groups changed.
        ASSERT_TRUE(group.OpenGroup("Amis", true));
    }
    program.Files().Notices().NotifyGroupsChanged();
    ASSERT_EQ(combo->count(), 2);
    // The new group is listed before the entry that sends to everyone.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Amis"));
    program.Files().Config().showOutlook = 1;
    program.Files().Notices().NotifyOutlookDisplayChanged();
    ASSERT_EQ(combo->count(), 3);
    // The contact list comes first, marked with a trailing asterisk. The combo now holds the
    // contact list, the group and the entry that sends to everyone.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Famille *"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("0611"));
    // Deletes the group so it does not remain in the shared data folder for later tests.
    GroupFile().DeleteGroup("Amis");

    sheet.show();
    // The groups page is made the current tab so its button is visible and takes the click.
    sheet.tabs()->setCurrentWidget(sheet.groupPage());
    auto* groups = sheet.groupPage()->findChild<QPushButton*>(QStringLiteral("groupsButton"));
    ASSERT_NE(groups, nullptr);
    QTest::mouseClick(groups, Qt::LeftButton);
    // The hook got the typed "0611" and returned it with "X" added, which shows the button passes
    // the field's text in and writes the answer back.
    EXPECT_EQ(combo->currentText(), QStringLiteral("0611X"));

    SendUniquePage* single = sheet.uniquePage();
    sheet.tabs()->setCurrentWidget(single);
    auto* directory = single->findChild<QToolButton*>(QStringLiteral("directoryButton"));
    ASSERT_NE(directory, nullptr);
    QTest::mouseClick(directory, Qt::LeftButton);
    EXPECT_EQ(qobject_cast<QLineEdit*>(single->recipientEdit())->text(),
              QStringLiteral("+33611111111"));
    EXPECT_EQ(single->recipientNameLabel()->text(), QStringLiteral("Dupont Jean"));
    // Typing over the number forgets the name.
    QTest::keyClicks(single->recipientEdit(), QStringLiteral("2"));
    // The name belonged to the picked number, so any edit of the number clears it.
    EXPECT_TRUE(single->recipientNameLabel()->text().isEmpty());
    // The in-memory store is a local that dies with the test, so the program is detached from it
    // here.
    program.Files().SetAutomation(nullptr);
}

TEST_F(SendPagesTest, MessageFieldStopsAtItsLimitWithoutCuttingWhatIsThere) {
    SendSheet sheet(program, service, hooks, nullptr);
    SendUniquePage* page = sheet.uniquePage();
    page->messageEdit()->setPlainText(QString(499, QLatin1Char('a')));
    // 499 + "bc" would be 501, so only "b" fits. The "c" is refused and the text stops at the
    // limit of 500.
    QTest::keyClicks(page->messageEdit(), QStringLiteral("bc"));
    EXPECT_EQ(page->messageEdit()->toPlainText().size(), 500);
    // The signature lowers the limit to 494 but keeps the 500 characters typed.
    page->signatureCheck()->setEnabled(true);
    QTest::mouseClick(page->signatureCheck(), Qt::LeftButton);
    EXPECT_EQ(page->messageEdit()->toPlainText().size(), 500);
}

// What a field tells the person: the tip shown beside it (empty when none shows).
QString Tip() {
    // Reads the text only while a tip is showing. QToolTip::text() can still return an old tip
    // after it has been hidden.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Types a character no key of the test's keyboard has.
void TypeCharacter(QWidget* field, const QString& character) {
    // Key_unknown with text sends a key event that carries only the character. The field goes
    // through its typed-input path without needing a matching key on the keyboard.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, character, Qt::NoModifier);
}

// Goes through the clipboard and the standard paste shortcut so the field's own paste handling
// runs, not a direct setText.
void Paste(QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
}

TEST_F(SendPagesTest, NumberFieldTakesTheNumberAsPeopleWriteItAndSaysWhatItLeavesOut) {
    SendSheet sheet(program, service, hooks, nullptr);
    sheet.show();
    // Tips only show for an exposed window, so the test waits for the sheet to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto* number = qobject_cast<QLineEdit*>(sheet.uniquePage()->recipientEdit());
    // Clears any tip left by an earlier test so Tip() reflects only this typing.
    QToolTip::hideText();
    QTest::keyClicks(number, QStringLiteral("+33 6 12 34 56 78"));
    // The blanks are kept as typed. Without them the number has 12 characters ("+33612345678").
    EXPECT_EQ(number->text(), QStringLiteral("+33 6 12 34 56 78"));
    EXPECT_EQ(Tip(), QString()) << "nothing was left out";

    // Sixteen characters without the blanks: a 17th is refused where it is typed, and said.
    QTest::keyClicks(number, QStringLiteral("90123"));
    // The 4 more digits "9012" bring it to 16, so the "3" that would be the 17th is refused and
    // named in the tip.
    EXPECT_EQ(number->text(), QStringLiteral("+33 6 12 34 56 789012"));
    EXPECT_EQ(Tip(), QString::fromUtf8("Un numéro peut compter 16 caractères au plus, espaces, "
                                       "points et tirets non compris.\nLe caractère « 3 » n'a "
                                       "pas été ajouté."));

    // A paste inserts what fits and says how much it left out.
    number->clear();
    QToolTip::hideText();
    // The 26 characters include 8 dots, which do not count, and 18 digits. The first 16 digits
    // fit, along with the dots between them, so the final "56" is left out: 2 of 26.
    Paste(number, QStringLiteral("06.12.34.56.78.90.12.34.56"));
    EXPECT_EQ(number->text(), QStringLiteral("06.12.34.56.78.90.12.34."));
    EXPECT_TRUE(Tip().endsWith(QString::fromUtf8("Caractères laissés de côté : 2 sur 26.")))
        << Tip().toStdString();
    // The guard attached to the field holds the same limit of 16 that the tip quotes.
    EXPECT_EQ(GuardOf(number)->rule().limit, 16);
}

TEST_F(SendPagesTest, MessageFieldRefusesWhatCannotBeSentAndSaysWhatAPasteLeftOut) {
    SendSheet sheet(program, service, hooks, nullptr);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    SendUniquePage* page = sheet.uniquePage();
    QTest::keyClicks(page->messageEdit(), QStringLiteral("Bon"));
    QToolTip::hideText();
    // A character Windows-1252 cannot hold never reaches the field nor the counters.
    TypeCharacter(page->messageEdit(), QString::fromUtf8("\u2713"));
    EXPECT_EQ(page->messageEdit()->toPlainText(), QStringLiteral("Bon"));
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants : 157"));
    EXPECT_TRUE(Tip().contains(QString::fromUtf8("« \u2713 »"))) << Tip().toStdString();
    // Nor does a pasted right-to-left override, which the tip names by its code.
    Paste(page->messageEdit(), QString::fromUtf8("jour \u202Eruojnob"));
    EXPECT_EQ(page->messageEdit()->toPlainText(), QStringLiteral("Bon"));
    EXPECT_TRUE(Tip().contains(QString::fromUtf8("« U+202E »"))) << Tip().toStdString();
    // The tip shows the override by its code point and never the character itself, which would
    // reverse the tip's own text.
    EXPECT_FALSE(Tip().contains(QChar(0x202E)));

    // 100,000 characters pasted: the field takes the 497 that fit, and says so.
    QToolTip::hideText();
    // "Bon" already takes 3 of the 500 characters, so 497 of the pasted ones fit and 100000 - 497
    // = 99503 are left out.
    Paste(page->messageEdit(), QString(100000, QLatin1Char('a')));
    EXPECT_EQ(page->messageEdit()->toPlainText().size(), 500);
    EXPECT_EQ(page->remainingLabel()->text(), QString::fromUtf8("Caractères restants : 123"));
    EXPECT_EQ(page->smsCountLabel()->text(), QStringLiteral("Nombre de SMS :   4"));
    EXPECT_TRUE(Tip().endsWith(QString::fromUtf8("Caractères laissés de côté : 99503 sur 100000.")))
        << Tip().toStdString();

    // The group page's field refuses such a character as it is typed too.
    QLineEdit* group = sheet.groupPage()->recipientCombo()->lineEdit();
    QTest::keyClicks(group, QStringLiteral("AMIS"));
    TypeCharacter(group, QString::fromUtf8("\u2713"));
    EXPECT_EQ(group->text(), QStringLiteral("AMIS"));
}

TEST_F(SendPagesTest, OptionsDialogEnablingAndItsAddressCheck) {
    // Fresh options have nothing deferred and no e-mail choice, so the date, time and address
    // fields start disabled.
    SendOptions record = app::FreshSendOptions(0);
    SendOptionsDialog dialog(program, record, nullptr);
    Ui::SendOptionsDialog& form = dialog.form();
    dialog.show();
    EXPECT_FALSE(form.dateEdit->isEnabled());
    EXPECT_FALSE(form.timeEdit->isEnabled());
    EXPECT_FALSE(form.emailEdit->isEnabled());
    EXPECT_EQ(form.emailEdit->text(), QStringLiteral("jean@example.fr"));
    // When the send is not deferred the date field shows today.
    EXPECT_EQ(form.dateEdit->date(), QDate::currentDate()) << "not deferred: now";

    form.deferredCheck->click();
    EXPECT_TRUE(form.dateEdit->isEnabled());
    form.failureCheck->click();
    EXPECT_TRUE(form.emailEdit->isEnabled());
    form.emailEdit->clear();
    // OK with an empty address while e-mail on failure is on is refused with one box. The dialog
    // stays open and has no result yet.
    form.okButton->click();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0], app::Text(app::ids::kBadEmail));
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    // 0 is QDialog::Rejected, the value a dialog has before it is accepted.
    EXPECT_EQ(dialog.result(), 0);

    form.emailEdit->setText(QStringLiteral("marie@example.fr"));
    form.dateEdit->setDate(QDate(2030, 5, 6));
    form.timeEdit->setTime(QTime(7, 8, 9));
    form.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Copies the accepted values back into the record the way a send would keep them. The date is
    // stored in seconds since the epoch and is compared back as local date and time.
    app::StoreSendOptions(dialog.Values(), &record);
    EXPECT_TRUE(record.deferred);
    EXPECT_TRUE(record.emailOnFailure);
    EXPECT_FALSE(record.emailOnSuccess);
    EXPECT_STREQ(record.emailAddress, "marie@example.fr");
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(record.deferredTime),
              QDateTime(QDate(2030, 5, 6), QTime(7, 8, 9)));

    // Opened again, it shows the same choices.
    SendOptionsDialog again(program, record, nullptr);
    EXPECT_TRUE(again.form().failureCheck->isChecked());
    EXPECT_FALSE(again.form().successCheck->isChecked());
    EXPECT_EQ(again.form().dateEdit->date(), QDate(2030, 5, 6));
    EXPECT_EQ(again.form().timeEdit->time(), QTime(7, 8, 9));
}

// Runs `act` on the "Options d'envoi" dialog once "Options..." has opened it.
void OnOptionsDialog(std::function<void(SendOptionsDialog&)> act) {
    // A zero-delay timer runs only once the event loop turns, which is inside the dialog's modal
    // loop after the button click opens it. That is why the lambda can find the dialog as the
    // active modal widget.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<SendOptionsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // If the action left the dialog open, it is rejected so the modal loop returns and the
        // test does not wait forever.
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The options stay set from one send to the next, so the page shows those in force beside
// "Options...", on each page; a deferred date already passed is refused by "OK".
TEST_F(SendPagesTest, OptionsInForceShowBesideTheButton) {
    SendSheet sheet(program, service, hooks, nullptr);
    sheet.show();
    SendUniquePage* page = sheet.uniquePage();
    // No options are set yet, so nothing shows beside the button.
    EXPECT_TRUE(page->optionsInForceLabel()->text().isEmpty());

    OnOptionsDialog([](SendOptionsDialog& dialog) {
        Ui::SendOptionsDialog& form = dialog.form();
        form.deferredCheck->click();
        form.dateEdit->setDate(QDate(2030, 5, 6));
        form.timeEdit->setTime(QTime(7, 8, 9));
        form.flashCheck->click();
        form.confidentialCheck->click();
        form.okButton->click();
    });
    QTest::mouseClick(page->optionsButton(), Qt::LeftButton);
    // The label lists each option set, with the deferred date and time formatted without seconds.
    EXPECT_EQ(page->optionsInForceLabel()->text(),
              QString::fromUtf8("Options : diff\u00e9r\u00e9 au 06/05/2030 07:08, flash, "
                                "confidentiel"));
    EXPECT_TRUE(sheet.groupPage()->optionsInForceLabel()->text().isEmpty())
        << "each page has its own options";

    // "Annuler" changes nothing; a date already passed keeps the dialog open.
    OnOptionsDialog([this](SendOptionsDialog& dialog) {
        Ui::SendOptionsDialog& form = dialog.form();
        // Yesterday's date is refused by OK with a box, and the dialog stays open. The helper then
        // rejects it, which works as Cancel.
        form.dateEdit->setDate(QDate::currentDate().addDays(-1));
        form.okButton->click();
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes.back().contains(QString::fromUtf8("est d\u00e9j\u00e0 pass\u00e9e")));
    });
    QTest::mouseClick(page->optionsButton(), Qt::LeftButton);
    // The label still shows the options from before, because the refused dialog changed nothing.
    EXPECT_TRUE(page->optionsInForceLabel()->text().startsWith(
        QString::fromUtf8("Options : diff\u00e9r\u00e9 au 06/05/2030")));

    OnOptionsDialog([](SendOptionsDialog& dialog) {
        Ui::SendOptionsDialog& form = dialog.form();
        // Each click turns its check box back off, so no option is left in force.
        form.deferredCheck->click();
        form.flashCheck->click();
        form.confidentialCheck->click();
        form.okButton->click();
    });
    QTest::mouseClick(page->optionsButton(), Qt::LeftButton);
    EXPECT_TRUE(page->optionsInForceLabel()->text().isEmpty());

    // Options carried over a rebuild of the page (a language switch) show at once.
    app::SendPageDraft draft = page->Draft();
    draft.options.flash = true;
    page->RestoreDraft(draft);
    EXPECT_EQ(page->optionsInForceLabel()->text(), QStringLiteral("Options : flash"));
}

void AddEntry(SendReportFile& report, std::int32_t batch, std::uint8_t state, const char* label) {
    // Writes into the report's current record and resets it first, so nothing from the previous
    // entry carries over.
    SendReportEntry& entry = report.Current();
    entry = SendReportEntry{};
    // Each entry takes the next reserved slot, and its message reference is built from that slot
    // so no two entries share one.
    entry.journalNumber = report.ReserveSlot();
    entry.batchNumber = batch;
    entry.messageRef = 1000 + entry.journalNumber;
    entry.state = state;
    entry.cost = 1;
    std::snprintf(entry.recipientLabel, sizeof entry.recipientLabel, "%s", label);
    std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "+33611111111");
    std::snprintf(entry.messageText, sizeof entry.messageText, "Bonjour");
    // A failed ASSERT here only returns from this helper. The calling test still records the
    // failure.
    ASSERT_TRUE(report.AppendReport());
}

TEST_F(SendPagesTest, OptionsAddressFieldShowsAWholeAddressInEitherLanguage) {
    const QString address = QStringLiteral("jean-francois.dupont@orange.fr");
    // A long address is used so the field's width is tested against real text. It is converted to
    // Latin-1 to fit the config's char array.
    std::snprintf(program.Files().Config().email, sizeof program.Files().Config().email, "%s",
                  address.toLatin1().constData());
    // Each language is set up from scratch, with the folder set again after the reset, so the
    // dialog is laid out with that language's labels.
    for (const int language : {12, 9}) {
        app::ResetLanguageForTesting();
        app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
        ASSERT_TRUE(app::SwitchLanguage(language));
        SendOptions record = app::FreshSendOptions(0);
        SendOptionsDialog dialog(program, record, nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QLineEdit* email = dialog.form().emailEdit;
        EXPECT_EQ(email->text(), address);
        // The field must be wider than the address by at least 8 pixels, so the whole address
        // shows without scrolling.
        EXPECT_GE(email->width(), email->fontMetrics().horizontalAdvance(address) + 8)
            << "language " << language;
    }
    app::ResetLanguageForTesting();
    app::SetLanguageModuleFolder(QString());
}

TEST_F(SendPagesTest, JournalPageShowsLinesPicturesAndDetails) {
    {
        // The report is written inside a block so it is closed before the page reads the file.
        SendReportFile report;
        ASSERT_TRUE(report.CreateSendReport(kSendReportFileName));
        AddEntry(report, 0, 1, "Dupont");
        AddEntry(report, 1, 1, "AMIS (A B)");
        AddEntry(report, 1, 2, "AMIS (C D)");
    }
    JournalPage page(program, {}, nullptr);
    page.show();
    Ui::JournalPage& form = page.form();
    // The two entries with batch number 1 make up one line, so three entries give two lines.
    ASSERT_EQ(page.model()->rowCount(), 2);
    EXPECT_EQ(page.model()->index(0, JournalModel::kDestinationColumn).data().toString(),
              QStringLiteral("AMIS (A B)"));
    EXPECT_EQ(page.model()->index(0, JournalModel::kSmsSentColumn).data().toString(),
              QStringLiteral("1/2"));
    EXPECT_FALSE(page.model()
                     ->index(0, JournalModel::kDestinationColumn)
                     .data(Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull());
    EXPECT_FALSE(form.updateButton->isEnabled()) << "nothing pending";
    // The "+" button stays hidden until a batch line is selected.
    EXPECT_TRUE(form.plusButton->isHidden());

    form.journalList->selectRow(0);
    EXPECT_EQ(form.statusText->text(), QStringLiteral("1 SMS bien transmis sur 2."));
    EXPECT_FALSE(form.plusButton->isHidden());
    // The second line is a single entry, so the "+" button hides again and the message text is
    // shown.
    form.journalList->selectRow(1);
    EXPECT_TRUE(form.plusButton->isHidden());
    EXPECT_EQ(form.messageText->toPlainText(), QStringLiteral("Bonjour"));

    {
        SendReportFile report;
        ASSERT_TRUE(report.OpenSendReport(kSendReportFileName));
        AddEntry(report, 0, 12, "Martin");
    }
    // The page does not follow the file by itself; Reload reads the journal again, and the new
    // entry adds a third line.
    page.Reload();
    EXPECT_EQ(page.model()->rowCount(), 3);
    EXPECT_TRUE(form.updateButton->isEnabled()) << "a message is still pending";
}

TEST_F(SendPagesTest, JournalPageSaysWhyAJournalThereCannotBeRead) {
    // A journal of version 1.5 (a later program's), by hand: header and one slot.
    const std::string path = UserDataPath(kSendReportFileName);
    // The journal file is built byte by byte and written raw, so the page meets a file it cannot
    // read.
    std::string bytes(72 + 840, '\0');
    bytes[0] = 1;
    bytes[1] = 5;
    bytes.replace(2, 18, "ONDAPOSTSENDREPORT");
    bytes[72] = 1;
    std::ofstream(path, std::ios::binary) << bytes;

    JournalPage page(program, {}, nullptr);
    page.show();
    Ui::JournalPage& form = page.form();
    EXPECT_TRUE(form.unreadableNotice->isVisible());
    EXPECT_FALSE(form.journalList->isVisible());
    // The notice names the file's path and the version found in it, and hides the list instead of
    // showing an empty one.
    EXPECT_TRUE(form.unreadableNotice->text().contains(QString::fromStdString(path)));
    EXPECT_TRUE(form.unreadableNotice->text().contains(QStringLiteral("en version 1.5")));
    EXPECT_EQ(page.model()->rowCount(), 0);
    EXPECT_FALSE(form.updateButton->isEnabled());
    std::ifstream in(path, std::ios::binary);
    // The file is read back whole to check that the page left an unreadable journal exactly as it
    // was.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);

    // Readable again, the list comes back.
    std::filesystem::remove(path);
    {
        SendReportFile report;
        ASSERT_TRUE(report.CreateSendReport(kSendReportFileName));
        AddEntry(report, 0, 12, "Martin");
    }
    page.Reload();
    EXPECT_FALSE(form.unreadableNotice->isVisible());
    EXPECT_TRUE(form.journalList->isVisible());
    EXPECT_EQ(page.model()->rowCount(), 1);
}

TEST_F(SendPagesTest, JournalModelKeepsQtModelRulesThroughReloadsASortAndALanguageSwitch) {
    {
        SendReportFile report;
        ASSERT_TRUE(report.CreateSendReport(kSendReportFileName));
        AddEntry(report, 0, 1, "Dupont");
    }
    JournalPage page(program, {}, nullptr);
    JournalModel* model = page.model();
    // Stops the test at the first breach, on every change the model reports.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->columnCount(), JournalModel::kColumnCount);
    EXPECT_FALSE(
        model->headerData(JournalModel::kColumnCount, Qt::Horizontal, Qt::DisplayRole).isValid());

    {
        SendReportFile report;
        ASSERT_TRUE(report.OpenSendReport(kSendReportFileName));
        AddEntry(report, 0, 12, "Martin");
        AddEntry(report, 1, 1, "AMIS (A B)");
    }
    page.Reload();
    ASSERT_EQ(model->rowCount(), 3);
    // The journal keeps its own order, newest first, whatever sort is asked.
    model->sort(JournalModel::kDestinationColumn, Qt::AscendingOrder);
    EXPECT_EQ(model->index(0, JournalModel::kDestinationColumn).data().toString(),
              QStringLiteral("AMIS (A B)"));
    EXPECT_EQ(model->index(2, JournalModel::kDestinationColumn).data().toString(),
              QStringLiteral("Dupont (+33611111111)"));

    app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
    ASSERT_TRUE(app::SwitchLanguage(app::kLanguageEnglish));
    // The header text follows the language switch without a reload.
    EXPECT_EQ(model->headerData(JournalModel::kDateTimeColumn, Qt::Horizontal, Qt::DisplayRole)
                  .toString(),
              QStringLiteral("Date/Time"));
    EXPECT_EQ(
        model->headerData(JournalModel::kCostColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("Cost (credits)"));
    // Reloading under the new language keeps the same three rows while the tester watches the
    // reset.
    page.Reload();
    EXPECT_EQ(model->rowCount(), 3);
    app::ResetLanguageForTesting();
    app::SetLanguageModuleFolder(QString());

    // A journal that cannot be read empties the list.
    std::ofstream(UserDataPath(kSendReportFileName), std::ios::binary | std::ios::trunc) << "x";
    page.Reload();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(SendPagesTest, BatchDetailShowsEveryDestinationWithItsNumber) {
    {
        SendReportFile report;
        ASSERT_TRUE(report.CreateSendReport(kSendReportFileName));
        // Both entries are written with batch number 1, which the dialog is built to show.
        AddEntry(report, 1, 1, "TOUS LES DESTINATAIRES (Durand Marie-Christine)");
        AddEntry(report, 1, 12, "TOUS LES DESTINATAIRES (Leroy Paul)");
    }
    BatchDetailDialog dialog(program, 1, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableView* list = dialog.form().batchList;
    ASSERT_EQ(dialog.model()->rowCount(), 2);
    // Newest first, so row 1 is the first entry written. Its number is shown in brackets after the
    // label.
    EXPECT_EQ(dialog.model()->index(1, JournalModel::kDestinationColumn).data().toString(),
              QStringLiteral("TOUS LES DESTINATAIRES (Durand Marie-Christine) [+33611111111]"));
    // Each line's destination, picture and number included, fits its column whole.
    EXPECT_GE(
        list->columnWidth(JournalModel::kDestinationColumn),
        static_cast<QAbstractItemView*>(list)->sizeHintForColumn(JournalModel::kDestinationColumn));
    // Besides fitting its content, the column is at least 230 pixels wide.
    EXPECT_GE(list->columnWidth(JournalModel::kDestinationColumn), 230);
}

}  // namespace
}  // namespace ondapost::ui
