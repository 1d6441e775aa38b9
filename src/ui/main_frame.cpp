#include "ui/main_frame.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "ui/about_box.h"
#include "ui/banner_row.h"
#include "ui/main_menu.h"
#include "ui/navigation_tree.h"
#include "ui/plain_page.h"
#include "ui/status_panes.h"
#include "ui/texts.h"

// The widgets' pictures live in this static library's resources.
static void InitUiResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace ondapost::ui {

namespace {

constexpr int kTitleId = 57344;
constexpr int kTitleMaxLength = 30;
constexpr int kCancelTextId = 61327;
constexpr int kCancelTextMaxLength = 30;
constexpr int kSettingsChangedId = 61277;

// String ids of the tree items' texts, in page order.
constexpr int kPageTitleIds[kPageCount] = {61218, 61219, 61220, 61333, 61221};

QString Bounded(const QString& text, int maxLength) {
    return text.left(maxLength);
}

}  // namespace

CMainFrame::CMainFrame(PageFactory pages, QWidget* parent)
    : QMainWindow(parent), pageFactory_(std::move(pages)) {
    InitUiResources();
    setObjectName(QStringLiteral("mainFrame"));
    // Fixed size: caption, system menu and minimize box, no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(Bounded(StringText(kTitleId), kTitleMaxLength));
    setWindowIcon(QIcon(QStringLiteral(":/ondapost/icons/send_32.png")));

    BuildMenu();
    status_ =
        new StatusPanes(statusBar(), Bounded(StringText(kCancelTextId), kCancelTextMaxLength));
    connect(status_, &StatusPanes::cancelClicked, this, &CMainFrame::cancelChosen);

    BuildPanels();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetStatus(QString());
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenu() {
    delete menu_;
    menu_ = new MainMenu(menuBar());
    menu_->ApplyAccountState(accountActive_);
    menu_->CheckLanguage(languageId_);
    connect(menu_, &MainMenu::languageChosen, this, &CMainFrame::languageChosen);
    connect(menu_->createAccount(), &QAction::triggered, this, &CMainFrame::createAccountChosen);
    connect(menu_->activateAccount(), &QAction::triggered, this,
            &CMainFrame::activateAccountChosen);
    connect(menu_->rechargeAccount(), &QAction::triggered, this,
            &CMainFrame::rechargeAccountChosen);
    connect(menu_->quit(), &QAction::triggered, this, &QWidget::close);
    connect(menu_->help(), &QAction::triggered, this, &CMainFrame::ShowHelp);
    connect(menu_->about(), &QAction::triggered, this, &CMainFrame::ShowAbout);
}

void CMainFrame::BuildPanels() {
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("mainContent"));
    auto* grid = new QGridLayout(content_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    QStringList titles;
    for (const int id : kPageTitleIds) {
        titles << StringText(id);
    }
    tree_ = new NavigationTree(titles, content_);
    tree_->SetColumnHeight(kPageHeight);
    connect(tree_, &NavigationTree::itemChosen, this, &CMainFrame::OnItemChosen);

    stack_ = new QStackedWidget(content_);
    stack_->setFixedSize(kPageWidth, kPageHeight);
    for (int i = 0; i < kPageCount; ++i) {
        const auto index = static_cast<PageIndex>(i);
        PagePanel* made = pageFactory_ ? pageFactory_(index, stack_) : nullptr;
        if (index == PageIndex::Settings && qobject_cast<SettingsPanel*>(made) == nullptr) {
            delete made;
            made = new PlainSettingsPage(titles[i], stack_);
        } else if (made == nullptr) {
            made = new PlainPage(titles[i], stack_);
        }
        pages_[static_cast<std::size_t>(i)] = made;
        stack_->addWidget(made);
    }

    banner_ = new BannerRow(content_);
    banner_->setFixedWidth(kTreeColumnWidth + kPageWidth);

    grid->addWidget(tree_, 0, 0);
    grid->addWidget(stack_, 0, 1);
    grid->addWidget(banner_, 1, 0, 1, 2);
    setCentralWidget(content_);
    shownPage_ = -1;
}

void CMainFrame::DestroyPanels() {
    pages_.fill(nullptr);
    tree_ = nullptr;
    stack_ = nullptr;
    banner_ = nullptr;
    delete takeCentralWidget();
    content_ = nullptr;
}

QMessageBox::StandardButton CMainFrame::Ask(QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    if (ask_) {
        return ask_(icon, text, buttons);
    }
    QMessageBox box(icon, windowTitle(), text, buttons, this);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CMainFrame::SetStatus(const QString& text) {
    if (!quitting_) {
        status_->SetStatusText(text);
    }
}

void CMainFrame::SetProgress(int percent) {
    if (quitting_) {
        return;
    }
    status_->ShowProgress(percent, percent <= 99 && !accountDialogOpen_);
}

void CMainFrame::ApplyAccountState(bool accountActive) {
    accountActive_ = accountActive;
    menu_->ApplyAccountState(accountActive);
}

void CMainFrame::SetLanguageChecked(int languageId) {
    languageId_ = languageId;
    menu_->CheckLanguage(languageId);
}

void CMainFrame::RebuildForLanguage(int languageId) {
    languageId_ = languageId;
    setWindowTitle(Bounded(StringText(kTitleId), kTitleMaxLength));
    BuildMenu();
    status_->SetCancelText(Bounded(StringText(kCancelTextId), kCancelTextMaxLength));

    const int selected = tree_->CurrentItem();
    DestroyPanels();
    BuildPanels();
    banner_->ChooseAdvert();
    if (selected >= 0) {
        tree_->SelectQuietly(selected);
        ShowPage(selected);
    }
}

void CMainFrame::SetNavigationEnabled(bool enabled) {
    tree_->setEnabled(enabled);
    // The whole window shows the wait cursor during an exchange; the cancel button keeps
    // its arrow.
    if (enabled) {
        content_->unsetCursor();
        menuBar()->unsetCursor();
    } else {
        content_->setCursor(Qt::WaitCursor);
        menuBar()->setCursor(Qt::WaitCursor);
    }
}

PagePanel* CMainFrame::page(PageIndex index) const {
    return pages_[static_cast<std::size_t>(index)];
}

SettingsPanel* CMainFrame::settingsPage() const {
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
    switch (Ask(QMessageBox::Question, StringText(kSettingsChangedId),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return settings->Save();
        case QMessageBox::No:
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
    PagePanel* shown = pages_[static_cast<std::size_t>(index)];
    stack_->setCurrentWidget(shown);
    shownPage_ = index;
    shown->setFocus();
}

void CMainFrame::ShowHelp() {
    const QString code =
        languageId_ == kLanguageFrench ? QStringLiteral("FR") : QStringLiteral("EN");
    QDesktopServices::openUrl(QUrl::fromLocalFile(
        QDir::current().absoluteFilePath(QStringLiteral("Help_%1/Index.html").arg(code))));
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
        // Queued, so the window is painted before the start-up check asks anything.
        QTimer::singleShot(0, this, [this] {
            emit firstShown();
            if (tree_->CurrentItem() < 0) {
                tree_->Select(0);
            }
        });
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    SettingsPanel* settings = settingsPage();
    if (settings->HasChanges() && Ask(QMessageBox::Question, StringText(kSettingsChangedId),
                                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        settings->Save();
    }
    event->accept();
}

}  // namespace ondapost::ui
