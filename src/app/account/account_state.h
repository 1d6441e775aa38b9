// The account state, derived from the configuration and never stored.
#pragma once

#include "data/userdata/app_config.h"

namespace ondapost::app {

enum class AccountState {
    NoAccount,     // no user id: sending is refused (kNoAccount)
    NotActivated,  // a user id without a password: sending is refused (kNotActivated)
    Active,        // user id and password
    Provider,      // an SMPP provider account sends: nothing of the operator's account applies
};

AccountState AccountStateOf(const data::AppConfig& config);

// The menu items that follow the account state.
inline bool CanCreateOrActivate(AccountState state) {
    return state == AccountState::NoAccount || state == AccountState::NotActivated;
}
inline bool CanRecharge(AccountState state) {
    return state == AccountState::Active;
}

}  // namespace ondapost::app
