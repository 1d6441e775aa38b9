// The modem as a client drives it: Hayes commands and their results, dialling and its
// faults, the ways a call ends, and the modem's record in the registry store.
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "modem_fixture.h"
#include "platform/registry.h"
#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim::testing {
namespace {

struct Step {
    const char* send;
    const char* expect;
};

TEST_F(ModemTest, CommandModeAnswersWithFramedResults) {
    StartModem();
    const Step steps[] = {
        {"AT\r", "AT\r\r\nOK\r\n"},        // echo is on after power-up
        {"at e0\r", "at e0\r\r\nOK\r\n"},  // lower case and spaces; echo off from here
        {"AT\r", "\r\nOK\r\n"},
        {"ATZ\r", "\r\nOK\r\n"},
        {"ATE0\r", "ATE0\r\r\nOK\r\n"},  // ATZ brought the echo back
        {"ATX9\r", "\r\nERROR\r\n"},
        {"ATQ\r", "\r\nOK\r\n"},
        {"AT&FE0S7?\r", "\r\n050\r\n\r\nOK\r\n"},
        {"ATH\r", "\r\nOK\r\n"},
        {"ATO\r", "\r\nNO CARRIER\r\n"},  // no call to go back to
        {"noise\r", ""},                  // a line without "AT" is ignored
        {"ATV0\r", "0\r"},
        {"ATFOO\r", "4\r"},
        {"ATV1Q1\r", ""},
        {"ATQ0\r", "\r\nOK\r\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.send);
        ASSERT_TRUE(client_.Send(step.send));
        EXPECT_EQ(client_.Read(std::string(step.expect).size()), step.expect);
    }
    EXPECT_EQ(client_.ReadPending(), "");
}

TEST_F(ModemTest, DialResultsAndFaults) {
    StartModem();
    ASSERT_TRUE(client_.Send("ATE0\r"));
    ASSERT_EQ(client_.Read(11), "ATE0\r\r\nOK\r\n");
    struct Case {
        std::function<void(PtyModem&)> fault;
        const char* dial;
        const char* expect;
    };
    const Case cases[] = {
        {[](PtyModem& m) { m.Busy(); }, "ATDT3615\r", "\r\nBUSY\r\n"},
        {[](PtyModem& m) { m.NoDialtone(); }, "ATDT3615\r", "\r\nNO DIALTONE\r\n"},
        {[](PtyModem& m) { m.NoCarrier(); }, "ATDT3615\r", "\r\nNO CARRIER\r\n"},
        {[](PtyModem& m) { m.NoAnswer(); }, "ATDT3615\r", "\r\nNO ANSWER\r\n"},
        {[](PtyModem&) {}, "ATDT0,1234\r", "\r\nNO CARRIER\r\n"},  // no service there
        {[](PtyModem&) {}, "ATD\r", "\r\nNO CARRIER\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        c.fault(*modem_);
        ASSERT_TRUE(client_.Send(c.dial));
        EXPECT_EQ(client_.Read(std::string(c.expect).size()), c.expect);
        // Still in command mode, and the fault was spent on that one call.
        ASSERT_TRUE(client_.Send("AT\r"));
        EXPECT_EQ(client_.Read(6), "\r\nOK\r\n");
        EXPECT_EQ(modem_->state(), ModemState::kCommand);
    }

    // A call that is never answered rings until the caller gives up with any character (the
    // LF after the CR of the dial line is not one).
    modem_->NeverAnswer();
    ASSERT_TRUE(client_.Send("ATDP3617\r\n"));
    ASSERT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kDialling; }));
    EXPECT_EQ(client_.ReadPending(), "");
    ASSERT_TRUE(client_.Send("\r"));
    EXPECT_EQ(client_.Read(14), "\r\nNO CARRIER\r\n");

    // Faults spent: pulse dialling with an outside-line prefix reaches the service.
    ASSERT_TRUE(client_.Send("ATDP0,3617\r"));
    EXPECT_EQ(client_.Read(16), "\r\nCONNECT 1200\r\n");
    EXPECT_EQ(modem_->last_dial_string(), "0,3617");
    EXPECT_EQ(modem_->state(), ModemState::kOnline);
}

TEST_F(ModemTest, DtrDropEndsTheCallAndNothingOfItRemains) {
    StartModem();
    ConnectService();
    // A reply left unread when the client hangs up.
    ASSERT_TRUE(client_.Send("INQUIRE\t1A\r"));
    ASSERT_TRUE(WaitUntil([&] { return client_.Available() > 0; }));
    ASSERT_TRUE(client_.SetDtr(false));
    ASSERT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }));
    EXPECT_EQ(modem_->hang_ups(), 1);
    ASSERT_TRUE(client_.SetDtr(true));
    ASSERT_TRUE(client_.Send("AT\r"));
    EXPECT_EQ(client_.Read(6), "\r\nOK\r\n");
    EXPECT_EQ(client_.ReadPending(), "");
}

TEST_F(ModemTest, EscapeThenAthHangsUp) {
    StartModem();
    ConnectService();
    const auto guard = ScaledWait(std::chrono::milliseconds(1000));
    // "+++" inside the data is data.
    EXPECT_EQ(Ask("INQUIRE\t+++A\r"), "ERROR\r");
    std::this_thread::sleep_for(guard * 3);
    ASSERT_TRUE(client_.Send("+++"));
    EXPECT_EQ(client_.Read(6), "\r\nOK\r\n");
    EXPECT_EQ(modem_->state(), ModemState::kOnlineCommand);
    // Back on line and out again, then hang up.
    ASSERT_TRUE(client_.Send("ATO\r"));
    EXPECT_EQ(client_.Read(16), "\r\nCONNECT 1200\r\n");
    EXPECT_EQ(Ask("INQUIRE\t1A\r"), "INQUIREERR/42\r");
    std::this_thread::sleep_for(guard * 3);
    ASSERT_TRUE(client_.Send("+++"));
    EXPECT_EQ(client_.Read(6), "\r\nOK\r\n");
    ASSERT_TRUE(client_.Send("ATH\r"));
    EXPECT_EQ(client_.Read(6), "\r\nOK\r\n");
    EXPECT_EQ(modem_->state(), ModemState::kCommand);
    EXPECT_EQ(modem_->hang_ups(), 1);
}

TEST_F(ModemTest, ClientClosingTheTerminalEndsTheCall) {
    StartModem();
    ConnectService();
    ASSERT_TRUE(client_.Send("IDENT\t130\t1\tETUJFAOJBCL\tKq4mR2x\tdemo\tdemoA\r"));
    client_.Close();
    ASSERT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }));
    // The next caller finds a modem in command mode, with no leftovers of the last call.
    ASSERT_TRUE(client_.Open(modem_->path()));
    ASSERT_TRUE(client_.Send("AT\r"));
    EXPECT_EQ(client_.Read(6), "\r\nOK\r\n");
    EXPECT_EQ(client_.ReadPending(), "");
}

TEST_F(ModemTest, RecordsItselfInTheRegistryStoreWhileRunning) {
    const std::string name = "ORVEL Test Modem " + std::to_string(::getpid());
    options_.name = name;
    options_.register_in_registry = true;
    StartModem();
    char path[256] = {};
    ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\ORVEL\\Modems", name.c_str(),
                                   path, sizeof path));
    EXPECT_EQ(path, modem_->path());
    EXPECT_EQ(std::string(path).rfind("/dev/pts/", 0), 0u);
    client_.Close();
    modem_->Stop();
    EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\ORVEL\\Modems", name.c_str(),
                                    path, sizeof path));
}

}  // namespace
}  // namespace gateway_sim::testing
