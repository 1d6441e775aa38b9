// The configuration holder: the one AppConfig of the program and its file "_Ondapost.sms".
#pragma once

#include <string>

#include "data/userdata/app_config.h"
#include "data/userdata/gateway_address.h"
#include "data/userdata/user_data_path.h"
#include "data/userdata/versioned_file.h"

namespace ondapost::data {

inline constexpr const char kConfigKeyword[] = "ONDAPOSTCONFIG";
inline constexpr FileVersion kConfigVersion{1, 2};

// The defaults of a new configuration: all zero, country code "33", the gateway address.
void ClearAppConfig(AppConfig& config, const NetworkAddress& address);

class ConfigHolder {
  public:
    // `source` gives the gateway address; by default it is read from the network file.
    explicit ConfigHolder(NetworkAddressSource source = {});

    AppConfig& Config() { return config_; }
    const AppConfig& Config() const { return config_; }

    // Reads the configuration (upgrading an older file); false when the file is missing,
    // foreign, truncated or of an unknown version, and the record is then unchanged.
    // `outcome` (when given) says which.
    bool LoadConfig(const std::string& name = kConfigFileName, OpenOutcome* outcome = nullptr);
    // Saves the record crash-safe: the previous file stays intact until the new one is
    // complete on disk. The file is readable by its owner only. A file of that name that
    // this program cannot read is not replaced: it is first kept aside under
    // UnreadableConfigPath, and when that fails nothing is saved.
    bool SaveConfig(const std::string& name = kConfigFileName);
    // Mode 0 clears the record to its defaults; mode 1 only refreshes the gateway address from
    // the network file; other modes do nothing.
    void ResetConfig(int mode);

    // Runs `hook` between writing and renaming in SaveConfig (tests interrupt a save there).
    void SetSaveInterruptForTesting(void (*hook)()) { beforeRename_ = hook; }

  private:
    NetworkAddress CurrentNetworkAddress() const;

    NetworkAddressSource source_;
    AppConfig config_{};
    void (*beforeRename_)() = nullptr;
};

// Where SaveConfig keeps an unreadable file found at `path`: "<path>-unreadable", or
// "<path>-unreadable <n>" (from 2) when that name is taken.
std::string UnreadableConfigPath(const std::string& path);

// The configuration file's format, with the converters from versions 1.0 and 1.1; the
// converted record starts from the defaults that `address` gives.
class ConfigFormat : public VersionedFormat {
  public:
    explicit ConfigFormat(NetworkAddress address) : address_(std::move(address)) {}
    const char* Keyword() const override { return kConfigKeyword; }
    FileVersion Current() const override { return kConfigVersion; }
    bool CanUpgrade(FileVersion version) const override;
    bool Upgrade(FileVersion version, DataFile& from, DataFile& to) const override;

  private:
    NetworkAddress address_;
};

}  // namespace ondapost::data
