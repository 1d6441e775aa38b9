// "Options d'envoi": the modal dialog of a send page's "Options..." button.
#pragma once

#include <QDialog>
#include <memory>

#include "app/send/send_options_form.h"

namespace Ui {
class SendOptionsDialog;
}

namespace ondapost::app {
class Program;
}

namespace ondapost::ui {

class SendOptionsDialog : public QDialog {
    Q_OBJECT

  public:
    SendOptionsDialog(app::Program& program, const transport::SendOptions& record, QWidget* parent);
    ~SendOptionsDialog() override;

    // Opens the dialog on `record`; on "OK" stores the choices into it.
    static bool Run(app::Program& program, transport::SendOptions* record, QWidget* parent);

    // The controls' values as "OK" reads them.
    app::SendOptionsValues Values() const;
    Ui::SendOptionsDialog& form() { return *ui_; }

  private:
    void ApplyEnabling();
    void TryAccept();

    app::Program& program_;
    std::unique_ptr<Ui::SendOptionsDialog> ui_;
};

}  // namespace ondapost::ui
