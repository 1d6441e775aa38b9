// Where the person picks a file to read or to write: the program opens its file dialogs,
// tests answer from a list, without a display.
#pragma once

#include <QString>
#include <string>

namespace ondapost::app {

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // A file to read; false when the person gave none. `filters` in the file dialogs' form
    // ("Fiches vCard (*.vcf);;Fichiers CSV (*.csv)").
    virtual bool ChooseFileToOpen(const QString& title, const QString& filters,
                                  std::string* path) = 0;
    // A file to write, `suggestedName` proposed; `filter` receives the filter chosen (the
    // program tells the formats apart by it when the name has no known extension). False when
    // the person gave none.
    virtual bool ChooseFileToSave(const QString& title, const QString& filters,
                                  const QString& suggestedName, std::string* path,
                                  QString* filter) = 0;
    // A folder; false when the person gave none.
    virtual bool ChooseFolder(const QString& title, std::string* path) = 0;
};

}  // namespace ondapost::app
