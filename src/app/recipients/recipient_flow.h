// RecipientFlow: creating or changing one recipient, a directory entry or an MS Outlook
// contact, without the widgets. "OK" checks the five fields in order, each refusal explained
// with the focus on its field, then stores the recipient and closes the form.
#pragma once

#include <cstddef>
#include <string>

#include "app/program.h"
#include "app/recipients/recipient_form.h"

namespace ondapost::app {

class RecipientFlow {
  public:
    RecipientFlow(Program& program, RecipientForm& form, RecipientData start);

    // How many characters a field holds in the directory (and may be typed).
    static std::size_t FieldLimit(RecipientField field);

    // Shows the starting fields.
    void Initialise();
    // "OK": true when the recipient was stored and the form closed.
    bool OnOk();
    // "Annuler": closes without storing anything.
    void OnCancel();

  private:
    // The checked fields, Windows-1252, numbers in international form.
    struct Checked {
        std::string lastName;
        std::string firstName;
        std::string mobile;
        std::string email;
        std::string fax;
    };

    bool ReadName(RecipientField field, int messageId, std::string* out);
    bool ReadNumber(RecipientField field, bool mobile, std::string* out);
    bool CheckFields(Checked* fields);
    bool StoreContact(const Checked& fields);
    bool StoreNewEntry(const Checked& fields);
    bool StoreEntry(const Checked& fields);

    Program& program_;
    RecipientForm& form_;
    RecipientData start_;
};

}  // namespace ondapost::app
