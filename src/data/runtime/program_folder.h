// The per-user program folder: the program's current directory while it runs.
//
// The runtime resource files ("RuntimeRes/"), the advert pictures ("RuntimeImg/"), the help
// pages ("Help_FR/", "Help_EN/") and the language modules ("Language_FR.qm",
// "Language_EN.qm") are named relative to the current directory, and runtime file updates
// replace files there. The installed copies are read-only, so each user gets a folder of their
// own, filled from the installed copies at first start and kept in step with them afterwards:
//
// - a runtime file (RuntimeRes/) is copied when missing, and replaced when the installed copy
//   carries a higher FILEVERSION; a downloaded file with the same or a higher version stays;
// - an advert picture (RuntimeImg/) is copied when missing; a downloaded one stays;
// - help pages and language modules belong to the installed program and follow it: they are
//   copied when missing or different.
//
// The folder is "$XDG_DATA_HOME/ORVEL/Ondapost-PC" ("~/.local/share/ORVEL/Ondapost-PC" by
// default); the environment variable ORVEL_PROGRAM_ROOT names another one (tests, the demo).
// Every copy is written to a temporary file beside its target and renamed over it, so an
// interrupted start leaves each file whole, old or new.
#pragma once

#include <filesystem>
#include <string>

namespace ondapost::data {

inline constexpr char kProgramRootVariable[] = "ORVEL_PROGRAM_ROOT";

// The installed copies, relative to the installation prefix (or to the build tree's staging
// folder, which has the same layout so that the program runs from the build tree).
inline constexpr char kInstalledFilesFolder[] = "share/ondapost";

// The program folder's path (not created); empty when neither ORVEL_PROGRAM_ROOT, an absolute
// XDG_DATA_HOME nor HOME is set.
std::filesystem::path ProgramFolder();

// The folder of installed copies that belongs to the executable at `executable`: the first
// "<ancestor>/share/ondapost" holding a RuntimeRes folder, looking from the executable's own
// folder up to three levels above it ("<prefix>/bin/ondapost" finds "<prefix>/share/ondapost",
// "build/default/src/ui/ondapost" finds "build/default/share/ondapost"). Empty when none.
std::filesystem::path FindInstalledFiles(const std::filesystem::path& executable);
// The same for the running program (/proc/self/exe).
std::filesystem::path InstalledFiles();

// Creates `folder` if needed and brings it in step with the installed copies in `installed`
// (rules above). Installed items that are absent (a language module not built) are passed
// over. False when `installed` is not a folder, `folder` cannot be made, or a copy fails;
// `error` then says what failed, one line per failure. Copies that can be made are made even
// when another one fails.
bool FillProgramFolder(const std::filesystem::path& installed, const std::filesystem::path& folder,
                       std::string* error);

struct ProgramFolderStart {
    std::filesystem::path folder;  // the program folder, empty when none is known
    bool entered = false;          // the current directory is now the program folder
    std::string error;             // what failed, empty when everything went well
};

// At start-up: fills the program folder from the running program's installed copies and makes
// it the current directory. A failed fill with a folder that could still be entered leaves
// `entered` true and `error` set: the program may go on with what the folder holds.
ProgramFolderStart EnterProgramFolder();

}  // namespace ondapost::data
