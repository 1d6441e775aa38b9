// Progress notices.
//
// The modem link and the line protocol report their progress by posting a notice to a
// progress window (message 0x8100 with the notice code as first parameter; the dial notice
// also carries the dial string). Below the user interface that window is a sink: the main
// window turns each notice into its status text and percentage.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace ondapost::platform {

// Receives one notice; `text` is empty unless the notice carries one (the dial string).
using ProgressSink = std::function<void(std::uint32_t notice, std::string_view text)>;

}  // namespace ondapost::platform
