// The status bar's panes in the order and widths of the main window's status bar.
#include "ui/status_panes.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace ondapost::ui {
namespace {

TEST(StatusPanesTest, StartHiddenWithTheirWidths) {
    QStatusBar bar;
    StatusPanes panes(&bar, QStringLiteral("Annuler"));
    EXPECT_EQ(panes.statusLabel()->width(), 350);
    // 30 pixels at least, and never narrower than "100%" in the label's font.
    EXPECT_GE(panes.percentLabel()->width(), 30);
    EXPECT_GT(panes.percentLabel()->width(),
              panes.percentLabel()->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    EXPECT_EQ(panes.cancelButton()->width(), 100);
    EXPECT_TRUE(panes.progressBar()->isHidden());
    EXPECT_TRUE(panes.cancelButton()->isHidden());
    EXPECT_EQ(panes.progressBar()->minimum(), 0);
    EXPECT_EQ(panes.progressBar()->maximum(), 100);
    EXPECT_TRUE(panes.percentLabel()->text().isEmpty());
}

}  // namespace
}  // namespace ondapost::ui
