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
    EXPECT_EQ(panes.percentLabel()->width(), 30);
    EXPECT_EQ(panes.cancelButton()->width(), 100);
    EXPECT_TRUE(panes.progressBar()->isHidden());
    EXPECT_TRUE(panes.cancelButton()->isHidden());
    EXPECT_EQ(panes.progressBar()->minimum(), 0);
    EXPECT_EQ(panes.progressBar()->maximum(), 100);
    EXPECT_TRUE(panes.percentLabel()->text().isEmpty());
}

}  // namespace
}  // namespace ondapost::ui
