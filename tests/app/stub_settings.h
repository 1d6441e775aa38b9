// The settings page as the transport fallback sees it, scripted: whether a modem is there,
// and the switches of transport asked of it.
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
    bool modem = false;
    std::vector<int> switched;
};

}  // namespace ondapost::app
