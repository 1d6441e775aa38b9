#include "ui/main_frame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "app/language.h"
#include "app/strings.h"
#include "ui/about_box.h"
#include "ui/accelerator.h"
#include "ui/account/account_dialog.h"
#include "ui/main_menu.h"
#include "ui/navigation_tree.h"
#include "ui/plain_page.h"
#include "ui/status_panes.h"
#include "ui/update/banner_row.h"

// The widgets' pictures live in this static library's resources.
static void InitUiResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace ondapost::ui {

namespace {

constexpr qsizetype kCancelTextMaxLength = 30;

// String ids of the tree items' texts, in page order.
constexpr int kPageTitleIds[kPageCount] = {app::ids::kSendPageTitle, app::ids::kJournalPageTitle,
                                           app::ids::kDirectoryPageTitle, app::ids::kGroupsTitle,
                                           app::ids::kSettingsPageTitle};

// The status bar's cancel button, with an accelerator: the button takes no focus, and the
// page and the tree are disabled while an exchange runs.
QString CancelText() {
    const QString letter = QCoreApplication::translate(
        "CMainFrame", "A", "accelerator letter of the status bar's cancel button");
    return WithAccelerator(app::Text(app::ids::kCancelButton).left(kCancelTextMaxLength),
                           letter.isEmpty() ? QChar() : letter.at(0));
}

}  // namespace

CMainFrame::CMainFrame(app::Program& program, PageFactory pages, QWidget* parent)
    : QMainWindow(parent), program_(program), pageFactory_(std::move(pages)) {
    InitUiResources();
    setObjectName(QStringLiteral("mainFrame"));
    // Fixed size: caption, system menu and minimize box, no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(app::WindowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/ondapost/icons/send_32.png")));

    BuildMenu();
    status_ = new StatusPanes(statusBar(), CancelText());
    connect(status_, &StatusPanes::cancelClicked, this, [this] { program_.OnCancelButton(); });

    BuildPanels();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    program_.SetMainWindow(this);
    program_.Status().SetProgress(-1);
    program_.Status().SetStatus(QString());
}

CMainFrame::~CMainFrame() {
    program_.SetMainWindow(nullptr);
}

void CMainFrame::BuildMenu() {
    delete menu_;
    menu_ = new MainMenu(menuBar());
    menu_->CheckLanguage(app::CurrentLanguage());
    RefreshMenu();
    // The account items are brought up to date whenever the menu opens, as the account can
    // change from several places (the dialog, the settings page).
    connect(menu_->accountMenu(), &QMenu::aboutToShow, this, &CMainFrame::RefreshMenu);
    // Queued: the switch makes the menu again, which must not happen inside its own signal.
    connect(menu_, &MainMenu::languageChosen, this, &CMainFrame::ChooseLanguage,
            Qt::QueuedConnection);
    connect(menu_->createAccount(), &QAction::triggered, this,
            [this] { program_.RunAccountDialog(app::AccountMode::Creation); });
    connect(menu_->activateAccount(), &QAction::triggered, this,
            [this] { program_.RunAccountDialog(app::AccountMode::Activation); });
    connect(menu_->rechargeAccount(), &QAction::triggered, this,
            [this] { program_.OpenAccountWebPage(); });
    connect(menu_->quit(), &QAction::triggered, this, &QWidget::close);
    connect(menu_->help(), &QAction::triggered, this, [this] { program_.OpenHelp(); });
    connect(menu_->about(), &QAction::triggered, this, &CMainFrame::ShowAbout);
}

void CMainFrame::BuildPanels() {
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("mainContent"));
    auto* grid = new QGridLayout(content_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    titles_.clear();
    for (const int id : kPageTitleIds) {
        titles_ << app::Text(id);
    }
    tree_ = new NavigationTree(titles_, content_);
    tree_->SetColumnHeight(kPageHeight);
    connect(tree_, &NavigationTree::itemChosen, this, &CMainFrame::OnItemChosen);

    stack_ = new QStackedWidget(content_);
    stack_->setFixedSize(kPageWidth, kPageHeight);
    // The window opens on the send page; the others are made once it is on screen, or when
    // first asked for.
    BuildPage(static_cast<int>(PageIndex::Send));

    banner_ = new BannerRow(content_);
    banner_->setFixedWidth(kTreeColumnWidth + kPageWidth);
    connect(banner_, &BannerRow::linkClicked, this,
            [this](const QString& url) { program_.person().OpenAddress(url); });

    grid->addWidget(tree_, 0, 0);
    grid->addWidget(stack_, 0, 1);
    grid->addWidget(banner_, 1, 0, 1, 2);
    setCentralWidget(content_);
    shownPage_ = -1;
}

PagePanel* CMainFrame::BuildPage(int i) {
    PagePanel*& slot = pages_[static_cast<std::size_t>(i)];
    if (slot != nullptr) {
        return slot;
    }
    const auto index = static_cast<PageIndex>(i);
    PagePanel* made = pageFactory_ ? pageFactory_(index, stack_) : nullptr;
    if (index == PageIndex::Settings && qobject_cast<SettingsPanel*>(made) == nullptr) {
        delete made;
        made = new PlainSettingsPage(titles_[i], stack_);
    } else if (made == nullptr) {
        made = new PlainPage(titles_[i], stack_);
    }
    slot = made;
    stack_->addWidget(made);
    // A page made after the start-up check began missed its reloads: it reads the data now.
    if (startupCheckBegun_) {
        made->Reload();
    }
    return made;
}

void CMainFrame::BuildRemainingPages() {
    if (stack_ == nullptr) {
        return;
    }
    for (int i = 0; i < kPageCount; ++i) {
        BuildPage(i);
    }
}

void CMainFrame::DestroyPanels() {
    pages_.fill(nullptr);
    tree_ = nullptr;
    stack_ = nullptr;
    banner_ = nullptr;
    delete takeCentralWidget();
    content_ = nullptr;
}

void CMainFrame::ShowStatusText(const QString& text) {
    status_->SetStatusText(text);
}

void CMainFrame::ShowProgressPanes(int percent, bool cancelVisible) {
    status_->ShowProgress(percent, cancelVisible);
}

void CMainFrame::SetNavigationEnabled(bool enabled) {
    tree_->setEnabled(enabled);
    RefreshMenu();
    if (shownPage_ >= 0) {
        pages_[static_cast<std::size_t>(shownPage_)]->SetPageEnabled(enabled);
    }
    if (enabled) {
        content_->unsetCursor();
        menuBar()->unsetCursor();
    } else {
        content_->setCursor(Qt::WaitCursor);
        menuBar()->setCursor(Qt::WaitCursor);
    }
}

void CMainFrame::RefreshMenu() {
    menu_->ApplyCommands(program_.AvailableCommands());
}

void CMainFrame::ChooseLanguage(int languageId) {
    if (program_.ChangeLanguage(languageId) != app::LanguageChange::Switched) {
        return;
    }
    const int selected = tree_->CurrentItem();
    app::PageDrafts drafts;
    for (const PagePanel* made : pages_) {
        if (made != nullptr) {
            made->KeepDraft(&drafts);
        }
    }
    setWindowTitle(app::WindowTitle());
    BuildMenu();
    status_->SetCancelText(CancelText());
    DestroyPanels();
    // The window is on screen: all the pages at once, and not reloaded as they are made, as
    // the start-up check below reloads them.
    const bool checkBegun = std::exchange(startupCheckBegun_, false);
    BuildPanels();
    BuildRemainingPages();
    startupCheckBegun_ = checkBegun;
    program_.StartupCheck();
    // Once the check has filled the new pages from the data (the settings page from the
    // configuration), what the person typed goes back on them.
    for (PagePanel* made : pages_) {
        made->RestoreDraft(drafts);
    }
    RefreshMenu();
    if (selected >= 0) {
        tree_->SelectQuietly(selected);
        ShowPage(selected);
    }
}

void CMainFrame::PickAdvert() {
    banner_->ChooseAdvert();
}

void CMainFrame::RunAccountDialog(app::AccountMode mode) {
    ondapost::ui::RunAccountDialog(program_, mode, this);
    RefreshMenu();
}

// Pages not made yet read their data when they are made.
void CMainFrame::ReloadSettingsPage() {
    if (PagePanel* made = pages_[static_cast<std::size_t>(PageIndex::Settings)]) {
        made->Reload();
    }
}

void CMainFrame::RefreshDataPages() {
    for (const PageIndex index :
         {PageIndex::Directory, PageIndex::Journal, PageIndex::Groups, PageIndex::Send}) {
        if (PagePanel* made = pages_[static_cast<std::size_t>(index)]) {
            made->Reload();
        }
    }
}

PagePanel* CMainFrame::page(PageIndex index) {
    return BuildPage(static_cast<int>(index));
}

SettingsPanel* CMainFrame::settingsPage() {
    return qobject_cast<SettingsPanel*>(page(PageIndex::Settings));
}

void CMainFrame::OnItemChosen(int index) {
    if (!tree_->isVisible()) {
        return;
    }
    banner_->ChooseAdvert();
    if (shownPage_ == static_cast<int>(PageIndex::Settings) &&
        index != static_cast<int>(PageIndex::Settings) && !LeaveSettings()) {
        tree_->SelectQuietly(static_cast<int>(PageIndex::Settings));
        return;
    }
    ShowPage(index);
}

bool CMainFrame::LeaveSettings() {
    SettingsPanel* settings = settingsPage();
    if (!settings->HasChanges()) {
        return true;
    }
    switch (program_.person().MessageBox(app::Text(app::ids::kSettingsChanged),
                                         app::BoxIcon::Question, app::BoxButtons::YesNoCancel)) {
        case app::BoxAnswer::Yes:
            return settings->Save();
        case app::BoxAnswer::No:
            settings->Restore();
            return true;
        default:
            return false;
    }
}

void CMainFrame::ShowPage(int index) {
    if (index < 0 || index >= kPageCount) {
        return;
    }
    PagePanel* shown = BuildPage(index);
    stack_->setCurrentWidget(shown);
    shownPage_ = index;
    shown->setFocus();
}

void CMainFrame::ShowAbout() {
    AboutBox about(this);
    about.exec();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShowPending_) {
        firstShowPending_ = false;
        if (const QScreen* screen = this->screen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
        // Queued, so that the window is on screen before the start-up check asks anything.
        QTimer::singleShot(0, this, &CMainFrame::FirstDisplay);
    }
}

bool CMainFrame::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !paintSeen_) {
        paintSeen_ = true;
        // Queued: the paint in progress and the flush to the screen end first. The pages not
        // shown yet are made next, so that they are there before the person asks for them.
        QTimer::singleShot(0, this, [this] {
            onScreen_ = true;
            emit firstPainted();
            BuildRemainingPages();
        });
    }
    return QMainWindow::event(event);
}

void CMainFrame::AwaitFirstPaint() {
    if (onScreen_ || !isVisible()) {
        return;
    }
    QEventLoop loop;
    connect(this, &CMainFrame::firstPainted, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFirstPaintWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void CMainFrame::FirstDisplay() {
    startupCheckBegun_ = true;
    program_.StartupCheck();
    RefreshMenu();
    tree_->Select(static_cast<int>(PageIndex::Send));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    const app::CloseDecision decision = program_.ConfirmClose();
    if (decision == app::CloseDecision::KeepOpen) {
        event->ignore();
        return;
    }
    if (decision == app::CloseDecision::Ending) {
        event->accept();
        return;
    }
    auto* settings =
        qobject_cast<SettingsPanel*>(pages_[static_cast<std::size_t>(PageIndex::Settings)]);
    if (settings != nullptr && settings->HasChanges() &&
        program_.person().MessageBox(app::Text(app::ids::kSettingsChanged), app::BoxIcon::Question,
                                     app::BoxButtons::YesNo) == app::BoxAnswer::Yes) {
        settings->Save();
    }
    event->accept();
}

}  // namespace ondapost::ui
