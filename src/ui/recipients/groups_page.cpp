/*
 * Runs the groups page: a read-only, one-column string model holds the sorted group names and is
 * refilled by Reload whenever RecipientNotices reports groupsChanged. New, change and delete, from
 * the buttons or a double click, go through RunCommand, which marks the page busy, runs
 * app::GroupCommands with a group editor over the page, then selects the group the command
 * returns. The selection is kept by name across reloads, and ApplyEnabling sets the buttons from
 * pageEnabled_, busy_ and whether a name is selected.
 */
#include "ui/recipients/groups_page.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStringListModel>

#include "app/recipients/directory_lines.h"
#include "app/recipients/group_commands.h"
#include "app/recipients/group_names.h"
#include "app/strings.h"
#include "ui/list_views.h"
#include "ui/recipients/group_editor_dialog.h"
#include "ui_groups_page.h"

namespace ondapost::ui {
namespace {

// These values reach RunCommand as an int, so they must match its switch.
enum Command { kNew, kChange, kDelete };

// The group names under one column headed "Groupes".
class GroupNamesModel : public QStringListModel {
  public:
    using QStringListModel::QStringListModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole) {
            return app::Text(app::ids::kGroupsTitle);
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Without ItemIsEditable, a double click cannot start an in-place edit of a name; it opens
        // the editor instead.
        return QStringListModel::flags(index) & ~Qt::ItemIsEditable;
    }
};

}  // namespace

GroupsPage::GroupsPage(app::Program& program, QWidget* parent)
    : PagePanel(parent),
      program_(program),
      form_(std::make_unique<Ui::GroupsPage>()),
      model_(new GroupNamesModel(this)) {
    setObjectName(QStringLiteral("groupsPage"));
    form_->setupUi(this);
    form_->groupList->setModel(model_);
    // An empty width list is passed, as the one column has no set width.
    SetUpRecipientList(form_->groupList, {}, true);

    connect(form_->groupList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GroupsPage::ApplyEnabling);
    connect(form_->groupList, &QAbstractItemView::doubleClicked, this, [this] {
        if (form_->changeButton->isEnabled()) {
            RunCommand(kChange);
        }
    });
    connect(form_->newButton, &QPushButton::clicked, this, [this] { RunCommand(kNew); });
    connect(form_->changeButton, &QPushButton::clicked, this, [this] { RunCommand(kChange); });
    connect(form_->deleteButton, &QPushButton::clicked, this, [this] { RunCommand(kDelete); });
    connect(&program_.Notices(), &app::RecipientNotices::groupsChanged, this, &GroupsPage::Reload);
    ApplyEnabling();
}

GroupsPage::~GroupsPage() = default;

QTableView* GroupsPage::list() const {
    return form_->groupList;
}
QPushButton* GroupsPage::newButton() const {
    return form_->newButton;
}
QPushButton* GroupsPage::changeButton() const {
    return form_->changeButton;
}
QPushButton* GroupsPage::deleteButton() const {
    return form_->deleteButton;
}

QString GroupsPage::SelectedName() const {
    const int row = SelectedRow(form_->groupList);
    // value(row) gives an empty string for a row past the list, which counts as no selection.
    return row < 0 ? QString() : model_->stringList().value(row);
}

void GroupsPage::Select(const QString& name) {
    // A name that is no longer in the list, as after deleting its group, selects nothing.
    const int row = static_cast<int>(model_->stringList().indexOf(name));
    if (row >= 0) {
        SelectRow(form_->groupList, row);
    }
}

void GroupsPage::Reload() {
    // The name is read before setStringList, whose reset drops the selection.
    const QString selected = SelectedName();
    QStringList names = app::GroupNames();
    app::SortListTexts(names);
    model_->setStringList(names);
    Select(selected);
    ApplyEnabling();
}

void GroupsPage::SetPageEnabled(bool enabled) {
    PagePanel::SetPageEnabled(enabled);
    pageEnabled_ = enabled;
    ApplyEnabling();
}

void GroupsPage::ApplyEnabling() {
    const bool active = pageEnabled_ && !busy_;
    // A selection counts only when its name is not empty.
    const bool selected = !SelectedName().isEmpty();
    form_->newButton->setEnabled(active);
    form_->changeButton->setEnabled(active && selected);
    form_->deleteButton->setEnabled(active && selected);
}

void GroupsPage::RunCommand(int command) {
    if (busy_) {
        return;
    }
    // The name is read before the editor opens, so the command acts on the group selected when it
    // was asked for.
    const QString name = SelectedName();
    busy_ = true;
    ApplyEnabling();
    GroupEditorDialogRunner editor(program_, this);
    app::GroupCommands commands(program_, editor);
    std::optional<QString> shown;
    switch (command) {
        case kNew:
            shown = commands.NewGroup();
            break;
        case kChange:
            shown = commands.ChangeGroup(name);
            break;
        case kDelete:
            // Delete leaves `shown` empty, so no group is selected here afterwards.
            commands.DeleteGroup(name);
            break;
        default:
            break;
    }
    busy_ = false;
    // busy_ is cleared first, so the ApplyEnabling that the selection change triggers enables the
    // buttons; an empty result, as on cancel, leaves the list's selection as it is.
    if (shown) {
        Select(*shown);
    }
    ApplyEnabling();
}

}  // namespace ondapost::ui
