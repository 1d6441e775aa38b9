// The about box: program title, version and build date.
#pragma once

#include <QDialog>

namespace ondapost::ui {

class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent);
};

}  // namespace ondapost::ui
