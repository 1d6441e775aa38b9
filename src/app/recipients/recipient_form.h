// The recipient dialog's form ("Destinataire"), as its behaviour sees it: the widgets
// implement it, tests script it.
#pragma once

#include <QString>
#include <cstdint>

namespace ondapost::app {

enum class RecipientField { LastName, FirstName, Mobile, Email, Fax };

// What the dialog edits: a directory entry (number > 0), a new one (0) or the MS Outlook
// contact at position -number. The company name of a contact is written back unchanged.
struct RecipientData {
    std::int32_t number = 0;
    QString lastName;
    QString firstName;
    QString mobile;
    QString email;
    QString fax;
    QString company;
};

class RecipientForm {
  public:
    virtual ~RecipientForm() = default;
    virtual QString Field(RecipientField field) const = 0;
    virtual void SetField(RecipientField field, const QString& text) = 0;
    virtual void Focus(RecipientField field) = 0;
    // Ends the modal dialog.
    virtual void Close(bool accepted) = 0;
};

// Runs the recipient dialog modally; true when it ended with "OK" (the change is stored).
class RecipientFormRunner {
  public:
    virtual ~RecipientFormRunner() = default;
    virtual bool RunRecipientDialog(const RecipientData& start) = 0;
};

}  // namespace ondapost::app
