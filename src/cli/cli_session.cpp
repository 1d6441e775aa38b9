#include "cli/cli_session.h"

#include <QCoreApplication>

#include "app/account/account_state.h"
#include "app/account/provider_texts.h"
#include "app/single_instance.h"
#include "app/strings.h"
#include "app/unreadable_file.h"
#include "cli/exit_codes.h"
#include "data/userdata/user_data_path.h"
#include "protocol/result_codes.h"

using namespace ondapost::protocol;

namespace ondapost::cli {

CliSession::CliSession(CliPerson& person) : person_(person) {}

CliSession::~CliSession() {
    if (program_ != nullptr)
        program_->Session().SetUpdateRules(nullptr);
}

int CliSession::Open() {
    platform::InstanceLockResult lock = platform::InstanceLockResult::kFailed;
    if (!app::TakeInstanceLock(lock_, data::UserDataPath(platform::kInstanceLockName), person_,
                               &lock)) {
        return lock == platform::InstanceLockResult::kHeldElsewhere ? kExitLocked : kExitFailed;
    }
    program_ = std::make_unique<app::Program>(person_);
    if (!program_->Create())
        return kExitFailed;
    // Results 38, 3 and 50: the version rules and the runtime file update, as in the program.
    std::error_code noFolder;
    versions_ = std::make_unique<app::VersionCheck>(program_->Exchange(),
                                                    std::filesystem::current_path(noFolder));
    program_->Session().SetUpdateRules(versions_.get());

    data::OpenOutcome outcome;
    program_->Files().LoadConfig(&outcome);
    if (program_->Files().ConfigUnreadable()) {
        // Nothing is written in place of a configuration that is there but cannot be read.
        person_.MessageBox(
            app::UnreadableFileText(app::DataFileKind::Configuration,
                                    data::UserDataPath(data::kConfigFileName), outcome),
            app::BoxIcon::Warning, app::BoxButtons::Ok);
        return kExitFailed;
    }
    // As the program does: a provider file that cannot be read is told, and the operator's
    // account stays the one that sends.
    data::ProviderReadResult provider;
    if (!program_->Files().LoadProvider(&provider)) {
        person_.MessageBox(
            app::ProviderFileFaultText(data::UserDataPath(data::kProviderFileName), provider),
            app::BoxIcon::Warning, app::BoxButtons::Ok);
    }
    return kExitDone;
}

int CliSession::CheckAccount() {
    // Any other kind of account goes on: the flows themselves refuse what it cannot do.
    const app::AccountState state = program_->Files().State();
    if (state != app::AccountState::NoAccount && state != app::AccountState::NotActivated)
        return kExitDone;
    person_.MessageBox(app::Text(state == app::AccountState::NoAccount ? app::ids::kNoAccount
                                                                       : app::ids::kNotActivated),
                       app::BoxIcon::Information, app::BoxButtons::Ok);
    return kExitNoAccount;
}

int ExitCodeOfLogin(int result) {
    switch (result) {
        case kResultNotConnected:
        case kResultUnreachable:
        case kResultNoAnswer:
        case kResultNoHost:
        case kResultLinkLost:
            return kExitUnreachable;
        default:
            return kExitFailed;
    }
}

int ExitCodeOfProvider(app::ProviderContact contact) {
    switch (contact) {
        case app::ProviderContact::NotTried:
            return kExitRefused;
        case app::ProviderContact::Unreachable:
            return kExitUnreachable;
        case app::ProviderContact::Failed:
        case app::ProviderContact::Reached:
            break;
    }
    return kExitFailed;
}

}  // namespace ondapost::cli
