/*
 * Plans and then applies an import of contacts from a vCard or CSV file into the user directory.
 * PlanContactImportBytes reads the cards and checks each one with ContactChecker, as the recipient
 * dialog would. It marks each card Add, Duplicate or Refused by comparing it with the directory's
 * mobile numbers and with earlier cards in the file; nothing is written at this stage.
 * ApplyContactImport then reopens the directory, reads its numbers again, appends the Add items
 * and notifies the recipient views.
 */
#include "app/recipients/contact_import.h"

#include <QCoreApplication>
#include <climits>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_set>

#include "app/fields/text_boundary.h"
#include "app/fields/typed_number.h"
#include "app/program_files.h"
#include "app/recipients/directory_lines.h"
#include "app/recipients/recipient_flow.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "contacts/contact_text.h"
#include "contacts/csv_reader.h"
#include "contacts/vcard_reader.h"
#include "data/numbers/numbers.h"
#include "data/numbers/text_checks.h"
#include "data/userdata/user_data_path.h"
#include "platform/bounded_text.h"
#include "platform/text_1252.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("ContactFiles", text);
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A text of the card in Windows-1252; false names the first character it cannot hold.
bool To1252(const std::string& utf8, std::string* out, QString* reason) {
    std::u32string unmappable;
    if (platform::Utf8ToWindows1252(utf8, out, &unmappable))
        return true;
    // When the converter names no character, U+FFFD stands in, so the message still shows one.
    const char32_t first = unmappable.empty() ? U'\uFFFD' : unmappable.front();
    *reason =
        Tr("Le caractère « %1 » ne peut pas être enregistré.").arg(QString::fromUcs4(&first, 1));
    return false;
}

// Turns a reader's problem into a sentence; None gives an empty text.
QString ProblemText(const contacts::ContactFileProblem& problem) {
    switch (problem.error) {
        case contacts::ContactFileError::NotVcard:
            return Tr("Ce fichier ne contient aucune fiche vCard.");
        case contacts::ContactFileError::UnclosedQuote:
            return Tr("Un guillemet ouvert à la ligne %1 n'est jamais fermé.").arg(problem.line);
        case contacts::ContactFileError::NoHeader:
            return Tr("Ce fichier est vide.");
        case contacts::ContactFileError::NoKnownColumn:
            return Tr(
                "La première ligne ne nomme aucune colonne connue (par exemple « Nom », "
                "« Prénom », « Portable », « Last Name », « Mobile Phone »).");
        case contacts::ContactFileError::None:
            break;
    }
    return {};
}

// Guesses the kind from the content. After any byte-order mark and leading blanks, if the first 11
// characters match "begin:vcard" ignoring case, the file is vCard. Anything else, including an
// empty file, is read as CSV.
ContactFileKind KindOf(std::string_view bytes) {
    const std::string_view text = contacts::WithoutBom(bytes);
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos &&
        contacts::LowerAscii(text.substr(start, 11)) == "begin:vcard")
        return ContactFileKind::Vcard;
    return ContactFileKind::Csv;
}

// Any other extension, such as ".dat" or none at all, returns Guess. PlanContactImportBytes then
// decides with KindOf on the bytes.
ContactFileKind KindOfPath(const std::string& path) {
    const std::string extension =
        contacts::LowerAscii(std::filesystem::path(path).extension().string());
    if (extension == ".vcf" || extension == ".vcard")
        return ContactFileKind::Vcard;
    if (extension == ".csv" || extension == ".txt")
        return ContactFileKind::Csv;
    return ContactFileKind::Guess;
}

// Checks one contact as the recipient dialog checks its fields; false with the reason.
class ContactChecker {
  public:
    // The configured country code is captured once and passed to every number normalisation.
    explicit ContactChecker(ProgramFiles& files)
        : files_(files), country_(FieldString(files.Config().countryCode)) {}

    bool Check(const contacts::ContactCard& card, ImportItem* item) {
        QString& reason = item->reason;
        // A card cut off by the end of the file is refused before any of its fields are read.
        if (!card.complete) {
            reason = Tr("La fiche n'est pas terminée : le fichier s'arrête au milieu.");
            return false;
        }
        std::string last;
        std::string first;
        contacts::NamesOf(card, &last, &first);
        // The names and the chosen mobile are stored as read first, so a card refused later still
        // carries them in its item.
        item->lastName = Utf8(last);
        item->firstName = Utf8(first);
        std::string mobile;
        switch (contacts::ChooseMobile(card, &mobile)) {
            case contacts::MobileChoice::NoTelephone:
                reason = Tr("Aucun numéro de téléphone.");
                return false;
            case contacts::MobileChoice::SeveralTelephones:
                reason = Tr("Plusieurs numéros, dont aucun n'est marqué comme portable.");
                return false;
            case contacts::MobileChoice::Chosen:
                break;
        }
        item->mobile = Utf8(mobile);
        // The checks run in field order and stop at the first failure, whose reason stays in the
        // item. Each check that passes leaves the field's Windows-1252 text in its entry field.
        if (!Name(last, ids::kBadLastName, RecipientField::LastName, &item->entryLastName,
                  &reason) ||
            !Name(first, ids::kBadFirstNames, RecipientField::FirstName, &item->entryFirstName,
                  &reason) ||
            !Number(mobile, true, &item->entryMobile, &reason) ||
            !Email(card.email, &item->entryEmail, &reason) ||
            !Fax(contacts::FaxNumberOf(card), &item->entryFax, &reason))
            return false;
        // The mobile text is replaced by its normalised form, which is the form that will be
        // stored.
        item->mobile = FromWindows1252(item->entryMobile);
        return true;
    }

  private:
    bool Name(const std::string& utf8, int messageId, RecipientField field, std::string* out,
              QString* reason) {
        // A name fails first on a character Windows-1252 cannot hold, then on the name rules. Only
        // after trailing blanks are removed is its length compared with the recipient dialog's
        // limit.
        if (!To1252(utf8, out, reason))
            return false;
        if (!CheckUserName(*out)) {
            *reason = Text(messageId);
            return false;
        }
        DropTrailingBlanks(*out);
        const std::size_t limit = RecipientFlow::FieldLimit(field);
        if (out->size() > limit) {
            *reason = TooLongText(messageId, out->size(), limit);
            return false;
        }
        return true;
    }

    bool Number(const std::string& utf8, bool mobile, std::string* out, QString* reason) {
        if (!To1252(utf8, out, reason))
            return false;
        const int wrong = mobile ? ids::kBadMobile : ids::kBadFax;
        std::string code;
        // NormalizeTypedNumber rewrites the number in place, using the Operators tree and the
        // configured country. Only kNumberValid passes; a number whose country is not found gets
        // its own reason.
        const int result =
            NormalizeTypedNumber(out, &code, &files_.Countries(), country_.c_str(), mobile);
        if (result == kNumberNoCountry) {
            *reason = Text(ids::kUnknownCountry);
            return false;
        }
        if (result != kNumberValid) {
            *reason = Text(wrong);
            return false;
        }
        const std::size_t limit =
            RecipientFlow::FieldLimit(mobile ? RecipientField::Mobile : RecipientField::Fax);
        // The limit is checked on the normalised text, which is what the directory stores.
        if (out->size() > limit) {
            *reason = TooLongText(wrong, out->size(), limit);
            return false;
        }
        return true;
    }

    bool Email(const std::string& utf8, std::string* out, QString* reason) {
        // An empty address is allowed and leaves the output untouched.
        if (utf8.empty())
            return true;
        if (!To1252(utf8, out, reason))
            return false;
        if (!CheckEmail(*out)) {
            *reason = Text(ids::kBadEmail);
            return false;
        }
        const std::size_t limit = RecipientFlow::FieldLimit(RecipientField::Email);
        if (out->size() > limit) {
            *reason = TooLongText(ids::kBadEmail, out->size(), limit);
            return false;
        }
        return true;
    }

    bool Fax(const std::string& utf8, std::string* out, QString* reason) {
        // An empty fax passes without any check. Otherwise it goes through the same rules as the
        // mobile, with the fax messages and the fax limit.
        return utf8.empty() || Number(utf8, false, out, reason);
    }

    ProgramFiles& files_;
    std::string country_;
};

// The mobile numbers of the live entries. False when the directory is there but unreadable.
bool DirectoryNumbers(ProgramFiles& files, std::unordered_set<std::string>* numbers,
                      QString* error) {
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(files, directory, &outcome)) {
        *error = UnreadableDirectoryText(outcome);
        return error->isEmpty();  // a missing directory holds nothing
    }
    // Each slot's stored mobile field goes into the set. Later checks compare normalised entry
    // numbers against these.
    directory.VisitEntries([numbers](std::int32_t, const std::uint8_t* slot) {
        numbers->insert(std::string(ListFieldsOf(slot).mobileNumber));
    });
    return true;
}

}  // namespace

std::size_t ImportPlan::Count(ImportVerdict verdict) const {
    std::size_t count = 0;
    for (const ImportItem& item : items)
        count += item.verdict == verdict ? 1 : 0;
    return count;
}

bool ReadContactFile(const std::string& path, std::string* bytes, QString* error) {
    std::error_code failure;
    // The size is taken first, so a missing or unreadable path fails, and an oversized file is
    // refused, before any byte is read.
    const auto size = std::filesystem::file_size(path, failure);
    if (failure) {
        *error = Tr("Impossible de lire le fichier %1.").arg(QString::fromStdString(path));
        return false;
    }
    if (size > kMaxContactFileBytes) {
        *error = Tr("Le fichier %1 est trop grand (%2 Mo au plus).")
                     .arg(QString::fromStdString(path))
                     .arg(kMaxContactFileBytes >> 20);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes->resize(static_cast<std::size_t>(size));
    in.read(bytes->data(), static_cast<std::streamsize>(size));
    // A short read fails as unreadable; for example, a file that shrank after its size was taken.
    if (!in.is_open() || in.gcount() != static_cast<std::streamsize>(size)) {
        *error = Tr("Impossible de lire le fichier %1.").arg(QString::fromStdString(path));
        return false;
    }
    return true;
}

bool PlanContactImport(ProgramFiles& files, const std::string& path, ContactFileKind kind,
                       ImportPlan* plan, QString* error) {
    std::string bytes;
    if (!ReadContactFile(path, &bytes, error))
        return false;
    // The path's extension settles Guess first. Only if the result is still Guess does
    // PlanContactImportBytes look at the content.
    if (kind == ContactFileKind::Guess)
        kind = KindOfPath(path);
    return PlanContactImportBytes(files, bytes, kind, plan, error);
}

bool PlanContactImportBytes(ProgramFiles& files, std::string_view bytes, ContactFileKind kind,
                            ImportPlan* plan, QString* error) {
    // The plan and the error are cleared on entry, so any failure leaves an empty plan.
    plan->items.clear();
    error->clear();
    if (kind == ContactFileKind::Guess)
        kind = KindOf(bytes);
    std::vector<contacts::ContactCard> cards;
    contacts::ContactFileProblem problem;
    const bool read = kind == ContactFileKind::Vcard
                          ? contacts::ReadVcards(bytes, &cards, &problem)
                          : contacts::ReadCsvContacts(bytes, &cards, &problem);
    if (!read) {
        *error = ProblemText(problem);
        return false;
    }
    std::unordered_set<std::string> numbers;
    // A directory that is there but cannot be read stops the plan; a missing one simply
    // contributes no numbers.
    if (!DirectoryNumbers(files, &numbers, error))
        return false;
    // `known` grows with each added number, so later cards in the file with the same mobile become
    // duplicates. `numbers` keeps the directory's numbers alone and decides which reason applies.
    // For example, a number already in the directory gets the first reason; a number seen two
    // cards earlier gets the second.
    std::unordered_set<std::string> known = numbers;
    ContactChecker checker(files);
    plan->items.reserve(cards.size());
    for (const contacts::ContactCard& card : cards) {
        ImportItem item;
        // Each item keeps the line of the file its card came from.
        item.line = card.line;
        if (!checker.Check(card, &item)) {
            item.verdict = ImportVerdict::Refused;
        } else if (known.count(item.entryMobile) != 0) {
            item.verdict = ImportVerdict::Duplicate;
            item.reason = numbers.count(item.entryMobile) != 0
                              ? Tr("Ce numéro est déjà dans l'annuaire.")
                              : Tr("Ce numéro est déjà plus haut dans le fichier.");
        } else {
            item.verdict = ImportVerdict::Add;
            known.insert(item.entryMobile);
        }
        plan->items.push_back(std::move(item));
    }
    return true;
}

bool ApplyContactImport(ProgramFiles& files, const ImportPlan& plan, std::size_t* added,
                        std::size_t* skipped, QString* error) {
    *added = 0;
    *skipped = 0;
    error->clear();
    // With nothing to add, the directory is not opened or created, and no notice is sent.
    if (plan.Count(ImportVerdict::Add) == 0)
        return true;
    DirectoryFile directory;
    OpenOutcome outcome;
    if (!OpenUserDirectory(files, directory, &outcome)) {
        // A directory that is there but cannot be read is never replaced by an empty one.
        *error = UnreadableDirectoryText(outcome);
        if (!error->isEmpty())
            return false;
        // Only a missing directory is created, under kDirectoryFileName, before the appends.
        if (!directory.CreateDirectoryFile(kDirectoryFileName)) {
            *error = Text(ids::kCannotCreateDirectory);
            return false;
        }
    }
    // The numbers are read again because the directory may have changed since planning. An Add
    // item whose number is now present is counted as skipped, not added.
    std::unordered_set<std::string> numbers;
    directory.VisitEntries([&numbers](std::int32_t, const std::uint8_t* slot) {
        numbers.insert(std::string(ListFieldsOf(slot).mobileNumber));
    });
    for (const ImportItem& item : plan.items) {
        if (item.verdict != ImportVerdict::Add)
            continue;
        if (!numbers.insert(item.entryMobile).second) {
            ++*skipped;
            continue;
        }
        // Entry numbers are 32-bit: a directory that has them all takes no more.
        if (directory.SlotCount() >= INT_MAX) {
            *error = Tr("L'annuaire est plein.");
            break;
        }
        // Each new entry is built in Current() from a cleared record. Each field is copied,
        // bounded to its array, and the entry is then appended.
        DirectoryEntry& entry = directory.Current();
        entry = DirectoryEntry{};
        platform::CopyBounded(entry.lastName, item.entryLastName);
        platform::CopyBounded(entry.firstName, item.entryFirstName);
        platform::CopyBounded(entry.mobileNumber, item.entryMobile);
        platform::CopyBounded(entry.email, item.entryEmail);
        platform::CopyBounded(entry.faxNumber, item.entryFax);
        // A failed append stops the loop. Entries appended before it stay, and `added` counts
        // them.
        if (!directory.AppendEntry()) {
            *error = Text(ids::kDirectoryUnavailable);
            break;
        }
        ++*added;
    }
    // The directory is closed and the notice sent whatever the loop's outcome, so the views see
    // partial additions. The result is false when either break set an error.
    directory.CloseDirectory();
    files.Notices().NotifyDirectoryChanged();
    return error->isEmpty();
}

}  // namespace ondapost::app
