// What every modem link test stands on: a registry of its own holding one modem, the scripted
// modem behind it, and the link with its call events and trace lines recorded.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pump.h"
#include "platform/registry.h"
#include "scripted_modem.h"
#include "support/temporary_folder.h"
#include "transport/modem/modem_devices.h"
#include "transport/modem/tapi_connection.h"

inline constexpr const char kTestModemName[] = "Modem de test";

// While the link waits, the test modem catches up with the line, as a real modem keeps up with
// its line in real time.
inline ScriptedModem* synced_modem = nullptr;

inline void SyncingPump() {
    if (synced_modem != nullptr)
        synced_modem->CatchUp();
}

class ModemFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        registry_ = MakeTemporaryFolder("orvel-modem-test");
        ASSERT_FALSE(registry_.empty());
        ::setenv("ORVEL_REGISTRY_ROOT", registry_.c_str(), 1);
        ASSERT_TRUE(modem_.ok());
        synced_modem = &modem_;
        previous_pump_ = ondapost::platform::SetPumpHook(SyncingPump);
        ASSERT_TRUE(ondapost::platform::WriteRegistryString(
            ondapost::platform::HKEY_LOCAL_MACHINE, ondapost::transport::kModemsKey, kTestModemName,
            modem_.DevicePath().c_str()));
        tapi_.SetCallEventCallback(
            [this](ondapost::transport::CallEvent event) { events_.push_back(event); });
        tapi_.SetTraceSink([this](std::string_view line) {
            const std::lock_guard lock(trace_mutex_);
            traces_.emplace_back(line);
        });
    }

    void TearDown() override {
        tapi_.Shutdown();
        ondapost::platform::SetPumpHook(previous_pump_);
        synced_modem = nullptr;
        if (HasFailure()) {
            for (const std::string& line : Traces())
                std::printf("trace: %s", line.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(registry_, ignored);
    }

    std::vector<std::string> Traces() {
        const std::lock_guard lock(trace_mutex_);
        return traces_;
    }

    ondapost::platform::PumpHook previous_pump_ = nullptr;
    std::filesystem::path registry_;
    ScriptedModem modem_;
    ondapost::transport::CTapiConnection tapi_;
    std::vector<ondapost::transport::CallEvent> events_;
    std::mutex trace_mutex_;
    std::vector<std::string> traces_;
};
