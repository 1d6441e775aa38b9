// The settings page's widgets with their behaviour (a saved demo account, no modem, no gateway
// exchange) and the identification dialog's enabling as the person types.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolTip>
#include <cstdio>

#include "app/address_book_folder.h"
#include "app/journal/delivery_notices.h"
#include "app/language.h"
#include "app/program.h"
#include "app/settings/settings_flow.h"
#include "app/support/scripted_file_chooser.h"
#include "ui/account/identification_dialog.h"
#include "ui/settings/provider_account_box.h"
#include "ui/settings/settings_page.h"
#include "ui/support/source_runtime_files.h"
#include "ui/text_field_guard.h"
#include "ui/widget_person.h"

using namespace ondapost::data;

namespace ondapost::ui {
namespace {

using app::SettingsField;

// With a password given, the name as given ("demo") leaves OK and the password field off; pressing
// End then typing 2 appends it to make "demo2", which turns both on, and emptying the name turns
// both off again.
TEST(IdentificationDialogTest, OkAndThePasswordFollowTheAccountName) {
    IdentificationDialog given(QStringLiteral("demo"), QStringLiteral("secret"), nullptr);
    EXPECT_FALSE(given.okButton()->isEnabled());
    EXPECT_FALSE(given.passwordEdit()->isEnabled()) << "a password given stays locked";
    EXPECT_EQ(given.passwordEdit()->echoMode(), QLineEdit::Password);
    // The guards cap the account name at 20 characters and the password at 10.
    EXPECT_EQ(GuardOf(given.accountEdit())->rule().limit, 20);
    EXPECT_EQ(GuardOf(given.passwordEdit())->rule().limit, 10);
    given.show();
    // Keys are sent only once the dialog is exposed, so the edits receive them as a shown window's
    // widgets would.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&given));
    // End puts the cursor after "demo", so the 2 is appended rather than placed in front.
    QTest::keyClick(given.accountEdit(), Qt::Key_End);
    QTest::keyClicks(given.accountEdit(), QStringLiteral("2"));
    EXPECT_TRUE(given.okButton()->isEnabled());
    EXPECT_TRUE(given.passwordEdit()->isEnabled());
    // Selecting all and pressing Delete leaves the account name empty.
    given.accountEdit()->selectAll();
    QTest::keyClick(given.accountEdit(), Qt::Key_Delete);
    EXPECT_FALSE(given.okButton()->isEnabled());
    EXPECT_FALSE(given.passwordEdit()->isEnabled());

    // Without a password, the password field is open from the start while OK is still off.
    IdentificationDialog empty(QStringLiteral("demo"), QString(), nullptr);
    EXPECT_TRUE(empty.passwordEdit()->isEnabled());
    EXPECT_FALSE(empty.okButton()->isEnabled());
}

// Each test gets the language reset, a person whose message boxes are all recorded and answered
// Yes, and a configuration for the demo account saved to disk.
class SettingsWidgetTest : public ::testing::Test {
  protected:
    SettingsWidgetTest() {
        app::ResetLanguageForTesting();
        // Any box is answered Yes, so a question such as the unlock check's goes ahead; the
        // recorded texts let a test count the boxes shown.
        person.SetAnswerer([this](const QString& text, app::BoxIcon, app::BoxButtons) {
            boxes.push_back(text);
            return app::BoxAnswer::Yes;
        });
        // Create has to succeed before Files() is used to write the configuration below.
        EXPECT_TRUE(program.Create());
        AppConfig& config = program.Files().Config();
        // Each snprintf is bounded by the size of its fixed char array, so a value too long is cut
        // and still NUL-terminated.
        std::snprintf(config.userId, sizeof config.userId, "demo");
        std::snprintf(config.password, sizeof config.password, "demo");
        // The byte 0xE9 is é in Windows-1252; the page reads it back as the Qt string "Dupré".
        std::snprintf(config.lastName, sizeof config.lastName, "Dupr\xE9");
        std::snprintf(config.mobileNumber, sizeof config.mobileNumber, "+33612345678");
        std::snprintf(config.countryCode, sizeof config.countryCode, "33");
        config.transport = 2;  // Teletel, though no modem exists here
        // The page shows these credits as the text "12".
        config.credits = 12;
        // Written to disk so that each page's Reload reads these values from the file.
        EXPECT_TRUE(program.Files().SaveConfig());
    }

    WidgetPerson person;
    // Declared after person, so person is already constructed when program is built with it;
    // swapping the two members would hand program an object not yet built.
    app::Program program{person, SourceRuntimeFiles()};
    // The text of every box the page shows, in order.
    std::vector<QString> boxes;
};

// The page shows the saved account, with the user id locked and the mobile locked until unlocked;
// a typed signature is saved to the configuration file without any further box.
TEST_F(SettingsWidgetTest, ShowsTheAccountAndSavesASignatureTypedIn) {
    SettingsPage page(program, nullptr);
    page.resize(600, 420);
    // Reload fills the widgets from the saved configuration before the page is shown.
    page.Reload();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* userId = qobject_cast<QLineEdit*>(page.Control(SettingsField::UserId));
    EXPECT_EQ(userId->text(), QStringLiteral("demo"));
    // The user id is shown but cannot be edited.
    EXPECT_FALSE(userId->isEnabled());
    EXPECT_EQ(page.Field(SettingsField::LastName), QString::fromUtf8("Dupr\u00e9"));
    EXPECT_EQ(page.creditsText(), QStringLiteral("12"));
    EXPECT_FALSE(page.modemRadio()->isEnabled()) << "no modem on this machine";
    EXPECT_FALSE(page.modemCombo()->isEnabled());
    EXPECT_FALSE(page.Control(SettingsField::Mobile)->isEnabled());
    // Save stays off until a field changes.
    EXPECT_FALSE(page.saveButton()->isEnabled());
    EXPECT_TRUE(page.rechargeButton()->isEnabled());
    EXPECT_EQ(GuardOf(qobject_cast<QLineEdit*>(page.Control(SettingsField::Email)))->rule().limit,
              50);

    // Ticking "Modifier" asks first (answered Yes), then the number may change.
    QTest::mouseClick(page.unlockCheck(), Qt::LeftButton);
    // The single box is the unlock question, answered Yes by the fixture.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(page.Control(SettingsField::Mobile)->isEnabled());

    auto* signature = qobject_cast<QLineEdit*>(page.Control(SettingsField::Signature));
    QTest::keyClicks(signature, QStringLiteral("Paul"));
    EXPECT_TRUE(page.HasChanges());
    EXPECT_TRUE(page.saveButton()->isEnabled());
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    // Saving clears the page's change state.
    EXPECT_FALSE(page.HasChanges());
    // A separate holder reads the file afresh, so the check sees what was written to disk rather
    // than the page's memory.
    ConfigHolder saved([] { return NetworkAddress{}; });
    ASSERT_TRUE(saved.LoadConfig());
    EXPECT_STREQ(saved.Config().signature, "Paul");
    EXPECT_EQ(boxes.size(), 1u) << "no exchange, nothing else to say";
}

// Checking the provider box reveals its fields. Saving them makes the provider account the active
// one, and the page then hides the recharge and modem controls and shows the credits as "?".
TEST_F(SettingsWidgetTest, TheProviderBoxShowsItsFieldsAndHidesTheOperatorsControls) {
    SettingsPage page(program, nullptr);
    page.resize(600, 560);
    page.Reload();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ProviderAccountBox* box = page.providerBox();
    QWidget* host = box->Control(app::ProviderField::Host);
    // The host field stays hidden while the box is unchecked.
    EXPECT_FALSE(host->isVisible()) << "the operator's account sends";
    EXPECT_FALSE(box->accessibleName().isEmpty());

    box->setChecked(true);  // as a click would, without its signal
    // setChecked emits toggled but not clicked, so clicked is emitted by hand to reach the page's
    // handling of a click.
    emit box->clicked(true);
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(host->isEnabled());
    // Host, system id and sender are filled in; that is enough for Save to turn on.
    QTest::keyClicks(host, QStringLiteral("smpp.example.net"));
    QTest::keyClicks(box->Control(app::ProviderField::SystemId), QStringLiteral("ondapost"));
    QTest::keyClicks(box->Control(app::ProviderField::Sender), QStringLiteral("Ondapost"));
    EXPECT_TRUE(page.saveButton()->isEnabled());
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    // Saving the provider account shows no box.
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(page.HasChanges());
    EXPECT_EQ(program.Files().ActiveKind(), AccountKind::Provider);
    EXPECT_FALSE(page.rechargeButton()->isVisible());
    EXPECT_FALSE(page.modemRadio()->isVisible());
    // Credits are unknown for a provider account, hence "?".
    EXPECT_EQ(page.creditsText(), QStringLiteral("?"));
    EXPECT_TRUE(page.Control(SettingsField::Signature)->isEnabled());
}

// The desktop notices switch is stored as soon as it is clicked, outside the configuration file,
// so it neither marks the page as changed nor waits for Save.
TEST_F(SettingsWidgetTest, TheDesktopNoticesSwitchIsOnByDefaultAndKeptAtOnce) {
    SettingsPage page(program, nullptr);
    page.Reload();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(page.noticesCheck()->isChecked()) << "nothing stored: on";
    QTest::mouseClick(page.noticesCheck(), Qt::LeftButton);
    EXPECT_FALSE(app::DesktopNotificationsOn()) << "kept without saving the page";
    EXPECT_FALSE(page.HasChanges()) << "not a change of the configuration file";

    // A second page on the same program reads the stored setting back as off; clicking it again
    // turns notices back on.
    SettingsPage again(program, nullptr);
    again.Reload();
    EXPECT_FALSE(again.noticesCheck()->isChecked());
    QTest::mouseClick(again.noticesCheck(), Qt::LeftButton);
    EXPECT_TRUE(app::DesktopNotificationsOn());
}

TEST_F(SettingsWidgetTest, TheModemListShowsAModemsNameWhole) {
    // The page as the main window lays it out, with a modem of a name as long as the
    // configuration keeps (29 characters).
    const QString name = QStringLiteral("Modem USB 56K V.92 (ttyACM0)");
    // Each of the two language modules is checked in turn, with the language reset before each
    // switch.
    for (const int language : {12, 9}) {
        app::ResetLanguageForTesting();
        app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
        ASSERT_TRUE(app::SwitchLanguage(language));
        SettingsPage page(program, nullptr);
        page.resize(680, 410);
        page.Reload();
        // The modem list is set after Reload, with this one long name.
        page.SetModems({name});
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        auto* modems = qobject_cast<QComboBox*>(page.modemCombo());
        // The option describes the combo as not editable, so subControlRect gives the text area a
        // drawn combo leaves for the item; that width must hold the whole name in the combo's
        // font.
        QStyleOptionComboBox option;
        option.initFrom(modems);
        option.editable = false;
        const QRect text = modems->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, modems);
        EXPECT_GE(text.width(), modems->fontMetrics().horizontalAdvance(name))
            << "language " << language;
    }
    // The language and its module folder are reset so later tests start without them.
    app::ResetLanguageForTesting();
    app::SetLanguageModuleFolder(QString());
}

TEST_F(SettingsWidgetTest, APasteLongerThanAFieldKeepsWhatFitsAndSaysSo) {
    SettingsPage page(program, nullptr);
    page.resize(600, 420);
    page.Reload();
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* signature = qobject_cast<QLineEdit*>(page.Control(SettingsField::Signature));
    // Any earlier tooltip is hidden, so isVisible below reflects this paste only.
    QToolTip::hideText();
    // A 35-character text: the signature's limit of 20 keeps the first 20, so 15 are left out, as
    // the tooltip reports.
    QApplication::clipboard()->setText(QStringLiteral("Paul Dupont, 12 rue des Lilas, Lyon"));
    QTest::keySequence(signature, QKeySequence::Paste);
    EXPECT_EQ(signature->text(), QStringLiteral("Paul Dupont, 12 rue "));
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              QString::fromUtf8("Ce champ peut contenir 20 caractères au plus.\nSeul le début du "
                                "texte collé a été ajouté. Caractères laissés de côté : 15 sur "
                                "35."));
    EXPECT_TRUE(page.HasChanges());

    // The mobile number as people write it: none of its 17 characters is lost, and the
    // country follows it.
    QTest::mouseClick(page.unlockCheck(), Qt::LeftButton);
    auto* mobile = qobject_cast<QLineEdit*>(page.Control(SettingsField::Mobile));
    mobile->selectAll();
    QTest::keyClick(mobile, Qt::Key_Delete);
    // 17 characters are typed; the spaces are dropped to leave the 12 of "+32470123456", and the
    // country code 32 is taken from its prefix.
    QTest::keyClicks(mobile, QStringLiteral("+32 4 70 12 34 56"));
    EXPECT_EQ(page.Field(SettingsField::CountryCode), QStringLiteral("32"));
    EXPECT_EQ(mobile->text(), QStringLiteral("+32470123456"));
}

// The Outlook switch is enabled only while an address book folder is set; it is chosen through a
// scripted file chooser and cleared with the "none" button.
TEST_F(SettingsWidgetTest, TheAddressBookFolderIsChosenAndTheSwitchFollows) {
    const std::string book = std::string(CONTACT_FIXTURES) + "/address_book";
    program.Files().SetAutomation(&program.Files().AddressBook());
    // An empty folder to start, so the switch begins disabled.
    app::SetAddressBookFolder(program.Files(), {});
    SettingsPage page(program, nullptr);
    page.Reload();
    auto* outlook = page.findChild<QCheckBox*>(QStringLiteral("outlookCheck"));
    auto* folder = page.findChild<QLabel*>(QStringLiteral("addressBookFolderLabel"));
    auto* choose = page.findChild<QPushButton*>(QStringLiteral("addressBookChooseButton"));
    auto* none = page.findChild<QPushButton*>(QStringLiteral("addressBookNoneButton"));
    // The widgets are found by their object names, so renaming one breaks this test.
    ASSERT_TRUE(outlook && folder && choose && none);
    EXPECT_FALSE(outlook->isEnabled());
    EXPECT_FALSE(outlook->toolTip().isEmpty()) << "it says there is nothing to show";
    EXPECT_EQ(folder->text(), QStringLiteral("Aucun dossier"));

    // The scripted chooser gives its set answer in place of a dialog.
    app::ScriptedFileChooser chooser;
    page.addressBook().SetFileChooser(&chooser);
    chooser.Answer("");  // the dialog cancelled
    choose->click();
    // A cancelled choice leaves the folder empty.
    EXPECT_EQ(program.Files().AddressBook().Folder(), "");
    chooser.Answer(book);
    choose->click();
    // Choosing the fixture folder stores it, shows it in the label and enables the switch.
    EXPECT_EQ(app::AddressBookFolder(), book);
    EXPECT_EQ(folder->text(), QString::fromStdString(book));
    EXPECT_TRUE(outlook->isEnabled());
    EXPECT_TRUE(outlook->toolTip().isEmpty());

    // "None" clears the folder and disables the switch again.
    none->click();
    EXPECT_EQ(app::AddressBookFolder(), "");
    EXPECT_FALSE(outlook->isEnabled());
}

}  // namespace
}  // namespace ondapost::ui
