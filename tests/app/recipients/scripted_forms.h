// Scripted forms of the recipient dialog and the group editor, and runners that play a
// script on them the way the modal dialogs would.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/recipients/group_editor_flow.h"
#include "app/recipients/recipient_flow.h"

namespace ondapost::app {

class ScriptedRecipientForm : public RecipientForm {
  public:
    QString Field(RecipientField field) const override {
        const auto found = fields.find(field);
        return found != fields.end() ? found->second : QString();
    }
    void SetField(RecipientField field, const QString& text) override { fields[field] = text; }
    void Focus(RecipientField field) override { focus = field; }
    void Close(bool accepted) override { closed = accepted; }

    std::map<RecipientField, QString> fields;
    std::optional<RecipientField> focus;
    std::optional<bool> closed;
};

// Opens the dialog on its start, lets the script edit the fields, then presses "OK" (or
// "Annuler" when the script returns false). Records each start it was given.
class ScriptedRecipientRunner : public RecipientFormRunner {
  public:
    using Script = std::function<bool(ScriptedRecipientForm&)>;
    ScriptedRecipientRunner(PersonAndFiles program, Script script)
        : program_(program), script_(std::move(script)) {}

    bool RunRecipientDialog(const RecipientData& start) override {
        starts.push_back(start);
        ScriptedRecipientForm form;
        RecipientFlow dialog(program_, form, start);
        dialog.Initialise();
        if (script_(form)) {
            dialog.OnOk();
        } else {
            dialog.OnCancel();
        }
        return form.closed.value_or(false);
    }

    std::vector<RecipientData> starts;

  private:
    PersonAndFiles program_;
    Script script_;
};

class ScriptedGroupForm : public GroupEditorForm {
  public:
    QString Name() const override { return name; }
    void SetName(const QString& text) override { name = text; }
    void ShowLists(const GroupLineList& shownMembers,
                   const GroupLineList& shownRecipients) override {
        members = Lines(shownMembers);
        recipients = Lines(shownRecipients);
        selectedMembers.clear();
        selectedRecipients.clear();
    }
    std::vector<int> SelectedMembers() const override { return selectedMembers; }
    std::vector<int> SelectedRecipients() const override { return selectedRecipients; }
    void EnableControls(const GroupEditorControls& value) override { controls = value; }
    void Focus(GroupEditorField field) override { focus = field; }
    void Close(bool accepted) override { closed = accepted; }

    // Every line of a list, converted as the widgets show them.
    static std::vector<GroupLine> Lines(const GroupLineList& list) {
        std::vector<GroupLine> lines;
        for (std::size_t row = 0; row < list.size(); ++row) {
            lines.push_back(list.Line(row));
        }
        return lines;
    }

    // The row of the line of entry `number` in a shown list; -1.
    static int RowOf(const std::vector<GroupLine>& lines, std::int32_t number) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].number == number) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    QString name;
    std::vector<GroupLine> members;
    std::vector<GroupLine> recipients;
    std::vector<int> selectedMembers;
    std::vector<int> selectedRecipients;
    GroupEditorControls controls;
    std::optional<GroupEditorField> focus;
    std::optional<bool> closed;
};

// Runs the editor on its starting name and plays the script on it (the script presses the
// buttons itself); the group's name when the editor closed with "OK".
class ScriptedGroupRunner : public GroupEditorFormRunner {
  public:
    using Script = std::function<void(GroupEditorFlow&, ScriptedGroupForm&)>;
    ScriptedGroupRunner(PersonAndFiles program, Script script)
        : program_(program), script_(std::move(script)) {}

    std::optional<QString> RunGroupEditor(const QString& startName) override {
        starts.push_back(startName);
        ScriptedGroupForm form;
        GroupEditorFlow editor(program_, form, startName);
        editor.Initialise();
        script_(editor, form);
        if (form.closed.value_or(false)) {
            return editor.name();
        }
        return std::nullopt;
    }

    std::vector<QString> starts;

  private:
    PersonAndFiles program_;
    Script script_;
};

}  // namespace ondapost::app
