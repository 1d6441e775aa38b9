// The send property sheet, "Envoi de SMS": its two tabs "Envoi unique" and "Envoi groupé".
#pragma once

#include "ui/page_panel.h"
#include "ui/send/send_hooks.h"

class QTabWidget;

namespace ondapost::app {
class Program;
class SendService;
}  // namespace ondapost::app

namespace ondapost::ui {

class SendGroupPage;
class SendUniquePage;

class SendSheet : public PagePanel {
    Q_OBJECT

  public:
    SendSheet(app::Program& program, app::SendService& service, const SendPageHooks& hooks,
              QWidget* parent);

    // The group page's list of groups and lists is read again.
    void Reload() override;
    // While a send runs the pages, their fields and the other tab are disabled.
    void SetPageEnabled(bool enabled) override;
    // Both pages' fields, options and the tab shown.
    void KeepDraft(app::PageDrafts* drafts) const override;
    void RestoreDraft(const app::PageDrafts& drafts) override;

    QTabWidget* tabs() const { return tabs_; }
    SendUniquePage* uniquePage() const { return unique_; }
    SendGroupPage* groupPage() const { return group_; }

  private:
    QTabWidget* tabs_;
    SendUniquePage* unique_;
    SendGroupPage* group_;
};

// The pages this work makes for the main window's page factory: the send sheet and the
// journal; null for the others. `dataChanged` reloads the main window's data pages.
PagePanel* MakeSendPages(PageIndex index, QWidget* parent, app::Program& program,
                         app::SendService& service, const SendPageHooks& hooks,
                         const std::function<void()>& dataChanged);

}  // namespace ondapost::ui
