// String ids of the settings page, the identification flow, the version rules and the runtime
// file update (texts in the string table).
#pragma once

namespace ondapost::app::settings_ids {

inline constexpr int kUnlockMobileQuestion = 144;  // before the mobile number may change
inline constexpr int kAccountChangeFailed = 61275;
inline constexpr int kDisconnecting = 61306;
inline constexpr int kProgramObsolete = 61311;
inline constexpr int kModifyingAccount = 61317;
inline constexpr int kUpdateImpossible = 61335;
inline constexpr int kFileUpdateError = 61340;
inline constexpr int kUpdatingFiles = 61341;
inline constexpr int kNewerProgram = 61343;

}  // namespace ondapost::app::settings_ids
