// The main window's status bar: status text, percentage, progress bar and the bold cancel
// button, which stay hidden until an exchange reports progress.
#pragma once

#include <QObject>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace ondapost::ui {

class StatusPanes : public QObject {
    Q_OBJECT

  public:
    // Fills `bar` with the panes; the cancel button's caption is `cancelText`.
    StatusPanes(QStatusBar* bar, const QString& cancelText);

    // An empty text shows as one blank, as the pane never collapses.
    void SetStatusText(const QString& text);
    // `percent` below 0 hides the bar and the button and clears the percentage; otherwise the
    // bar shows it (clamped to 100), and the button shows when `cancelVisible`.
    void ShowProgress(int percent, bool cancelVisible);
    void SetCancelText(const QString& text);

    QLabel* statusLabel() const { return status_; }
    QLabel* percentLabel() const { return percent_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    void cancelClicked();

  private:
    QLabel* status_;
    QLabel* percent_;
    QProgressBar* progress_;
    QPushButton* cancel_;
};

}  // namespace ondapost::ui
