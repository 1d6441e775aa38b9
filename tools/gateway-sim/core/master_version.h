// The version of the master file a runtime folder serves: what a login's master file version
// is compared with when the gateway is told to bring clients' runtime files up to date.
#pragma once

#include <cstdint>
#include <filesystem>

namespace gateway_sim {

// The FILEVERSION of the folder's master file ("MasterFile.sms", any case); 0 when the file
// is missing or holds no version.
uint32_t MasterFileVersionOf(const std::filesystem::path& runtime_folder);

}  // namespace gateway_sim
