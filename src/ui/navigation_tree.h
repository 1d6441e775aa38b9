// The navigation tree on the left of the main window: five items, one for each page, each
// with its own picture.
#pragma once

#include <QStringList>
#include <QWidget>

class QTreeWidget;

namespace ondapost::ui {

inline constexpr int kTreeColumnWidth = 160;

class NavigationTree : public QWidget {
    Q_OBJECT

  public:
    // `titles` are the five items' texts, in page order.
    NavigationTree(const QStringList& titles, QWidget* parent);

    // Lays the tree out for a column `height` pixels high.
    void SetColumnHeight(int height);

    // The selected item's index; -1 when none is.
    int CurrentItem() const;
    // Selects an item without reporting it (`itemChosen` is not emitted).
    void SelectQuietly(int index);
    // Selects an item as the person would: `itemChosen` follows.
    void Select(int index);

    QTreeWidget* tree() const { return tree_; }

  signals:
    // The person (or Select) chose another item.
    void itemChosen(int index);

  private:
    QTreeWidget* tree_;
};

}  // namespace ondapost::ui
