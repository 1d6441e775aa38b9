// GroupEditorFlow: creating or changing a group, without the widgets. The directory entries are
// split between the group's members and the others; "OK" checks the name, renames the group
// when its name was edited and writes its members anew.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/program_parts.h"
#include "app/recipients/group_editor_form.h"

namespace ondapost::app {

class GroupEditorFlow {
  public:
    // At most this many characters name a group.
    static constexpr std::size_t kNameLimit = 19;

    // `startName`: empty for a new group, the group's stored name to change one.
    GroupEditorFlow(PersonAndFiles program, GroupEditorForm& form, QString startName);

    // Fills both lists from the directory and the group's file.
    void Initialise();
    // A click or a key in either list, an edit of the name.
    void OnSelectionChanged();
    void OnNameChanged();
    // "<< Ajouter" (or a double click in "Liste des destinataires"), "Enlever >>" (or a
    // double click in "Liste du groupe").
    void OnAdd();
    void OnRemove();
    // "OK": true when the group was written and the form closed.
    bool OnOk();
    void OnCancel();

    GroupEditorControls Controls() const;
    // The group's name once "OK" succeeded.
    const QString& name() const { return name_; }
    const GroupLineList& members() const { return members_; }
    const GroupLineList& recipients() const { return recipients_; }

  private:
    void Show();
    void ApplyEnabling();
    bool ReadName(std::string* name);
    // Refuses a name held by a group file that cannot be read, with the reason and then
    // `messageId`; true when no such file holds it.
    bool CheckNoUnreadableFile(const std::string& name, const std::string& except, int messageId);
    bool WriteMembers(const std::string& name);

    Person& person_;
    ProgramFiles& files_;
    GroupEditorForm& form_;
    QString start_;
    QString name_;
    GroupLineList members_;
    GroupLineList recipients_;
    // Why "OK" must write nothing: the directory or the group's own file is there but could
    // not be read, and the group would be rewritten from what was missing. Empty otherwise.
    QString unreadable_;
};

}  // namespace ondapost::app
