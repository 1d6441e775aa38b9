// Where the runtime resource files and advert pictures lie: folders relative to the current
// directory of the process, as the operator's downloads expect.
#pragma once

namespace ondapost::data {

inline constexpr const char kRuntimeResFolder[] = "RuntimeRes/";
inline constexpr const char kRuntimeImgFolder[] = "RuntimeImg/";

inline constexpr const char kNetworkFilePath[] = "RuntimeRes/Network.sms";
inline constexpr const char kOperatorsFilePath[] = "RuntimeRes/Operators.sms";
inline constexpr const char kBannersFilePath[] = "RuntimeRes/Banners.sms";
inline constexpr const char kMasterFilePath[] = "RuntimeRes/MasterFile.sms";

// File numbers under which the gateway serves the downloadable files.
inline constexpr int kNetworkFileNumber = 1;
inline constexpr int kOperatorsFileNumber = 2;
inline constexpr int kBannersFileNumber = 3;

}  // namespace ondapost::data
