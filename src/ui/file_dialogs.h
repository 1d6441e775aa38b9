// The file dialogs the program opens for its imports and exports, over a window.
#pragma once

#include "app/file_chooser.h"

class QWidget;

namespace ondapost::ui {

class DialogFileChooser : public app::FileChooser {
  public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}

    bool ChooseFileToOpen(const QString& title, const QString& filters, std::string* path) override;
    bool ChooseFileToSave(const QString& title, const QString& filters,
                          const QString& suggestedName, std::string* path,
                          QString* filter) override;
    bool ChooseFolder(const QString& title, std::string* path) override;

  private:
    QWidget* parent_;
};

}  // namespace ondapost::ui
