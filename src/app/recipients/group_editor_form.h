// The group editor's form ("Gestion des groupes"), as its behaviour sees it: the widgets
// implement it, tests script it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/recipients/group_lines.h"

namespace ondapost::app {

enum class GroupEditorField { Name, Members, Recipients };

struct GroupEditorControls {
    bool add = false;     // "<< Ajouter"
    bool remove = false;  // "Enlever >>"
    bool ok = false;      // "OK"
    bool operator==(const GroupEditorControls&) const = default;
};

class GroupEditorForm {
  public:
    virtual ~GroupEditorForm() = default;
    virtual QString Name() const = 0;
    virtual void SetName(const QString& name) = 0;
    // Shows both lists anew ("Liste du groupe", "Liste des destinataires"), nothing selected;
    // a line's texts are converted when it is shown.
    virtual void ShowLists(const GroupLineList& members, const GroupLineList& recipients) = 0;
    // The selected rows of each list, in any order.
    virtual std::vector<int> SelectedMembers() const = 0;
    virtual std::vector<int> SelectedRecipients() const = 0;
    virtual void EnableControls(const GroupEditorControls& controls) = 0;
    virtual void Focus(GroupEditorField field) = 0;
    // Ends the modal dialog.
    virtual void Close(bool accepted) = 0;
};

// Runs the group editor modally with a starting name (empty: a new group); the group's name
// after "OK", nothing after "Annuler".
class GroupEditorFormRunner {
  public:
    virtual ~GroupEditorFormRunner() = default;
    virtual std::optional<QString> RunGroupEditor(const QString& startName) = 0;
};

}  // namespace ondapost::app
