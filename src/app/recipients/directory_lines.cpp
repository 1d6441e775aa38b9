#include "app/recipients/directory_lines.h"

#include <algorithm>

#include "app/fields/text_boundary.h"
#include "app/recipients/recipient_text.h"
#include "app/strings.h"
#include "app/unreadable_file.h"
#include "contacts/outlook_contacts.h"
#include "data/userdata/directory_numbers.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

// The text a list sorts by: letters without their accents and case ("\u00c9mile" sorts as
// "emile"), the same whatever the system's locale.
QString SortKey(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark()) {
            key.append(c);
        }
    }
    return key.toCaseFolded();
}

}  // namespace

bool OpenUserDirectory(ProgramFiles& files, DirectoryFile& directory, OpenOutcome* outcome) {
    directory.SetNumberNormalizer(
        CountryNumberNormalizer(&files.Countries(), FieldString(files.Config().countryCode)));
    return directory.OpenDirectory(kDirectoryFileName, FileAccess::ReadWrite, outcome);
}

QString UnreadableDirectoryText(const OpenOutcome& outcome) {
    if (!ExistsButUnreadable(outcome)) {
        return {};
    }
    return UnreadableFileText(DataFileKind::Directory, UserDataPath(kDirectoryFileName), outcome);
}

bool ReadDirectoryLines(PersonAndFiles program, bool withOutlook, std::vector<DirectoryLine>* lines,
                        QString* unreadable) {
    DirectoryFile directory;
    OpenOutcome outcome;
    const bool opened = OpenUserDirectory(program.files, directory, &outcome);
    if (unreadable != nullptr) {
        *unreadable = UnreadableDirectoryText(outcome);
    }
    if (!opened) {
        return false;
    }
    lines->clear();
    for (std::int32_t n = directory.ReadEntry(1); n != 0; n = directory.NextEntry()) {
        const DirectoryEntry& entry = directory.Current();
        lines->push_back({FromWindows1252(FieldString(entry.lastName)),
                          FromWindows1252(FieldString(entry.firstName)),
                          FromWindows1252(FieldString(entry.mobileNumber)),
                          QStringLiteral("%1/%2")
                              .arg(static_cast<std::uint16_t>(entry.acceptedCount))
                              .arg(static_cast<std::uint16_t>(entry.sentCount)),
                          n});
    }
    if (withOutlook) {
        contacts::OutlookContacts contacts(program.files.Automation());
        const int count = contacts.Count();
        if (count < 0) {
            program.person.MessageBox(Text(ids::kOutlookUnreadable), BoxIcon::Warning,
                                      BoxButtons::Ok);
            return true;
        }
        for (int i = 1; i <= count; ++i) {
            contacts::OutlookContact contact;
            if (contacts.ReadContact(i, &contact)) {
                lines->push_back({FromWindows1252(contact.lastName),
                                  FromWindows1252(contact.firstName) + QStringLiteral(" *"),
                                  FromWindows1252(contact.mobileNumber), QStringLiteral("-"), -i});
            }
        }
    }
    return true;
}

void SortListTexts(QStringList& texts) {
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) {
        keyed.emplace_back(SortKey(text), text);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    texts.clear();
    for (auto& item : keyed) {
        texts.append(std::move(item.second));
    }
}

void SortDirectoryLines(std::vector<DirectoryLine>& lines) {
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        keys.emplace_back(SortKey(lines[i].lastName), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<DirectoryLine> sorted;
    sorted.reserve(lines.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(lines[key.second]));
    }
    lines = std::move(sorted);
}

}  // namespace ondapost::app
