// The runtime file update: after the gateway answered that its runtime files are newer (50),
// the master file is downloaded, then every file it lists whose local copy is older.
//
// Everything comes from the network, so:
// - a file is written to a temporary file beside its target and renamed over it only once it
//   arrived whole, so a file is always either the old one or the new one;
// - a file may only land in the program folder's runtime folders (UpdateTarget); a name that
//   escapes them is refused with 61340 and the update goes on;
// - a Network or Operators file replaces the current one only when the program can use it
//   (an address and a port; at least one country), or the program could not start again;
// - the new master file replaces the old one only when no file failed for a reason that may
//   pass (a download or a write); otherwise the old master file stays, so that the next login
//   sends the old version and the gateway asks again. Refused names and unusable files are
//   reported and skipped for good: they would fail the same way at every login.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/program.h"

namespace ondapost::app {

class RuntimeUpdate {
  public:
    // `programFolder` holds "RuntimeRes/" and "RuntimeImg/" (the current directory when the
    // program runs).
    RuntimeUpdate(Program& program, std::filesystem::path programFolder);

    // Called after a new Banners file arrived.
    void SetBannersReloader(std::function<void()> reload) { reloadBanners_ = std::move(reload); }

    // Runs the update while the gateway client is still connected. True when the program must
    // end (no master file, or an unreadable one, or quitting during a download).
    bool Run();

  private:
    // GetFile into a buffer of kDownloadBufferSize; false when it failed (and `stopped_` when
    // the person is quitting).
    bool Download(int fileNumber, std::string* content);
    void ReportFailure(std::string_view fileName);
    QString WebSiteRoot() const;

    Program& program_;
    std::filesystem::path folder_;
    std::function<void()> reloadBanners_;
    bool stopped_ = false;
};

// The version of a runtime file ("*/FILEVERSION"); 0 when missing or unreadable.
int RuntimeFileVersion(const std::filesystem::path& path);
// Whether the local copy is at least `lastVersion`.
bool IsCurrent(const std::filesystem::path& path, int lastVersion);

}  // namespace ondapost::app
