// The runtime file update: after the gateway answered that its runtime files are newer (50),
// the master file is downloaded, then every file it lists whose local copy is older.
//
// Everything comes from the network, so:
// - a file is written to a temporary file beside its target and renamed over it only once it
//   arrived whole, so a file is always either the old one or the new one;
// - a file may only land in the program folder's runtime folders (UpdateTarget), under a name
//   as the master file gives it (a name too long for its field is refused, never cut);
// - a file that replaces the Network or the Operators file, whatever number the master file
//   gives it, does so only when the program can use it (an address and a port; at least one
//   country), or the program could not start again;
// - a file that fails for good (the gateway has no such file or refuses it, the content is
//   unusable, its name is refused, a folder is in its way) is skipped: the next login would
//   meet the same failure. Only a failure that may pass (no connection, a broken one, a
//   timeout, our own disk) keeps the old master file, so that the next login sends the old
//   version and the gateway asks again. The person cutting the line stops the update
//   quietly, the old master file kept.
// The files that failed are named together in one box at the end; the status notice goes with
// the update.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>

#include "app/program_parts.h"
#include "data/runtime/master_file.h"
#include "transport/download_failure.h"

namespace ondapost::app {

class RuntimeUpdate {
  public:
    // `programFolder` holds "RuntimeRes/" and "RuntimeImg/" (the current directory when the
    // program runs).
    RuntimeUpdate(ExchangeParts program, std::filesystem::path programFolder);

    // Called after a new Banners file arrived.
    void SetBannersReloader(std::function<void()> reload) { reloadBanners_ = std::move(reload); }

    // Runs the update while the gateway client is still connected. True when the program must
    // end (no master file, or an unreadable one, or quitting during a download).
    bool Run();

  private:
    // The update without its status notice; true when the program must end.
    bool Update();
    // One entry of the master file; false when the update must stop (quitting, or the line
    // was cut).
    bool UpdateEntry(const data::MasterFileEntry& entry);
    // GetFile into a buffer of kDownloadBufferSize; false when it failed, with the reason in
    // `*failure` (and `stopped_` when the person is quitting).
    bool Download(int fileNumber, std::string* content, transport::DownloadFailure* failure);
    // Notes a file that could not be updated; one that may pass keeps the old master file.
    void Fail(const data::MasterFileEntry& entry, transport::DownloadFailure failure);
    void ReportFailures();
    QString WebSiteRoot() const;

    Person& person_;
    ProgramStatus& status_;
    GatewaySession& session_;
    ProgramFiles& files_;
    std::filesystem::path folder_;
    std::function<void()> reloadBanners_;
    bool stopped_ = false;
    bool keepOldMaster_ = false;
    QStringList failed_;
};

// "The configuration files could not be brought up to date": said instead of the login
// failure's text when the gateway still finds them obsolete (50).
QString FilesNotUpdatedText();

// The version of a runtime file ("*/FILEVERSION"); 0 when missing or unreadable.
int RuntimeFileVersion(const std::filesystem::path& path);
// Whether the local copy is at least `lastVersion`.
bool IsCurrent(const std::filesystem::path& path, int lastVersion);

}  // namespace ondapost::app
