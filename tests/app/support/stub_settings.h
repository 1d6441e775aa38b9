// The settings page as the gateway exchanges see it, scripted: whether a modem is there, the
// switches of transport asked of it and how often it showed the credits.
#pragma once

#include <vector>

#include "app/seams.h"

namespace ondapost::app {

class StubSettings : public SettingsTransport {
  public:
    bool ModemAvailable() override { return modem; }
    bool SwitchTransport(int transport) override {
        switched.push_back(transport);
        return true;
    }
    void ShowCredits() override { ++creditShows; }
    bool modem = false;
    std::vector<int> switched;
    int creditShows = 0;
};

}  // namespace ondapost::app
