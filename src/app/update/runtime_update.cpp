#include "app/update/runtime_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "app/fields/text_boundary.h"
#include "app/language.h"
#include "app/quitting.h"
#include "app/strings.h"
#include "app/update/advert_table.h"
#include "app/update/update_target.h"
#include "data/runtime/master_file.h"
#include "data/runtime/network_file.h"
#include "data/runtime/operators_file.h"
#include "data/runtime/runtime_paths.h"
#include "data/runtime/runtime_values.h"
#include "data/xml/xml_tree.h"
#include "transport/gateway/result_messages.h"
#include "transport/http/http_gateway.h"
#include "transport/http/web_site.h"

using namespace ondapost::data;
using namespace ondapost::protocol;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

namespace fs = std::filesystem;

// A new file written beside its target; removed unless it was renamed over the target.
class PendingFile {
  public:
    PendingFile() = default;
    ~PendingFile() { Discard(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Writes the whole content, synced, into a temporary file in the target's folder.
    bool Write(const fs::path& target, const std::string& content) {
        Discard();
        std::error_code ignored;
        fs::create_directories(target.parent_path(), ignored);
        std::string name =
            (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return false;
        path_ = name;
        bool written = ::fchmod(fd, 0644) == 0;
        const char* data = content.data();
        std::size_t left = content.size();
        while (written && left > 0) {
            const ssize_t count = ::write(fd, data, left);
            if (count < 0 && errno == EINTR)
                continue;
            written = count > 0;
            if (written) {
                data += count;
                left -= static_cast<std::size_t>(count);
            }
        }
        written = ::fsync(fd) == 0 && written;
        written = ::close(fd) == 0 && written;
        return written;
    }

    // Renames the file over `target` (atomic on one file system); false with errno set.
    bool Commit(const fs::path& target) {
        if (path_.empty()) {
            errno = ENOENT;
            return false;
        }
        if (::rename(path_.c_str(), target.c_str()) != 0)
            return false;
        path_.clear();
        return true;
    }

    void Discard() {
        if (!path_.empty())
            ::unlink(path_.c_str());
        path_.clear();
    }

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A file from the modem link comes with its lines joined; the tag-tree reader reads a file a
// line piece at a time and loses a tag cut between two pieces, so such a file gets one line
// per tag back. (Values never hold "<", and the line ends added are trimmed from values.)
void RestoreLineEnds(std::string* content) {
    if (content->find('\n') != std::string::npos)
        return;
    std::string lines;
    lines.reserve(content->size() + content->size() / 8);
    for (std::size_t i = 0; i < content->size(); ++i) {
        if ((*content)[i] == '<' && i > 0)
            lines += "\r\n";
        lines += (*content)[i];
    }
    if (!lines.empty())
        lines += "\r\n";
    *content = std::move(lines);
}

bool UsableNetworkFile(const std::string& path) {
    const NetworkFile file = ReadNetworkFile(path.c_str());
    return file.loaded && file.hasAddress && file.hasPort && file.port > 0 && file.port <= 65535;
}

bool UsableOperatorsFile(const std::string& path) {
    CXMLTree tree;
    if (!LoadOperatorsFile(tree, path.c_str()))
        return false;
    for (const XMLElement* country = tree.Find(kCountryPath); country != nullptr;
         country = tree.FindNext()) {
        if (ReadCountryRule(*country).callingCode[0] != '\0')
            return true;
    }
    return false;
}

// A folder (or a link to one) where the file must go, or something other than a folder where
// its folder must be: the file can never be written there, however often it is tried.
bool PathBlocked(const fs::path& target) {
    std::error_code error;
    if (fs::is_directory(target, error))
        return true;
    const fs::path folder = target.parent_path();
    return fs::exists(folder, error) && !fs::is_directory(folder, error);
}

constexpr char kContext[] = "RuntimeUpdate";

}  // namespace

QString FilesNotUpdatedText() {
    return QCoreApplication::translate(
        kContext,
        "Les fichiers de configuration n'ont pas pu être mis à jour. Veuillez réessayer "
        "ultérieurement.");
}

int RuntimeFileVersion(const fs::path& path) {
    CXMLTree tree;
    if (!tree.LoadFile(path.c_str()))
        return 0;
    const XMLElement* version = tree.Find("*/FILEVERSION");
    return version != nullptr ? ReadInteger(version->value) : 0;
}

bool IsCurrent(const fs::path& path, int lastVersion) {
    return RuntimeFileVersion(path) >= lastVersion;
}

RuntimeUpdate::RuntimeUpdate(ExchangeParts program, fs::path programFolder)
    : person_(program.person),
      status_(program.status),
      session_(program.session),
      files_(program.files),
      folder_(std::move(programFolder)) {}

QString RuntimeUpdate::WebSiteRoot() const {
    return QString::fromLatin1((GatewayWebSite(CurrentLanguage()) + "/").c_str());
}

void RuntimeUpdate::ReportFailures() {
    if (failed_.empty())
        return;
    QString text;
    if (failed_.size() == 1) {
        text = Text(ids::kFileUpdateError) + QLatin1Char(' ') + failed_.front();
    } else {
        text =
            QCoreApplication::translate(kContext, "Erreur pendant la mise à jour des fichiers :");
        for (const QString& name : failed_)
            text += QLatin1Char('\n') + name;
    }
    person_.MessageBox(text, BoxIcon::Warning, BoxButtons::Ok);
}

void RuntimeUpdate::Fail(const MasterFileEntry& entry, DownloadFailure failure) {
    QString name = FromWindows1252(entry.name);
    if (entry.nameTooLong)
        name += QStringLiteral("\u2026");
    failed_.append(name);
    if (failure == DownloadFailure::Passing)
        keepOldMaster_ = true;
}

bool RuntimeUpdate::Download(int fileNumber, std::string* content, DownloadFailure* failure) {
    std::vector<char> buffer(kDownloadBufferSize);
    std::size_t length = 0;
    const int result =
        session_.Gateway().GetFile(fileNumber, buffer.data(), buffer.size(), &length, failure);
    if (Quitting()) {
        stopped_ = true;
        session_.AfterResultCheck(result);  // ends the process
        return false;
    }
    if (result != kResultOk)
        return false;
    content->assign(buffer.data(), std::min(length, buffer.size() - 1));
    RestoreLineEnds(content);
    return true;
}

bool RuntimeUpdate::Run() {
    status_.SetStatus(ids::kUpdatingFiles);
    const bool quit = Update();
    // The notice is about this update only: it goes once the update ended, however.
    if (!quit)
        status_.SetStatus(QString());
    return quit;
}

bool RuntimeUpdate::Update() {
    Person& person = person_;
    const fs::path masterPath = folder_ / kMasterFilePath;
    std::string master;
    DownloadFailure failure = DownloadFailure::None;
    if (!Download(0, &master, &failure)) {
        if (stopped_)
            return true;
        // The person cut the line: nothing was updated, and nothing to say.
        if (!session_.Gateway().connected())
            return false;
        person.MessageBox(Text(ids::kUpdateImpossible), BoxIcon::Warning, BoxButtons::Ok);
        person.OpenAddress(WebSiteRoot());
        return true;
    }
    PendingFile newMaster;
    std::optional<std::vector<MasterFileEntry>> entries;
    CXMLTree check;
    if (newMaster.Write(masterPath, master) && check.LoadText(master.c_str()) &&
        check.Find("MasterFile") != nullptr) {
        entries = ReadMasterFile(newMaster.path().c_str());
    }
    if (!entries) {
        person.MessageBox(
            Text(ids::kFileNotFound) + QStringLiteral(" : ") + QString::fromLatin1(kMasterFilePath),
            BoxIcon::Stop, BoxButtons::Ok);
        return true;
    }

    for (const MasterFileEntry& entry : *entries) {
        if (!UpdateEntry(entry))
            break;
    }
    if (!keepOldMaster_ && !newMaster.Commit(masterPath)) {
        MasterFileEntry masterEntry;
        std::snprintf(masterEntry.name, sizeof masterEntry.name, "%s", "MasterFile.sms");
        Fail(masterEntry, DownloadFailure::Passing);
    }
    ReportFailures();
    return false;
}

bool RuntimeUpdate::UpdateEntry(const MasterFileEntry& entry) {
    const fs::path networkPath = folder_ / kNetworkFilePath;
    const fs::path operatorsPath = folder_ / kOperatorsFilePath;
    const fs::path bannersPath = folder_ / kBannersFilePath;
    // A cut name would be another file; a name that leaves the runtime folders is refused.
    const std::optional<std::string> target =
        entry.nameTooLong ? std::nullopt : UpdateTarget(entry.name, folder_);
    if (!target) {
        Fail(entry, DownloadFailure::Lasting);
        return true;
    }
    // The Network and Operators files always end under their own names; every check and
    // every follow-up is that of the file the download replaces, whatever its number.
    fs::path path = folder_ / *target;
    if (entry.number == kNetworkFileNumber)
        path = networkPath;
    else if (entry.number == kOperatorsFileNumber)
        path = operatorsPath;
    if (IsCurrent(path, entry.lastVersion))
        return true;
    if (PathBlocked(path)) {
        Fail(entry, DownloadFailure::Lasting);
        return true;
    }
    std::string content;
    DownloadFailure failure = DownloadFailure::None;
    if (!Download(entry.number, &content, &failure)) {
        if (stopped_)
            return false;
        // The person cut the line: what is left waits for the next login, without a word.
        if (!session_.Gateway().connected()) {
            keepOldMaster_ = true;
            return false;
        }
        Fail(entry, failure);
        return true;
    }
    PendingFile file;
    if (!file.Write(path, content)) {
        Fail(entry, DownloadFailure::Passing);  // our disk: it may have room next time
        return true;
    }
    if ((path == networkPath && !UsableNetworkFile(file.path())) ||
        (path == operatorsPath && !UsableOperatorsFile(file.path()))) {
        Fail(entry, DownloadFailure::Lasting);
        return true;
    }
    if (!file.Commit(path)) {
        // A folder that appeared in the way stays in the way; anything else may pass.
        const bool folder = errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST;
        Fail(entry, folder ? DownloadFailure::Lasting : DownloadFailure::Passing);
        return true;
    }
    // A sharper copy of the picture it replaces would show the old advert on a HiDPI screen.
    std::error_code noCopy;
    fs::remove(AdvertTable::DoubleSizePicture(path), noCopy);
    if (path == networkPath) {
        files_.Configuration().ResetConfig(1);
        files_.SaveConfig();
    } else if (path == operatorsPath) {
        if (!files_.ReloadCountries()) {
            person_.MessageBox(Text(ids::kFileNotFound) + QStringLiteral(" : ") +
                                   QString::fromLatin1(kOperatorsFilePath),
                               BoxIcon::Stop, BoxButtons::Ok);
        }
    }
    if ((entry.number == kBannersFileNumber || path == bannersPath) && reloadBanners_)
        reloadBanners_();
    return true;
}

}  // namespace ondapost::app
