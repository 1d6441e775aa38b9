// The person in front of the program, as the program's behaviour sees them.
//
// Everything below the widgets talks to the person only through this interface: the main
// window implements it with real widgets, tests with a script that answers each box from a
// list. Texts are already in the current language.
#pragma once

#include <QString>

namespace ondapost::app {

enum class BoxIcon { Information, Warning, Question, Stop };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

class Person {
  public:
    virtual ~Person() = default;

    // A modal message box whose caption is the main window's title; returns the button pressed
    // (closing the box answers Cancel, or No for a Yes/No box).
    virtual BoxAnswer MessageBox(const QString& text, BoxIcon icon, BoxButtons buttons) = 0;

    // The status bar's text pane (never empty: " " stands for no text).
    virtual void ShowStatus(const QString& text) = 0;

    // The percentage pane ("%3d%%"), the progress bar and the cancel button. `percent` from 0
    // to 100 shows the bar and the percentage; -1 hides the bar, clears the percentage and
    // hides the button.
    virtual void ShowProgress(int percent, bool cancelVisible) = 0;

    // Enables or disables the navigation tree and the page that started a gateway exchange
    // (disabled while the exchange runs, so only the cancel button and closing answer).
    virtual void EnablePages(bool enabled) = 0;

    // Opens a web address in the person's browser.
    virtual void OpenAddress(const QString& url) = 0;

    // Opens a local help page, a path relative to the program folder ("Help_FR/Index.html").
    virtual void OpenHelpPage(const QString& relativePath) = 0;
};

}  // namespace ondapost::app
