// The registry: a small store of string values kept in text files.
//
// Each root lives in its own folder: HKEY_CURRENT_USER under "$XDG_CONFIG_HOME/ORVEL"
// ("~/.config/ORVEL" by default), HKEY_LOCAL_MACHINE under "/etc/ORVEL". The environment
// variable ORVEL_REGISTRY_ROOT moves both, to "$ORVEL_REGISTRY_ROOT/HKEY_CURRENT_USER" and
// "$ORVEL_REGISTRY_ROOT/HKEY_LOCAL_MACHINE" (tests, demo).
//
// A key such as "Software\ORVEL\Ondapost-PC" is a folder path below its root, one folder per
// "\"-separated part; each value is one file in that folder, named after the value, holding the
// text's bytes (Windows-1252, no terminating NUL). A single trailing newline is ignored when
// reading, so values may be written by hand or by an installer with any text editor.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ondapost::platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// Key and value names of the program.
inline constexpr const char kProgramKey[] = "Software\\ORVEL\\Ondapost-PC";
inline constexpr const char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char kReferrerCodeValue[] = "ReferrerCode";  // HKEY_LOCAL_MACHINE
inline constexpr const char kPreviousPathValue[] = "PreviousPath";  // HKEY_LOCAL_MACHINE
inline constexpr const char kLanguageValue[] = "Language";          // HKEY_CURRENT_USER
inline constexpr const char kPersonalValue[] = "Personal";          // HKEY_CURRENT_USER

// Reads a string value into `buffer` (NUL-terminated). False when the key or the value is
// missing, a name is not usable, or the text and its NUL do not fit in `size` bytes; the
// buffer is then left as it was.
bool ReadRegistryString(RegistryRoot root, const char* key, const char* valueName, char* buffer,
                        std::size_t size);

// Creates the key if needed and writes the value atomically (a reader sees the old or the new
// text, never a mix). False when a name is not usable or the file system refuses.
bool WriteRegistryString(RegistryRoot root, const char* key, const char* valueName,
                         const char* text);

// The names of the values held by a key, in byte order of the names; empty when the key is
// missing or not usable. Names that could not have been written as values are passed over.
std::vector<std::string> ListRegistryValues(RegistryRoot root, const char* key);

// The "Language" value of the user (a Windows language identifier in decimal): its number,
// read as the C library's atol does; 0 when it is missing.
long ReadRegistryLanguage();
// Writes the "Language" value, made with "%ld".
bool WriteRegistryLanguage(long languageId);

// The folder holding a root's keys (see above); empty when no home folder can be found.
std::string RegistryRootFolder(RegistryRoot root);

}  // namespace ondapost::platform
