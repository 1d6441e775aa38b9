/*
 * Wraps a one-column, headerless QTreeWidget as the fixed-width column left of the pages. It holds
 * one flat item per title, each with its picture, and reports a change of current item as
 * itemChosen with that item's top-level index. Select behaves like a click, while SelectQuietly
 * moves the selection without reporting it, which the main window uses to undo a refused page
 * change.
 */
#include "ui/navigation_tree.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace ondapost::ui {

namespace {

constexpr int kTreeMargin = 5;

// The pictures of the five items, in page order.
constexpr const char* kItemIcons[] = {"send", "journal", "directory", "groups", "settings"};

QIcon ItemIcon(const char* name) {
    QIcon icon;
    // Both a 16 and a 32 pixel picture are added so that the icon can use the better one for the
    // size it is drawn at.
    const QString base = QStringLiteral(":/ondapost/icons/") + QLatin1String(name);
    icon.addFile(base + QStringLiteral("_16.png"), QSize(16, 16));
    icon.addFile(base + QStringLiteral("_32.png"), QSize(32, 32));
    return icon;
}

}  // namespace

NavigationTree::NavigationTree(const QStringList& titles, QWidget* parent)
    : QWidget(parent), tree_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("navigationTree"));
    tree_->setObjectName(QStringLiteral("navigationTreeControl"));
    tree_->setAccessibleName(QCoreApplication::translate("NavigationTree", "Pages"));
    tree_->setColumnCount(1);
    tree_->header()->hide();
    tree_->setRootIsDecorated(false);
    tree_->setIconSize(QSize(16, 16));
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only as many items as there are both titles and pictures are made; a larger index then has
    // no item, and topLevelItem returns null.
    for (int i = 0; i < titles.size() && i < static_cast<int>(std::size(kItemIcons)); ++i) {
        auto* item = new QTreeWidgetItem(tree_, QStringList{titles[i]});
        item->setIcon(0, ItemIcon(kItemIcons[i]));
    }
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
                // The current item can become null (an emptied tree, for instance); nothing is
                // reported then.
                if (current != nullptr) {
                    emit itemChosen(tree_->indexOfTopLevelItem(current));
                }
            });
    setFixedWidth(kTreeColumnWidth);
}

void NavigationTree::SetColumnHeight(int height) {
    setFixedHeight(height);
    // With a 160 pixel column and 5 pixel margins, the tree sits at (5,5), 145 pixels wide; a 420
    // pixel column makes it 405 high.
    tree_->setGeometry(kTreeMargin, kTreeMargin, kTreeColumnWidth - 3 * kTreeMargin,
                       height - 3 * kTreeMargin);
}

int NavigationTree::CurrentItem() const {
    QTreeWidgetItem* current = tree_->currentItem();
    return current != nullptr ? tree_->indexOfTopLevelItem(current) : -1;
}

void NavigationTree::SelectQuietly(int index) {
    // Blocks currentItemChanged until the end of the scope, so no itemChosen is emitted.
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(tree_->topLevelItem(index));
}

void NavigationTree::Select(int index) {
    QTreeWidgetItem* item = tree_->topLevelItem(index);
    if (item == nullptr) {
        return;
    }
    // Making the current item current again emits no currentItemChanged, so itemChosen is emitted
    // here instead, and the page is still shown.
    if (item == tree_->currentItem()) {
        emit itemChosen(index);
    } else {
        tree_->setCurrentItem(item);
    }
}

}  // namespace ondapost::ui
