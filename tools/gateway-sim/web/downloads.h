// The runtime files the web site serves under /download/<name>.
//
// The client asks for lower-case names ("masterfile.sms", "network.sms", "12.sms"...) while
// the shipped folder holds "MasterFile.sms", "Network.sms"...: a name is looked up in the
// folder without regard to case. Only regular files named "*.sms" directly in the folder are
// served, so no name reaches outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gateway_sim {

// Files above this size are not served (runtime files are a few kilobytes).
inline constexpr std::uintmax_t kMaxDownloadSize = 16u << 20;

// The download name of a file number, as the client builds it.
std::string DownloadName(int file_number);

class RuntimeFolder {
  public:
    explicit RuntimeFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The file served under this name, or nothing.
    std::optional<std::filesystem::path> Locate(std::string_view name) const;
    // The whole content of the file served under this name, or nothing.
    std::optional<std::string> Read(std::string_view name) const;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

}  // namespace gateway_sim
