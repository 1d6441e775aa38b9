/*
 * Implements the form side of the group editor for app::GroupEditorFlow. Two GroupLinesModel
 * tables show the members and the other recipients, and each user action is passed on as a signal
 * of the dialog. RunGroupEditor builds the dialog and the flow, calls Initialise, connects each
 * signal to the matching flow handler and runs the dialog modally. The flow answers through the
 * form interface, filling the lists, enabling the buttons, moving focus and closing the dialog,
 * and an accepted dialog returns the flow's name.
 */
#include "ui/recipients/group_editor_dialog.h"

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QPushButton>

#include "app/recipients/group_editor_flow.h"
#include "app/strings.h"
#include "ui/list_views.h"
#include "ui/text_field_guard.h"
#include "ui_group_editor_dialog.h"

namespace ondapost::ui {

// The lines of one of the editor's lists: "Nom" (last name and first name) and
// "N° de portable".
class GroupLinesModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The lines are copied in, and the reset makes both attached views drop their old rows and
    // selection.
    void SetLines(const app::GroupLineList& lines) {
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only display text is given; rows outside the list give an empty value.
        if (role != Qt::DisplayRole || index.row() < 0 ||
            static_cast<std::size_t>(index.row()) >= lines_.size()) {
            return {};
        }
        const auto row = static_cast<std::size_t>(index.row());
        // Column 0 is the name, and any other column, which can only be 1, is the mobile.
        return index.column() == 0 ? lines_.Name(row) : lines_.Mobile(row);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < 2) {
            return app::Text(section == 0 ? app::ids::kLastNameHeader : app::ids::kMobileHeader);
        }
        return {};
    }

  private:
    app::GroupLineList lines_;
};

namespace {

// The rows come in the order the selection model gives them, unsorted, and the vector is empty
// when nothing is selected.
std::vector<int> Rows(const QTableView* view) {
    std::vector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    return rows;
}

void SetUpList(QTableView* view, QAbstractItemModel* model) {
    view->setModel(model);
    SetUpRecipientList(view, {130, 100}, true);
    view->horizontalHeader()->setVisible(false);
}

}  // namespace

GroupEditorDialog::GroupEditorDialog(QWidget* parent)
    : QDialog(parent),
      form_(std::make_unique<Ui::GroupEditorDialog>()),
      members_(new GroupLinesModel(this)),
      recipients_(new GroupLinesModel(this)) {
    form_->setupUi(this);
    // The name field starts at the flow's limit; SetName may raise it for a longer stored name.
    form_->nameEdit->setMaxLength(static_cast<int>(app::GroupEditorFlow::kNameLimit));
    GuardField(form_->nameEdit);
    SetUpList(form_->memberList, members_);
    SetUpList(form_->recipientList, recipients_);

    connect(form_->nameEdit, &QLineEdit::textEdited, this, &GroupEditorDialog::nameEdited);
    // Both lists send the same signal, so the flow reads both selections on any change.
    for (QTableView* list : {form_->memberList, form_->recipientList}) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &GroupEditorDialog::selectionChanged);
    }
    // A double click selects its line first, then moves the selected lines.
    connect(form_->recipientList, &QAbstractItemView::doubleClicked, this,
            &GroupEditorDialog::addClicked);
    // A double click on a member goes through the same signal as "Enlever >>", so the flow handles
    // both alike.
    connect(form_->memberList, &QAbstractItemView::doubleClicked, this,
            &GroupEditorDialog::removeClicked);
    connect(form_->addButton, &QPushButton::clicked, this, &GroupEditorDialog::addClicked);
    connect(form_->removeButton, &QPushButton::clicked, this, &GroupEditorDialog::removeClicked);
    // "OK" only tells the flow; the dialog is accepted only when the flow calls Close(true).
    connect(form_->okButton, &QPushButton::clicked, this, &GroupEditorDialog::okClicked);
    // Cancel rejects at once, and RunGroupEditor then returns nothing.
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

GroupEditorDialog::~GroupEditorDialog() = default;

QLineEdit* GroupEditorDialog::nameEdit() const {
    return form_->nameEdit;
}
QTableView* GroupEditorDialog::memberList() const {
    return form_->memberList;
}
QTableView* GroupEditorDialog::recipientList() const {
    return form_->recipientList;
}
QPushButton* GroupEditorDialog::addButton() const {
    return form_->addButton;
}
QPushButton* GroupEditorDialog::removeButton() const {
    return form_->removeButton;
}
QPushButton* GroupEditorDialog::okButton() const {
    return form_->okButton;
}

QString GroupEditorDialog::Name() const {
    return form_->nameEdit->text();
}

void GroupEditorDialog::SetName(const QString& name) {
    // A longer stored name is shown whole; "OK" explains why it cannot be kept.
    GuardOf(form_->nameEdit)
        ->SetLimit(std::max(static_cast<int>(app::GroupEditorFlow::kNameLimit),
                            static_cast<int>(name.size())));
    form_->nameEdit->setText(name);
}

void GroupEditorDialog::ShowLists(const app::GroupLineList& members,
                                  const app::GroupLineList& recipients) {
    members_->SetLines(members);
    recipients_->SetLines(recipients);
}

std::vector<int> GroupEditorDialog::SelectedMembers() const {
    return Rows(form_->memberList);
}

std::vector<int> GroupEditorDialog::SelectedRecipients() const {
    return Rows(form_->recipientList);
}

void GroupEditorDialog::EnableControls(const app::GroupEditorControls& controls) {
    form_->addButton->setEnabled(controls.add);
    form_->removeButton->setEnabled(controls.remove);
    form_->okButton->setEnabled(controls.ok);
}

void GroupEditorDialog::Focus(app::GroupEditorField field) {
    switch (field) {
        case app::GroupEditorField::Name:
            form_->nameEdit->setFocus();
            // Selecting the whole name lets typing replace it at once.
            form_->nameEdit->selectAll();
            break;
        case app::GroupEditorField::Members:
            form_->memberList->setFocus();
            break;
        case app::GroupEditorField::Recipients:
            form_->recipientList->setFocus();
            break;
    }
}

void GroupEditorDialog::Close(bool accepted) {
    if (accepted) {
        // accept and reject end exec with Accepted or Rejected, which RunGroupEditor tests.
        accept();
    } else {
        reject();
    }
}

std::optional<QString> GroupEditorDialogRunner::RunGroupEditor(const QString& startName) {
    GroupEditorDialog form(parent_);
    // The flow is built on the dialog, which it drives through the form interface.
    app::GroupEditorFlow flow(program_.Records(), form, startName);
    // Initialise runs before any signal is connected, so no handler of the flow can run during it.
    flow.Initialise();
    QObject::connect(&form, &GroupEditorDialog::nameEdited, &form,
                     [&flow] { flow.OnNameChanged(); });
    QObject::connect(&form, &GroupEditorDialog::selectionChanged, &form,
                     [&flow] { flow.OnSelectionChanged(); });
    QObject::connect(&form, &GroupEditorDialog::addClicked, &form, [&flow] { flow.OnAdd(); });
    QObject::connect(&form, &GroupEditorDialog::removeClicked, &form, [&flow] { flow.OnRemove(); });
    QObject::connect(&form, &GroupEditorDialog::okClicked, &form, [&flow] { flow.OnOk(); });
    // Anything but an accept, such as "Annuler", Escape or the close box, returns nothing.
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // After an accept, the name the flow holds is the editor's result.
    return flow.name();
}

}  // namespace ondapost::ui
