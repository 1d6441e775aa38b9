// The main window with its real pages against the local gateway: the commands that would make
// the pages again or start another exchange wait for the end of an exchange, the end of the
// program after an obsolete-program answer asks nothing, and a language switch keeps what the
// person typed on the send pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/program.h"
#include "app/quitting.h"
#include "app/send/send_run.h"
#include "app/strings.h"
#include "app/support/qstring_printer.h"
#include "app/update/version_check.h"
#include "gateway-sim/tcp/local_gateway.h"
#include "platform/program_hooks.h"
#include "support/temporary_folder.h"
#include "ui/main_frame.h"
#include "ui/main_menu.h"
#include "ui/navigation_tree.h"
#include "ui/send/send_page.h"
#include "ui/send/send_sheet.h"
#include "ui/settings/settings_page.h"
#include "ui/status_panes.h"
#include "ui/support/source_runtime_files.h"
#include "ui/widget_person.h"

using namespace ondapost::data;

namespace ondapost::ui {
namespace {

using app::BoxAnswer;
using app::BoxButtons;

// Runs once, from the pump of a gateway call's wait, as soon as `ready` says so.
struct PumpAction {
    // Polled on each pump; the action waits until this returns true.
    std::function<bool()> ready;
    // Runs at most once, from inside the gateway call's wait.
    std::function<void()> action;
};
// A single pending action shared by TestPump and the tests. It lives in a function-local static,
// so the fixture's destructor must reset it before anything it captures is destroyed.
std::optional<PumpAction>& NextPumpAction() {
    static std::optional<PumpAction> next;
    return next;
}
// Installed as the program's pump hook, so it runs while a gateway call waits. Events are
// processed first, so that ready() sees the labels as they are now.
void TestPump() {
    QCoreApplication::processEvents();
    std::optional<PumpAction>& next = NextPumpAction();
    if (next && next->ready()) {
        // The action is moved out and cleared before it runs. It therefore never runs twice, even
        // if it clicks something that pumps again, and it may set a new action of its own.
        const PumpAction due = std::move(*next);
        next.reset();
        due.action();
    }
}

// Builds the network description that points the program at the local gateway. For example, port
// 5000 gives <IPPORT>5000</IPPORT> with address 127.0.0.1.
std::string NetworkFile(int port) {
    return "<NETWORKFILE>\n<FILEVERSION>1</FILEVERSION>\n<IPADDRESS>127.0.0.1</IPADDRESS>\n"
           "<IPPORT>" +
           std::to_string(port) + "</IPPORT>\n</NETWORKFILE>\n";
}

// Sets up a program, a send service and a main window with the real settings and send pages, all
// talking to a LocalGateway over the loopback address.
class MainFramePagesTest : public ::testing::Test {
  protected:
    // The order matters. The gateway starts first because the network file needs its port; the
    // program is made only after files.network points at that file; the service needs the
    // program's exchange. The frame is built last, once the configuration is saved and the pump
    // hook is installed.
    MainFramePagesTest() {
        app::ResetQuittingForTesting();
        app::ResetLanguageForTesting();
        app::SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
        EXPECT_TRUE(gateway.Start());
        folder = MakeTemporaryFolder("ondapost-frame-pages");
        files.network = (folder / "Network.sms").string();
        std::ofstream(files.network) << NetworkFile(gateway.port());
        program = std::make_unique<app::Program>(person, files);
        EXPECT_TRUE(program->Create());
        service = std::make_unique<app::SendService>(program->Exchange());

        AppConfig& config = program->Files().Config();
        std::snprintf(config.userId, sizeof config.userId, "demo");
        std::snprintf(config.password, sizeof config.password, "demo");
        std::snprintf(config.lastName, sizeof config.lastName, "Dupont");
        std::snprintf(config.firstNames, sizeof config.firstNames, "Jean");
        std::snprintf(config.email, sizeof config.email, "jean@example.fr");
        std::snprintf(config.mobileNumber, sizeof config.mobileNumber, "+33612345678");
        std::snprintf(config.countryCode, sizeof config.countryCode, "33");
        std::snprintf(config.signature, sizeof config.signature, "Jean");
        config.transport = 1;
        EXPECT_TRUE(program->Files().SaveConfig());

        // Every box the program shows is recorded for Shown(). Yes/No questions get Yes and every
        // other box gets Ok, so a cancel question is always confirmed.
        person.SetAnswerer([this](const QString& text, app::BoxIcon, BoxButtons buttons) {
            boxes.push_back(text);
            return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
        });
        person.SetUrlOpener([](const QUrl&) {});
        // With this hook, a gateway wait pumps through TestPump, which is where a test's
        // PumpAction fires.
        platform::ProgramHooks hooks;
        hooks.pump = &TestPump;
        platform::InstallProgramHooks(hooks);

        frame = std::make_unique<CMainFrame>(
            *program, [this](PageIndex index, QWidget* parent) -> PagePanel* {
                // Counts every page the factory makes, so a test can tell whether a language
                // switch rebuilt the pages: a full rebuild adds kPageCount.
                ++pagesMade;
                if (index == PageIndex::Settings)
                    return new SettingsPage(*program, parent);
                return MakeSendPages(index, parent, *program, *service, hooks_, [] {});
            });
        person.SetWindow(frame.get());
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QCoreApplication::processEvents();  // the first display: start-up check, first page
    }
    // The teardown runs in a fixed order. First the pending action and the hooks are cleared, so
    // no pump can call a lambda that captures this. The person then lets go of the window, and the
    // frame goes before the service and the program that its pages were made with.
    ~MainFramePagesTest() override {
        NextPumpAction().reset();
        platform::InstallProgramHooks({});
        person.SetWindow(nullptr);
        frame.reset();
        service.reset();
        program.reset();
        app::SetLanguageModuleFolder(QString());
        app::ResetLanguageForTesting();
        app::ResetQuittingForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The static_cast holds because the factory makes a SettingsPage for this index and a send
    // page for PageIndex::Send. The page is looked up on each call because a language switch
    // replaces it.
    SettingsPage* Settings() const {
        return static_cast<SettingsPage*>(frame->page(PageIndex::Settings));
    }
    SendSheet* Sheet() const { return static_cast<SendSheet*>(frame->page(PageIndex::Send)); }
    // Matches a substring against every box recorded so far, so a box counts whether it came first
    // or last.
    bool Shown(const QString& text) const {
        for (const QString& box : boxes) {
            if (box.contains(text))
                return true;
        }
        return false;
    }

    gateway_sim::LocalGateway gateway;
    std::filesystem::path folder;
    // Starts from the source-tree runtime files; the constructor then replaces only the network
    // file.
    app::RuntimeFiles files = SourceRuntimeFiles();
    WidgetPerson person;
    std::unique_ptr<app::Program> program;
    std::unique_ptr<app::SendService> service;
    SendPageHooks hooks_;
    std::unique_ptr<CMainFrame> frame;
    int pagesMade = 0;
    std::vector<QString> boxes;
};

// Saving a changed name runs an exchange with a gateway that never answers; the person tries
// "Langue" > "English" meanwhile, then cancels, which shows no login-failure box. The switch
// would destroy the settings page whose save is still running.
TEST_F(MainFramePagesTest, LanguageWaitsForTheEndOfAnExchange) {
    // The test needs an exchange that blocks, so it injects a stay-silent fault for any command
    // before clicking Save.
    frame->navigationTree()->Select(static_cast<int>(PageIndex::Settings));
    SettingsPage* settings = Settings();
    auto* lastName = qobject_cast<QLineEdit*>(settings->Control(app::SettingsField::LastName));
    ASSERT_NE(lastName, nullptr);
    QTest::keyClicks(lastName, QStringLiteral("-Martin"));
    ASSERT_TRUE(settings->saveButton()->isEnabled());
    gateway.tcp().Inject({gateway_sim::FaultKind::kStaySilent, gateway_sim::kAnyCommand, 0, 1});

    MainMenu* menu = frame->mainMenu();
    // Each flag starts with the value the checks reject, so an action that never ran fails them
    // instead of passing by default.
    struct During {
        bool english = true;
        bool french = true;
        bool tree = true;
        bool quit = false;
        bool help = false;
    } during;
    const int madeBefore = pagesMade;
    // The action fires once the status label shows the identifying text, that is, while the login
    // waits on the silent gateway. It records what is enabled, tries the English switch, pumps
    // once so the queued switch gets its chance, and then cancels.
    NextPumpAction() = PumpAction{
        [this] {
            return frame->statusPanes()->statusLabel()->text() == app::Text(app::ids::kIdentifying);
        },
        [&] {
            during = {menu->english()->isEnabled(), menu->french()->isEnabled(),
                      frame->navigationTree()->isEnabled(), menu->quit()->isEnabled(),
                      menu->help()->isEnabled()};
            menu->english()->trigger();
            QCoreApplication::processEvents();  // the switch is a queued command
            frame->statusPanes()->cancelButton()->click();
        }};
    // The save runs inside the click. Its gateway wait pumps through TestPump, so everything below
    // is checked after the exchange has ended.
    QTest::mouseClick(settings->saveButton(), Qt::LeftButton);

    EXPECT_FALSE(NextPumpAction().has_value()) << "the login never waited";
    EXPECT_FALSE(during.english);
    EXPECT_FALSE(during.french);
    EXPECT_FALSE(during.tree);
    EXPECT_TRUE(during.quit) << "closing works during an exchange";
    EXPECT_TRUE(during.help);
    // French is still the language and pagesMade is unchanged, so the switch made during the
    // exchange had no effect.
    EXPECT_EQ(app::CurrentLanguage(), app::kLanguageFrench);
    EXPECT_EQ(pagesMade, madeBefore) << "the pages were made again under the exchange";
    // The cancel asked its question, and the answerer confirmed it with Yes.
    EXPECT_TRUE(Shown(app::Text(app::ids::kCancelQuestion)));
    EXPECT_FALSE(Shown(app::Text(app::ids::kLoginFailed))) << "the person cancelled";
    EXPECT_EQ(frame->statusPanes()->statusLabel()->text(), app::Text(app::ids::kCancelling));
    EXPECT_FALSE(program->ExchangeUnderWay());

    // Once the exchange has ended, everything answers again.
    EXPECT_TRUE(menu->english()->isEnabled());
    // With the exchange over, the same switch that was refused now rebuilds the pages and stays on
    // the settings page.
    EXPECT_TRUE(frame->navigationTree()->isEnabled());
    menu->english()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(app::CurrentLanguage(), app::kLanguageEnglish);
    EXPECT_EQ(frame->currentPage(), static_cast<int>(PageIndex::Settings));
}

// Edits on the settings page, not saved yet, come back on the page made in the new language,
// still edits that "Save" stores.
TEST_F(MainFramePagesTest, LanguageSwitchKeepsTheSettingsPageEdits) {
    frame->navigationTree()->Select(static_cast<int>(PageIndex::Settings));
    SettingsPage* settings = Settings();
    auto* lastName = qobject_cast<QLineEdit*>(settings->Control(app::SettingsField::LastName));
    auto* signature = qobject_cast<QLineEdit*>(settings->Control(app::SettingsField::Signature));
    ASSERT_NE(lastName, nullptr);
    ASSERT_NE(signature, nullptr);
    QTest::keyClicks(lastName, QStringLiteral("-Martin"));
    // Everything is selected first, so the typed text replaces the saved signature "Jean" instead
    // of being added to it.
    signature->selectAll();
    QTest::keyClicks(signature, QStringLiteral("J. Dupont"));
    ASSERT_TRUE(settings->HasChanges());

    const int madeBefore = pagesMade;
    frame->mainMenu()->english()->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(app::CurrentLanguage(), app::kLanguageEnglish);
    // Exactly one factory call per page: the whole set was rebuilt once.
    ASSERT_EQ(pagesMade, madeBefore + kPageCount) << "the pages were made again";
    EXPECT_TRUE(boxes.empty()) << "nothing asked: the edits were kept";
    EXPECT_EQ(frame->currentPage(), static_cast<int>(PageIndex::Settings));

    settings = Settings();
    // The button text is no longer the French one, so this is the new page, yet it holds the old
    // page's unsaved values.
    EXPECT_NE(settings->saveButton()->text(), QStringLiteral("&Enregistrer"));
    EXPECT_EQ(settings->Field(app::SettingsField::LastName), QStringLiteral("Dupont-Martin"));
    EXPECT_EQ(settings->Field(app::SettingsField::Signature), QStringLiteral("J. Dupont"));
    EXPECT_TRUE(settings->HasChanges());
    EXPECT_TRUE(settings->saveButton()->isEnabled());

    // No fault is injected here, so the save finishes against the gateway. The configuration in
    // memory then holds both edited values.
    QTest::mouseClick(settings->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(settings->HasChanges());
    EXPECT_STREQ(program->Files().Config().lastName, "Dupont-Martin");
    EXPECT_STREQ(program->Files().Config().signature, "J. Dupont");
}

// The gateway refuses this program as obsolete: after its notice the program ends, and the
// quit that closes the windows on the way asks nothing, though the connection is still open.
TEST_F(MainFramePagesTest, ObsoleteProgramEndsWithoutTheClosingQuestion) {
    // These version rules make the gateway refuse this program at login with the obsolete notice.
    gateway_sim::VersionRules rules;
    rules.minimum_program_version = 131;
    gateway.state().SetVersionRules(rules);
    app::VersionCheck versions(program->Exchange(), folder);
    program->Session().SetUpdateRules(&versions);
    std::vector<int> exits;
    // Stands in for the program's exit. It records the code and stops the event loop, and the
    // processEvents call lets the windows close before exec() returns.
    program->Session().SetExit([&exits](int code) {
        exits.push_back(code);
        // What the program's own end does before the process ends.
        QCoreApplication::quit();
        QCoreApplication::processEvents();
    });
    // A bound of 20 seconds. If the program never quits, exec() returns 2 instead of hanging, and
    // the expectation below fails.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    bound.start(20000);
    int login = 0;
    // The login is started from inside exec(), so the event loop is already running when the quit
    // arrives.
    QTimer::singleShot(0, [&] { login = program->Session().ConnectAndLogin(nullptr); });

    // The quit closes the windows only from the running event loop, as in the program.
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the window did not close";
    program->Session().SetUpdateRules(nullptr);

    EXPECT_EQ(login, 38);
    // The exit hook was called exactly once, with code 1.
    EXPECT_EQ(exits, std::vector<int>{1});
    // Only one box was shown: the obsolete notice. No closing question appeared, even though the
    // connection was still open.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("La version de votre programme est obsolète")))
        << boxes[0].toStdString();
    EXPECT_FALSE(frame->isVisible());
}

// What the person typed on both send pages, their options and the tab shown come back on the
// pages made in the new language.
TEST_F(MainFramePagesTest, LanguageSwitchKeepsWhatWasTypedOnTheSendPages) {
    SendSheet* sheet = Sheet();
    SendUniquePage* single = sheet->uniquePage();
    QTest::keyClicks(single->recipientEdit(), QStringLiteral("0611223344"));
    QTest::keyClicks(single->messageEdit(), QStringLiteral("Rendez-vous a 18 h"));
    single->signatureCheck()->click();
    ASSERT_TRUE(single->signatureCheck()->isChecked());
    // The recipient name label is written directly, so the test checks that a label set by the
    // program also comes back after the rebuild.
    single->recipientNameLabel()->setText(QStringLiteral("Durand Paul"));
    // The options are written on each page's own struct. The single page gets flash and
    // confidential, and the group page gets a deferred send with an email on failure.
    single->options().flash = true;
    single->options().confidential = true;
    SendGroupPage* group = sheet->groupPage();
    sheet->tabs()->setCurrentWidget(group);
    QTest::keyClicks(group->recipientCombo()->lineEdit(), QStringLiteral("collegues"));
    QTest::keyClicks(group->messageEdit(), QStringLiteral("Reunion demain"));
    group->options().deferred = true;
    group->options().deferredTime = 1893456000;
    std::snprintf(group->options().emailAddress, sizeof group->options().emailAddress,
                  "jean@example.fr");
    group->options().emailOnFailure = true;
    // A copy of the group's options, taken before the pages are rebuilt, to compare against
    // afterwards.
    const transport::SendOptions groupOptions = group->options();

    const int madeBefore = pagesMade;
    frame->mainMenu()->english()->trigger();
    QCoreApplication::processEvents();

    ASSERT_EQ(app::CurrentLanguage(), app::kLanguageEnglish);
    ASSERT_EQ(pagesMade, madeBefore + kPageCount) << "the pages were made again";
    sheet = Sheet();
    EXPECT_EQ(frame->currentPage(), static_cast<int>(PageIndex::Send));
    // The group tab that was current before the switch is current again.
    EXPECT_EQ(sheet->tabs()->currentWidget(), sheet->groupPage());
    EXPECT_NE(sheet->tabs()->tabText(0), QStringLiteral("Envoi unique"));

    single = sheet->uniquePage();
    EXPECT_EQ(qobject_cast<QLineEdit*>(single->recipientEdit())->text(),
              QStringLiteral("0611223344"));
    EXPECT_EQ(single->recipientNameLabel()->text(), QStringLiteral("Durand Paul"));
    EXPECT_EQ(single->messageEdit()->toPlainText(), QStringLiteral("Rendez-vous a 18 h"));
    EXPECT_TRUE(single->signatureCheck()->isChecked());
    // "Rendez-vous a 18 h Jean": 23 characters, counted in the new language's words.
    EXPECT_TRUE(single->remainingLabel()->text().endsWith(QStringLiteral("137")))
        << single->remainingLabel()->text().toStdString();
    // The restored text is enough to enable Send without any new keystroke.
    EXPECT_TRUE(single->sendButton()->isEnabled());
    EXPECT_TRUE(single->options().flash);
    EXPECT_TRUE(single->options().confidential);
    // Deferred was set only on the group page, so each page keeps its own options across the
    // rebuild.
    EXPECT_FALSE(single->options().deferred);

    group = sheet->groupPage();
    // The group name typed in lower case comes back in upper case.
    EXPECT_EQ(group->recipientCombo()->currentText(), QStringLiteral("COLLEGUES"));
    EXPECT_EQ(group->messageEdit()->toPlainText(), QStringLiteral("Reunion demain"));
    // The signature box was ticked only on the single page, so it stays unticked here.
    EXPECT_FALSE(group->signatureCheck()->isChecked());
    EXPECT_TRUE(group->options().deferred);
    EXPECT_EQ(group->options().deferredTime, groupOptions.deferredTime);
    EXPECT_STREQ(group->options().emailAddress, "jean@example.fr");
    EXPECT_TRUE(group->options().emailOnFailure);
    // Flash from the single page does not reach the group page.
    EXPECT_FALSE(group->options().flash);
}

}  // namespace
}  // namespace ondapost::ui
