// The person as the program's behaviour sees them, with real widgets: message boxes captioned
// with the main window's title, the status bar, the pages' enabling, the browser.
#pragma once

#include <QUrl>
#include <functional>

#include "app/person.h"

namespace ondapost::ui {

class CMainFrame;

class WidgetPerson : public app::Person {
  public:
    using Answerer = std::function<app::BoxAnswer(const QString& text, app::BoxIcon icon,
                                                  app::BoxButtons buttons)>;
    using UrlOpener = std::function<void(const QUrl& url)>;

    // Until a window is set, boxes have no parent and the status has nowhere to show.
    void SetWindow(CMainFrame* window) { window_ = window; }
    // Tests answer the boxes instead of the person, and see the addresses opened.
    void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    app::BoxAnswer MessageBox(const QString& text, app::BoxIcon icon,
                              app::BoxButtons buttons) override;
    void ShowStatus(const QString& text) override;
    void ShowProgress(int percent, bool cancelVisible) override;
    void EnablePages(bool enabled) override;
    void OpenAddress(const QString& url) override;
    void OpenHelpPage(const QString& relativePath) override;

  private:
    void Open(const QUrl& url);

    CMainFrame* window_ = nullptr;
    Answerer answerer_;
    UrlOpener opener_;
};

}  // namespace ondapost::ui
