/*
 * Builds the title-only panels: a shared helper puts a bold heading at the top of a vertical
 * layout with a stretch below it, and both constructors call it on themselves.
 */
#include "ui/plain_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ondapost::ui {

namespace {

void AddTitle(QWidget* page, const QString& title) {
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    heading->setObjectName(QStringLiteral("pageTitle"));
    QFont font = heading->font();
    font.setBold(true);
    // The heading is 1.4 times the label's default size, so a 10-point font becomes 14 points.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    heading->setFont(font);
    layout->addWidget(heading);
    layout->addStretch(1);
}

}  // namespace

PlainPage::PlainPage(const QString& title, QWidget* parent) : PagePanel(parent) {
    AddTitle(this, title);
}

PlainSettingsPage::PlainSettingsPage(const QString& title, QWidget* parent)
    : SettingsPanel(parent) {
    AddTitle(this, title);
}

}  // namespace ondapost::ui
