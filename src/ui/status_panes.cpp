/*
 * Builds the main window's four status-bar panes in a fixed order (text, percentage, bar, cancel
 * button) and shows or hides the progress part on request. The bar parents every pane and this
 * object, so they live as long as it does; the button's clicks come out as cancelClicked.
 */
#include "ui/status_panes.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

namespace ondapost::ui {

namespace {

// Widths in pixels; the percentage pane may grow past its minimum to fit its text.
constexpr int kStatusPaneWidth = 350;
constexpr int kPercentPaneWidth = 30;
constexpr int kPercentPadding = 4;
constexpr int kCancelPaneWidth = 100;

}  // namespace

StatusPanes::StatusPanes(QStatusBar* bar, const QString& cancelText)
    : QObject(bar),
      status_(new QLabel(QStringLiteral(" "), bar)),
      percent_(new QLabel(bar)),
      progress_(new QProgressBar(bar)),
      cancel_(new QPushButton(cancelText, bar)) {
    status_->setObjectName(QStringLiteral("statusText"));
    status_->setFixedWidth(kStatusPaneWidth);
    percent_->setObjectName(QStringLiteral("statusPercent"));
    // 30 pixels, or what "100%" needs in the font this desktop gives the label, so that the
    // percentage is never cut at its left.
    const int percentText = percent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")) +
                            2 * percent_->margin() + kPercentPadding;
    // For example, if "100%" measures 25 pixels and the margin is 0, then 25 + 0 + 4 = 29, and the
    // pane takes 30.
    percent_->setFixedWidth(std::max(kPercentPaneWidth, percentText));
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    progress_->setObjectName(QStringLiteral("statusProgress"));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    // Kept no taller than the text label, so the bar never makes the status bar grow.
    progress_->setMaximumHeight(status_->sizeHint().height());

    cancel_->setObjectName(QStringLiteral("statusCancel"));
    cancel_->setFixedWidth(kCancelPaneWidth);
    QFont bold = cancel_->font();
    bold.setBold(true);
    cancel_->setFont(bold);
    cancel_->setFocusPolicy(Qt::NoFocus);
    // The button is the one control left working while an exchange disables the window.
    cancel_->setCursor(Qt::ArrowCursor);
    connect(cancel_, &QPushButton::clicked, this, &StatusPanes::cancelClicked);

    bar->setSizeGripEnabled(false);
    bar->addWidget(status_);
    bar->addWidget(percent_);
    // Stretch 1 gives the bar all the width the fixed-width panes leave.
    bar->addWidget(progress_, 1);
    bar->addWidget(cancel_);
    // Starts with the progress part hidden.
    ShowProgress(-1, false);
}

void StatusPanes::SetStatusText(const QString& text) {
    status_->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

void StatusPanes::ShowProgress(int percent, bool cancelVisible) {
    if (percent < 0) {
        cancel_->hide();
        percent_->clear();
        progress_->hide();
        return;
    }
    // Above 100 shows as 100; "%3d" pads, so 5 reads "  5%" and lines up with "100%".
    percent = std::min(percent, 100);
    progress_->setValue(percent);
    progress_->show();
    percent_->setText(QString::asprintf("%3d%%", percent));
    cancel_->setVisible(cancelVisible);
}

void StatusPanes::SetCancelText(const QString& text) {
    cancel_->setText(text);
}

}  // namespace ondapost::ui
