// The groups page ("Groupes"): the user's groups by name, with "Nouveau...", "Modifier..."
// and "Supprimer". What the commands do is the behaviour's (app::GroupCommands).
#pragma once

#include <memory>

#include "app/program.h"
#include "ui/page_panel.h"

class QPushButton;
class QStringListModel;
class QTableView;

namespace Ui {
class GroupsPage;
}

namespace ondapost::ui {

class GroupsPage : public PagePanel {
    Q_OBJECT

  public:
    GroupsPage(app::Program& program, QWidget* parent);
    ~GroupsPage() override;

    // Lists the groups again; the selected group stays selected.
    void Reload() override;
    void SetPageEnabled(bool enabled) override;

    QTableView* list() const;
    QPushButton* newButton() const;
    QPushButton* changeButton() const;
    QPushButton* deleteButton() const;
    // The selected group's name; empty when none.
    QString SelectedName() const;

  private:
    void ApplyEnabling();
    void RunCommand(int command);
    void Select(const QString& name);

    app::Program& program_;
    std::unique_ptr<Ui::GroupsPage> form_;
    QStringListModel* model_;
    bool pageEnabled_ = true;
    bool busy_ = false;
};

}  // namespace ondapost::ui
