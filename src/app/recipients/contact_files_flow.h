// The directory page's "Importer..." and "Exporter..." with the person: the file is chosen,
// an import is shown in the preview (what will be added, the duplicates, the refusals and why)
// and added only on confirmation; every failure is told in a box and loses nothing.
#pragma once

#include "app/file_chooser.h"
#include "app/program_parts.h"
#include "app/recipients/contact_import.h"

namespace ondapost::app {

class ImportPreview {
  public:
    virtual ~ImportPreview() = default;
    // Shows the plan; true when the person confirms adding what it adds.
    virtual bool Confirm(const ImportPlan& plan) = 0;
};

class ContactFilesFlow {
  public:
    ContactFilesFlow(PersonAndFiles program, FileChooser& chooser)
        : person_(program.person), files_(program.files), chooser_(chooser) {}

    // True when entries were added.
    bool Import(ImportPreview& preview);
    // vCard or CSV, by the name's extension or else the filter chosen; true when written.
    bool ExportDirectory();

  private:
    void Warn(const QString& text);

    Person& person_;
    ProgramFiles& files_;
    FileChooser& chooser_;
};

}  // namespace ondapost::app
