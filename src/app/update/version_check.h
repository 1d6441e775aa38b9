// The version rules: what the program does with the gateway results that concern versions,
// handed over by AfterResultCheck after every gateway operation.
//
// 38: the program is obsolete: tell the person, open the gateway's web site, end the program.
// 3: logged in, and a newer program exists: tell the person (with the site's address) and go on.
// 50: the runtime files are obsolete: run the runtime file update.
#pragma once

#include <filesystem>
#include <functional>

#include "app/program_parts.h"
#include "app/seams.h"

namespace ondapost::app {

class VersionCheck : public UpdateRules {
  public:
    VersionCheck(ExchangeParts program, std::filesystem::path programFolder);

    // Called after an update brought a new Banners file.
    void SetBannersReloader(std::function<void()> reload) { reloadBanners_ = std::move(reload); }

    bool HandleResult(int result) override;

  private:
    ExchangeParts program_;
    std::filesystem::path folder_;
    std::function<void()> reloadBanners_;
};

}  // namespace ondapost::app
