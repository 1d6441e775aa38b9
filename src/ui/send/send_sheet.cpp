/*
 * Builds the send sheet as a tab widget holding the single and group send pages, and passes the
 * sheet's calls on to both pages. The tab bar's enabled state serves as the sheet's enabling flag:
 * SetPageEnabled writes it, while Reload and tab switches read it back for each page's
 * UpdateEnabling. A draft bundles both pages' drafts with the current tab index, and MakeSendPages
 * returns this sheet, the journal page or null.
 */
#include "ui/send/send_sheet.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/send/send_run.h"
#include "ui/journal/journal_page.h"
#include "ui/send/send_page.h"

namespace ondapost::ui {

// The pages take tabs_ as parent, which works because tabs_ is declared, and so initialised,
// before unique_ and group_.
SendSheet::SendSheet(app::Program& program, app::SendService& service, const SendPageHooks& hooks,
                     QWidget* parent)
    : PagePanel(parent),
      tabs_(new QTabWidget(this)),
      unique_(new SendUniquePage(program, service, hooks, tabs_)),
      group_(new SendGroupPage(program, service, hooks, tabs_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    tabs_->addTab(unique_, QCoreApplication::translate("SendSheet", "Envoi unique"));
    tabs_->addTab(group_, QCoreApplication::translate("SendSheet", "Envoi groupé"));
    // A page that becomes the active tab brings its controls up to date.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // widget() gives null for an index with no page, such as -1 when no tab is current, and
        // the cast then skips the update.
        if (auto* page = qobject_cast<SendPage*>(tabs_->widget(index)))
            page->UpdateEnabling(tabs_->tabBar()->isEnabled());
    });
}

void SendSheet::Reload() {
    group_->ReloadRecipients();
    // The tab bar is only read here, so a reload during a send leaves both pages disabled.
    unique_->UpdateEnabling(tabs_->tabBar()->isEnabled());
    group_->UpdateEnabling(tabs_->tabBar()->isEnabled());
}

void SendSheet::SetPageEnabled(bool enabled) {
    tabs_->tabBar()->setEnabled(enabled);
    unique_->UpdateEnabling(enabled);
    group_->UpdateEnabling(enabled);
}

void SendSheet::KeepDraft(app::PageDrafts* drafts) const {
    app::SendSheetDraft draft;
    draft.single = unique_->Draft();
    draft.group = group_->Draft();
    // The index is stored as is and given back to setCurrentIndex on restore.
    draft.tab = tabs_->currentIndex();
    drafts->send = draft;
}

void SendSheet::RestoreDraft(const app::PageDrafts& drafts) {
    // With no kept send draft, both pages and the current tab stay as they are.
    if (!drafts.send)
        return;
    unique_->RestoreDraft(drafts.send->single);
    group_->RestoreDraft(drafts.send->group);
    // The tab is set after both pages are restored, so if the index changes, the currentChanged
    // handler updates a page that already holds its draft.
    tabs_->setCurrentIndex(drafts.send->tab);
}

PagePanel* MakeSendPages(PageIndex index, QWidget* parent, app::Program& program,
                         app::SendService& service, const SendPageHooks& hooks,
                         const std::function<void()>& dataChanged) {
    switch (index) {
        case PageIndex::Send:
            return new SendSheet(program, service, hooks, parent);
        case PageIndex::Journal:
            return new JournalPage(program, dataChanged, parent);
        default:
            return nullptr;
    }
}

}  // namespace ondapost::ui
