/*
 * Checks that one InstallProgramHooks call reaches both the program's own copy of the platform
 * hooks and libvostel's copy. Each test installs a pump or a report hook. It drives the program
 * side directly with RunPumpHook or Report, and the library side through SMS_ConnectGateway or
 * SMS_LoginGateway. It then installs an empty set and checks that neither side calls the hook any
 * more. TearDown clears the hooks and closes any gateway connection a test opened.
 */
#include "platform/program_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway-sim/tcp/local_gateway.h"
#include "vostel.h"

using namespace ondapost::platform;

namespace {

using ondapost::platform::InstallProgramHooks;
using ondapost::platform::ProgramHooks;

// A plain function pointer gets no user pointer, so the pump counts its runs in a global. Each
// test resets it before counting.
int pumpRuns = 0;
void CountingPump() {
    ++pumpRuns;
}

struct Reports {
    std::vector<std::string> lines;
};

// Recovers the Reports object from the user pointer given with the hook and stores each message as
// "prefix : text", the form the expectations compare.
void Collect(ReportLevel level, const char* message, void* user) {
    static_cast<Reports*>(user)->lines.push_back(std::string(ReportPrefix(level)) + " : " +
                                                 message);
}

class ProgramHooksTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Clears the hooks before disconnecting, so no hook outlives its test; Collect's user
        // pointer names a local of that test.
        InstallProgramHooks({});
        if (connection_ != nullptr)
            SMS_DisconnectGateway(connection_);
    }
    GatewayConnection* connection_ = nullptr;
};

TEST_F(ProgramHooksTest, OnePumpRunsInTheProgramsWaitsAndTheLibrarys) {
    InstallProgramHooks({.pump = &CountingPump});
    pumpRuns = 0;
    RunPumpHook();
    EXPECT_EQ(pumpRuns, 1) << "the program's own copy";
    // The library pauses (and pumps) after each of its three failed connect attempts.
    EXPECT_EQ(SMS_ConnectGateway(&connection_, "no-such-host.invalid", 0, 5000), 2);
    // At least four: one direct run plus one pump per pause. EXPECT_GE allows for the library
    // pumping more often than that.
    EXPECT_GE(pumpRuns, 4) << "libvostel's copy";

    InstallProgramHooks({});
    pumpRuns = 0;
    RunPumpHook();
    // With empty hooks, neither the direct call nor the library's pauses may touch the counter.
    EXPECT_EQ(SMS_ConnectGateway(&connection_, "no-such-host.invalid", 0, 5000), 2);
    EXPECT_EQ(pumpRuns, 0);
}

TEST_F(ProgramHooksTest, TheLibrarysReportsReachTheProgramsHookWithItsPointer) {
    gateway_sim::LocalGateway gateway;
    ASSERT_TRUE(gateway.Start());
    // The login below needs a live connection, so the test connects to a local gateway first.
    ASSERT_EQ(SMS_ConnectGateway(&connection_, "127.0.0.1", 0, gateway.port()), 1);
    Reports reports;
    InstallProgramHooks({.report = &Collect, .reportUser = &reports});

    Report(ReportLevel::Error, "the program's own");
    int credits = 0;
    // A null user identifier is sent empty after a warning of the library's message buffer.
    SMS_LoginGateway(connection_, "ETUJFAOJBCL", "Kq4mR2x", nullptr, "demo", nullptr, &credits);
    const std::vector<std::string> expected = {
        "[ERROR] : the program's own",
        "[Warning] : smsAddString( ) - Str is NULL, changed to \"\""};
    EXPECT_EQ(reports.lines, expected);

    InstallProgramHooks({});
    SMS_LoginGateway(connection_, "ETUJFAOJBCL", "Kq4mR2x", nullptr, "demo", nullptr, &credits);
    Report(ReportLevel::Warning, "to standard error");
    EXPECT_EQ(reports.lines, expected) << "both copies back on standard error";
}

}  // namespace
