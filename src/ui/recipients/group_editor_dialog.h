// The group editor ("Gestion des groupes"): the group's name, its members ("Liste du
// groupe") and the other directory entries ("Liste des destinataires"), with "<< Ajouter"
// and "Enlever >>". The form shows and reads its controls; the behaviour is app::GroupEditorFlow.
#pragma once

#include <QDialog>
#include <memory>

#include "app/program.h"
#include "app/recipients/group_editor_form.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace Ui {
class GroupEditorDialog;
}

namespace ondapost::ui {

class GroupLinesModel;

class GroupEditorDialog : public QDialog, public app::GroupEditorForm {
    Q_OBJECT

  public:
    explicit GroupEditorDialog(QWidget* parent);
    ~GroupEditorDialog() override;

    // app::GroupEditorForm
    QString Name() const override;
    void SetName(const QString& name) override;
    void ShowLists(const app::GroupLineList& members,
                   const app::GroupLineList& recipients) override;
    std::vector<int> SelectedMembers() const override;
    std::vector<int> SelectedRecipients() const override;
    void EnableControls(const app::GroupEditorControls& controls) override;
    void Focus(app::GroupEditorField field) override;
    void Close(bool accepted) override;

    QLineEdit* nameEdit() const;
    QTableView* memberList() const;
    QTableView* recipientList() const;
    QPushButton* addButton() const;
    QPushButton* removeButton() const;
    QPushButton* okButton() const;

  signals:
    void nameEdited();
    void selectionChanged();
    void addClicked();
    void removeClicked();
    void okClicked();

  private:
    std::unique_ptr<Ui::GroupEditorDialog> form_;
    GroupLinesModel* members_;
    GroupLinesModel* recipients_;
};

// Runs the group editor with its behaviour, parented to a widget.
class GroupEditorDialogRunner : public app::GroupEditorFormRunner {
  public:
    GroupEditorDialogRunner(app::Program& program, QWidget* parent)
        : program_(program), parent_(parent) {}
    std::optional<QString> RunGroupEditor(const QString& startName) override;

  private:
    app::Program& program_;
    QWidget* parent_;
};

}  // namespace ondapost::ui
