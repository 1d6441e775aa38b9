// Moving the data of an older installation into the data folder.
#pragma once

namespace ondapost::data {

// Moves the data files of an older installation (named by "PreviousPath") into the data folder.
bool MigratePreviousData();

}  // namespace ondapost::data
