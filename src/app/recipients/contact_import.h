// Importing contacts into the directory from a vCard file (".vcf", one card or many) or a CSV
// export with a header row. The file is first read into a plan: each contact will be added,
// is a duplicate (its mobile number, in international form, is already in the directory or
// earlier in the file) or is refused, with the reason (the recipient dialog's own checks and
// the directory's field sizes). Only confirming the plan writes to the directory.
//
// These functions need no person: the program shows the plan in its preview dialog, the
// command line prints it.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/userdata/directory.h"

namespace ondapost::app {

class ProgramFiles;

enum class ContactFileKind { Guess, Vcard, Csv };

enum class ImportVerdict { Add, Duplicate, Refused };

struct ImportItem {
    ImportVerdict verdict = ImportVerdict::Refused;
    std::size_t line = 0;  // where the contact begins in the file
    // As shown: names as read, the mobile number in international form once it passed.
    QString lastName;
    QString firstName;
    QString mobile;
    QString reason;  // a duplicate's or a refusal's
    // What an added contact becomes (Windows-1252, checked): valid for Add only.
    std::string entryLastName;
    std::string entryFirstName;
    std::string entryMobile;
    std::string entryEmail;
    std::string entryFax;
};

struct ImportPlan {
    std::vector<ImportItem> items;  // in file order
    std::size_t Count(ImportVerdict verdict) const;
};

// The largest contact file read (a larger one is refused before reading).
inline constexpr std::size_t kMaxContactFileBytes = 64u << 20;

// Reads the file and makes the plan against the directory as it is now. False, with `error`
// saying why, when the file cannot be read, is not a contact file, or the directory is there
// but cannot be read. `kind` Guess goes by the name (".vcf", ".vcard", ".csv", ".txt") and
// else by the content.
bool PlanContactImport(ProgramFiles& files, const std::string& path, ContactFileKind kind,
                       ImportPlan* plan, QString* error);
// The same over bytes already read.
bool PlanContactImportBytes(ProgramFiles& files, std::string_view bytes, ContactFileKind kind,
                            ImportPlan* plan, QString* error);

// Adds the plan's Add items to the directory, creating it when there is none. A number that
// reached the directory since the plan was made is passed over (`skipped`). False, with
// `error`, when the directory cannot be opened or a write fails; `added` then counts the
// entries written before.
bool ApplyContactImport(ProgramFiles& files, const ImportPlan& plan, std::size_t* added,
                        std::size_t* skipped, QString* error);

// The file's bytes, at most kMaxContactFileBytes; false with `error` otherwise.
bool ReadContactFile(const std::string& path, std::string* bytes, QString* error);

}  // namespace ondapost::app
