/*
 * Puts the app's dialogs, status text, progress panes, page navigation and address opening onto
 * the Qt main window. Each call does nothing or falls back when window_ is null. When set,
 * answerer_ answers message boxes in place of a QMessageBox, and opener_ opens addresses in place
 * of QDesktopServices.
 */
#include "ui/widget_person.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>

#include "app/strings.h"
#include "ui/main_frame.h"

namespace ondapost::ui {

namespace {

QMessageBox::Icon ToQt(app::BoxIcon icon) {
    switch (icon) {
        case app::BoxIcon::Information:
            return QMessageBox::Information;
        case app::BoxIcon::Warning:
            return QMessageBox::Warning;
        case app::BoxIcon::Question:
            return QMessageBox::Question;
        case app::BoxIcon::Stop:
            return QMessageBox::Critical;
    }
    // Reached only by a value outside the four named icons.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(app::BoxButtons buttons) {
    switch (buttons) {
        case app::BoxButtons::Ok:
            return QMessageBox::Ok;
        case app::BoxButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case app::BoxButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case app::BoxButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Likewise, a value outside the named button sets falls back to a lone OK.
    return QMessageBox::Ok;
}

}  // namespace

app::BoxAnswer WidgetPerson::MessageBox(const QString& text, app::BoxIcon icon,
                                        app::BoxButtons buttons) {
    // A hidden or absent window is no parent, so the box then comes up on its own rather than over
    // an unseen window.
    QWidget* parent = window_ != nullptr && window_->isVisible() ? window_ : nullptr;
    if (parent != nullptr) {
        // The first start's notice is asked for before the window has painted: the window
        // comes up first, then the box over it.
        window_->AwaitFirstPaint();
    }
    // answerer_ is asked only after the wait for the first paint, and no box is built.
    if (answerer_) {
        return answerer_(text, icon, buttons);
    }
    // Without a window, the caption is the program's own title.
    const QString caption = window_ != nullptr ? window_->windowTitle() : app::WindowTitle();
    QMessageBox box(ToQt(icon), caption, text, ToQt(buttons), parent);
    // The buttons speak the program's language, whatever Qt's own catalog says.
    const std::pair<QMessageBox::StandardButton, QString> captions[] = {
        {QMessageBox::Ok, QApplication::translate("WidgetPerson", "OK")},
        {QMessageBox::Cancel, QApplication::translate("WidgetPerson", "Annuler")},
        {QMessageBox::Yes, QApplication::translate("WidgetPerson", "&Oui")},
        {QMessageBox::No, QApplication::translate("WidgetPerson", "&Non")},
    };
    // Only the buttons the box holds are renamed; box.button gives null for the others.
    for (const auto& [button, buttonText] : captions) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(buttonText);
        }
    }
    // exec() runs the box modally until it is closed and returns the standard button pressed.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return app::BoxAnswer::Ok;
        case QMessageBox::Yes:
            return app::BoxAnswer::Yes;
        case QMessageBox::No:
            return app::BoxAnswer::No;
        default:
            // Closing the box: Cancel, or No where there is no Cancel.
            return buttons == app::BoxButtons::YesNo ? app::BoxAnswer::No : app::BoxAnswer::Cancel;
    }
}

void WidgetPerson::ShowStatus(const QString& text) {
    if (window_ != nullptr) {
        window_->ShowStatusText(text);
    }
}

void WidgetPerson::ShowProgress(int percent, bool cancelVisible) {
    if (window_ != nullptr) {
        window_->ShowProgressPanes(percent, cancelVisible);
    }
}

void WidgetPerson::EnablePages(bool enabled) {
    if (window_ != nullptr) {
        window_->SetNavigationEnabled(enabled);
    }
}

void WidgetPerson::OpenAddress(const QString& url) {
    Open(QUrl(url));
}

void WidgetPerson::OpenHelpPage(const QString& relativePath) {
    // Help pages are named relative to the program folder, the current directory.
    Open(QUrl::fromLocalFile(QDir::current().absoluteFilePath(relativePath)));
}

// Every opening, whether a web address or a local help file, goes through here, so opener_ catches
// both.
void WidgetPerson::Open(const QUrl& url) {
    if (opener_) {
        opener_(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

}  // namespace ondapost::ui
