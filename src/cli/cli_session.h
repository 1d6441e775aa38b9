// What every command that touches the user's data starts with, as the desktop program does:
// the lock on the data (one program at a time), the country list, the configuration and the
// version rules after each gateway result.
#pragma once

#include <filesystem>
#include <memory>

#include "app/program.h"
#include "app/send/provider_link.h"
#include "app/update/version_check.h"
#include "cli/cli_person.h"
#include "platform/instance_lock.h"

namespace ondapost::cli {

class CliSession {
  public:
    explicit CliSession(CliPerson& person);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Takes the lock, parses the country list and reads the configuration. kExitDone, or the
    // exit code to end with (the person has been told why).
    int Open();
    // kExitDone when the configuration holds an activated account; else says what is missing
    // and returns kExitNoAccount.
    int CheckAccount();

    CliPerson& person() { return person_; }
    app::Program& program() { return *program_; }

  private:
    CliPerson& person_;
    platform::InstanceLock lock_;
    std::unique_ptr<app::Program> program_;
    std::unique_ptr<app::VersionCheck> versions_;
};

// Maps the result of a connect-and-identify that failed to an exit code.
int ExitCodeOfLogin(int result);
// The same for the provider account, when nothing was sent: refused before any contact (2),
// unreachable (4), or reached and refused or lost (1).
int ExitCodeOfProvider(app::ProviderContact contact);

}  // namespace ondapost::cli
