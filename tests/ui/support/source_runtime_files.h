// The runtime files as the source tree ships them, for widget tests that read them only.
#pragma once

#include "app/program.h"

namespace ondapost::ui {

inline app::RuntimeFiles SourceRuntimeFiles() {
    app::RuntimeFiles files;
    files.operators = ONDAPOST_RUNTIME_DIR "/Operators.sms";
    files.network = ONDAPOST_RUNTIME_DIR "/Network.sms";
    files.master = ONDAPOST_RUNTIME_DIR "/MasterFile.sms";
    return files;
}

}  // namespace ondapost::ui
