/*
 * Derives the state from the configuration alone, testing an empty user id first and then an empty
 * password; Provider is never returned here.
 */
#include "app/account/account_state.h"

using namespace ondapost::data;

namespace ondapost::app {

AccountState AccountStateOf(const AppConfig& config) {
    if (config.userId[0] == '\0')
        return AccountState::NoAccount;
    if (config.password[0] == '\0')
        return AccountState::NotActivated;
    return AccountState::Active;
}

}  // namespace ondapost::app
