// Result codes shared by the message buffer, the request helpers and the vostel exports.
#pragma once

namespace ondapost::protocol {

inline constexpr int kResultOk = 1;
inline constexpr int kResultFailed = 2;
inline constexpr int kResultLoginSecondKind = 3;
inline constexpr int kResultBadArgument = 6;
inline constexpr int kResultOutOfMemory = 6000;

}  // namespace ondapost::protocol
