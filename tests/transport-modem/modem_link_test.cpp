/*
 * Tests CTapiConnection against the scripted modem. Dialling resets the modem with ATZ and ATE0
 * before ATDT, result lines become call events, and reads and writes carry the call's data.
 * Hang-ups drop DTR, and events from another thread or from the line wait until the owner's thread
 * delivers them. Expect's sliding search with an optional mask is covered too, along with
 * ReadLine's line ends and bounds, refused dial strings and modem listing from the registry. The
 * fixture's pump hook lets the modem catch up with the line while the link waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "modem_fixture.h"
#include "platform/pump.h"

using namespace ondapost::platform;
using namespace ondapost::transport;

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using ModemLinkTest = ModemFixture;

// A failed read (length 0 or less) and an empty line both give "", which several tests rely on.
std::string ReadLineFrom(CTapiConnection& tapi) {
    char line[128] = {};
    const int length = tapi.ReadLine(line, sizeof line);
    return std::string(line, static_cast<std::size_t>(length > 0 ? length : 0));
}

TEST_F(ModemLinkTest, DialResetsTheModemAndCarriesTheCallsData) {
    // The service speaks right behind "CONNECT 1200" CR LF: nothing may be lost or added.
    modem_.Script("3612", {"CONNECT 1200", {{"", "Bienvenue\r"}, {"PING\r", "PONG\n"}}});

    ASSERT_TRUE(tapi_.Dial("3612", "", "Modem"));
    EXPECT_TRUE(tapi_.IsCallConnected());
    EXPECT_STREQ(tapi_.DialString(), "3612");
    EXPECT_THAT(events_, ElementsAre(CallEvent::Connected));
    EXPECT_THAT(modem_.Commands(), ElementsAre("ATZ", "ATE0", "ATDT3612"));

    EXPECT_EQ(ReadLineFrom(tapi_), "Bienvenue");
    ASSERT_TRUE(tapi_.WriteTexts("PING", "\r"));
    EXPECT_EQ(ReadLineFrom(tapi_), "PONG");
    // Only what was written during the call reaches the service, and the dial commands are not
    // counted.
    EXPECT_EQ(modem_.ReceivedInCalls(), "PING\r");
}

// NO CARRIER and ERROR both end as Disconnected, and each failed dial leaves the link free.
TEST_F(ModemLinkTest, CallResultsEndTheDialWithTheirEvent) {
    struct Case {
        const char* result;
        CallEvent event;
    };
    const Case cases[] = {
        {"BUSY", CallEvent::Busy},
        {"NO CARRIER", CallEvent::Disconnected},
        {"NO DIALTONE", CallEvent::NoDialTone},
        {"NO ANSWER", CallEvent::NoAnswer},
        {"ERROR", CallEvent::Disconnected},
    };
    modem_.Script("3612", {"CONNECT 1200", {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        modem_.Script("111", {c.result, {}});
        events_.clear();
        EXPECT_FALSE(tapi_.Dial("111", "", kTestModemName));
        // Ended by the modem's answer, not by the set-up bound.
        EXPECT_THAT(events_, ElementsAre(c.event));
        EXPECT_FALSE(tapi_.IsInUse());
        // Ready for another call: the modem takes commands again after the hang-up.
        ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
        tapi_.HangUp();
    }
    // No trace names the 40-second bound, so every failed dial ended on the modem's answer.
    for (const std::string& line : Traces())
        EXPECT_THAT(line, Not(HasSubstr("40 seconds")));
}

// The empty result line means the modem never answers. The dial fails with no call event, and the
// trace names the 40-second bound.
TEST_F(ModemLinkTest, CallNeverAnsweredIsDroppedAtTheSetUpBound) {
    modem_.Script("3612", {"", {}});
    EXPECT_FALSE(tapi_.Dial("3612", "", kTestModemName));
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_THAT(events_, IsEmpty());
    // The modem is told to give the call up.
    EXPECT_TRUE(WaitUntil([this] { return modem_.DtrDrops() == 1; }));
    EXPECT_THAT(Traces(), testing::Contains(HasSubstr("not answered within 40 seconds")));
}

// The pump hook is a plain function: the cancel test steers it through these. The user
// cancels once the number has been dialled.
CTapiConnection* cancelled_link = nullptr;
ScriptedModem* ringing_modem = nullptr;
int pump_runs = 0;
int pump_runs_at_cancel = 0;

// Syncs and counts every run, then hangs up once after the first number has been dialled,
// remembering at which run it did so.
void CancellingPump() {
    SyncingPump();
    ++pump_runs;
    if (cancelled_link != nullptr && !ringing_modem->Dialled().empty()) {
        cancelled_link->HangUp();
        cancelled_link = nullptr;
        pump_runs_at_cancel = pump_runs;
    }
}

TEST_F(ModemLinkTest, HangUpFromThePumpEndsTheDialAtOnce) {
    modem_.Script("3612", {"", {}});
    cancelled_link = &tapi_;
    ringing_modem = &modem_;
    pump_runs = pump_runs_at_cancel = 0;
    const PumpHook previous = SetPumpHook(CancellingPump);
    const bool dialled = tapi_.Dial("3612", "", kTestModemName);
    SetPumpHook(previous);

    EXPECT_FALSE(dialled);
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_GT(pump_runs_at_cancel, 0);
    // No further wait after the hang-up.
    EXPECT_EQ(pump_runs, pump_runs_at_cancel);
    EXPECT_THAT(Traces(), Not(testing::Contains(HasSubstr("40 seconds"))));
}

// After a local hang-up reads give "" and writes fail. A later dial raises DTR again and the
// call's data flows.
TEST_F(ModemLinkTest, HangUpDropsDtrAndTheLinksReadsThenFail) {
    modem_.Script("3612", {"CONNECT 1200", {{"", "Bienvenue\r"}}});
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
    ASSERT_TRUE(WaitUntil([this] { return modem_.InCall(); }));

    tapi_.HangUp();
    EXPECT_TRUE(WaitUntil([this] { return modem_.DtrDrops() == 1 && !modem_.InCall(); }));
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_FALSE(tapi_.IsCallConnected());
    EXPECT_EQ(ReadLineFrom(tapi_), "");
    EXPECT_FALSE(tapi_.WriteTexts("PING", ""));

    // DTR comes back with the next call.
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
    EXPECT_EQ(ReadLineFrom(tapi_), "Bienvenue");
}

// The far end's hang-up is noticed on the next read, which fails, adds LineClosed after Connected
// and frees the link.
TEST_F(ModemLinkTest, FarEndHangingUpFailsTheNextReadAndEndsTheCall) {
    modem_.Script("3612", {"CONNECT 1200", {}});
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
    modem_.HangUpFarEnd();

    EXPECT_EQ(ReadLineFrom(tapi_), "");
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_THAT(events_, ElementsAre(CallEvent::Connected, CallEvent::LineClosed));
}

// The notifier may run off the owner's thread, so the link's state only changes when
// DeliverPendingEvents runs.
TEST_F(ModemLinkTest, LineEndingBetweenOperationsIsNoticedFromTheEventLoop) {
    std::atomic<int> notified{0};
    tapi_.SetPendingEventsNotifier([&notified] { ++notified; });
    modem_.Script("3612", {"CONNECT 1200", {}});
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
    ASSERT_TRUE(tapi_.IsCallConnected());
    events_.clear();
    const int beforeDrop = notified.load();

    // No operation runs: only the notifier can tell the program that the line went.
    modem_.HangUpFarEnd();
    ASSERT_TRUE(WaitUntil([&] { return notified.load() > beforeDrop; }));
    EXPECT_TRUE(tapi_.IsCallConnected()) << "nothing is acted on outside the owner's thread";

    tapi_.DeliverPendingEvents();
    EXPECT_THAT(events_, ElementsAre(CallEvent::LineClosed));
    EXPECT_FALSE(tapi_.IsCallConnected());
    EXPECT_FALSE(tapi_.IsInUse());

    // With nothing pending, a delivery does nothing.
    tapi_.DeliverPendingEvents();
    EXPECT_THAT(events_, ElementsAre(CallEvent::LineClosed));
}

// The event is queued by the other thread. The callback runs on the test thread inside
// DeliverCallEvents, and Disconnected frees the link and drops DTR.
TEST_F(ModemLinkTest, EventPostedFromAnotherThreadIsActedOnByTheOwnersThread) {
    modem_.Script("3612", {"CONNECT 1200", {}});
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
    std::thread::id seen_on;
    tapi_.SetCallEventCallback([&seen_on](CallEvent) { seen_on = std::this_thread::get_id(); });

    std::thread([this] { tapi_.PostCallEvent(CallEvent::Disconnected); }).join();
    EXPECT_TRUE(tapi_.IsCallConnected());  // queued until the owner's thread looks
    tapi_.DeliverCallEvents();

    EXPECT_EQ(seen_on, std::this_thread::get_id());
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_TRUE(WaitUntil([this] { return modem_.DtrDrops() == 1; }));
}

// The mask applies per octet. Under 0xF0 both 0x21 and 0x2F are expected to match the awaited
// space, while the 0xFF octets must match exactly. An ERROR seen first ends a short wait such as
// "OK\r" early, but not the wait for "CODE ?". An 'E' that does not start ERROR must not hide a
// one-character prompt.
TEST_F(ModemLinkTest, ExpectSlidesOverTheStreamAndStopsEarlyOnError) {
    const std::uint8_t banner_mask[] = {0xFF, 0xFF, 0xF0, 0xF0, 0xFF};
    struct Case {
        const char* name;
        std::string sent;  // by the service right after connecting
        std::string awaited;
        bool masked;
        bool found;
    };
    const Case cases[] = {
        {"text inside noise", "\x0c\x1b[2JTELETEL CODE ?", "CODE ?", false, true},
        {"banner through the mask",
         std::string("xx\x1b!\x21\x2f"
                     "0",
                     7),
         std::string("\x1b!  0"), true, true},
        {"mask only on the middle octets", std::string("\x1b\x2f  0", 5), std::string("\x1b!  0"),
         true, false},
        {"ERROR before the awaited OK", "ERROR\rOK\r", "OK\r", false, false},
        {"ERROR is only looked for in short texts", "ERROR\rCODE ?", "CODE ?", false, true},
        {"a one-character prompt after an E", "Entrez:", ":", false, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case dials its own number so its script is fresh.
        const std::string dialled = std::to_string(++number);
        modem_.Script(dialled, {"CONNECT 1200", {{"", c.sent}}});
        ASSERT_TRUE(tapi_.Dial(dialled.c_str(), "", kTestModemName));
        const bool found =
            c.masked ? tapi_.Expect(c.awaited, banner_mask) : tapi_.Expect(c.awaited);
        EXPECT_EQ(found, c.found);
        tapi_.HangUp();
    }
}

TEST_F(ModemLinkTest, ExpectGivesUpOnAStreamThatNeverHoldsTheText) {
    // The third field keeps the modem sending octets, so no per-octet timeout can end the wait.
    modem_.Script("3612", {"CONNECT 1200", {}, true});
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));
    // Each octet comes in time, so only the bound on the whole wait can end it.
    EXPECT_FALSE(tapi_.Expect("CODE ?"));
}

TEST_F(ModemLinkTest, ReadLineStopsAtEachLineEndAndAtTheBufferSize) {
    modem_.Script("3612", {"CONNECT 1200", {{"", "IDENTOK/1\rSECOND\r\nABCDEFGH"}}});
    ASSERT_TRUE(tapi_.Dial("3612", "", kTestModemName));

    EXPECT_EQ(ReadLineFrom(tapi_), "IDENTOK/1");
    EXPECT_EQ(ReadLineFrom(tapi_), "SECOND");
    // The LF of a CR LF pair reads as an empty line.
    EXPECT_EQ(ReadLineFrom(tapi_), "");
    char small[4] = {'?', '?', '?', '?'};
    // A size of 4 leaves room for three octets and the terminator. The rest of the line stays for
    // the next read.
    EXPECT_EQ(tapi_.ReadLine(small, sizeof small), 3);
    EXPECT_STREQ(small, "ABC");
    // The rest of the line, then nothing more comes: the read fails at its (scaled) bound.
    EXPECT_EQ(ReadLineFrom(tapi_), "");
    // A read that times out does not end the call.
    EXPECT_TRUE(tapi_.IsInUse());
}

// A CR, a semicolon, an empty number or an unregistered modem name is refused before any command
// reaches the modem.
TEST_F(ModemLinkTest, DialRefusesWhatIsNotANumberOrNotAModem) {
    EXPECT_FALSE(tapi_.Dial("3612\rATH", "", kTestModemName));
    EXPECT_FALSE(tapi_.Dial("3612;", "", kTestModemName));
    EXPECT_FALSE(tapi_.Dial("", "", kTestModemName));
    EXPECT_FALSE(tapi_.Dial("3612", "", "Autre modem"));
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_THAT(modem_.Commands(), IsEmpty());
}

TEST_F(ModemLinkTest, ListModemsGivesTheRegisteredModemsThatExist) {
    const std::string long_name = "Zz" + std::string(58, 'x');
    ASSERT_TRUE(WriteRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, long_name.c_str(),
                                    modem_.DevicePath().c_str()));
    ASSERT_TRUE(WriteRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, "Gone", "/nonexistent/ttyS9"));
    ASSERT_TRUE(WriteRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, "Plain file",
                                    (registry_ / "HKEY_LOCAL_MACHINE").c_str()));

    char slots[kMaxModemDevices][kModemNameSize];
    // Filling with '#' would expose any slot left unterminated.
    std::memset(slots, '#', sizeof slots);
    const int count = tapi_.ListModems(slots, kMaxModemDevices);
    // Registered modems come first, in name order; detected USB modems may follow.
    ASSERT_GE(count, 2);
    EXPECT_STREQ(slots[0], kTestModemName);
    // A name longer than the slot is cut to kModemNameSize - 1 octets. The missing device path and
    // the plain file are left out.
    EXPECT_EQ(std::string(slots[1]), long_name.substr(0, kModemNameSize - 1));
    for (int i = 2; i < count; ++i)
        EXPECT_THAT(slots[i], testing::StartsWith("tty"));

    char one[1][kModemNameSize] = {};
    // A limit of 1 gives only the first registered name.
    EXPECT_EQ(tapi_.ListModems(one, 1), 1);
    EXPECT_STREQ(one[0], kTestModemName);

    modem_.Script("3612", {"CONNECT 1200", {}});
    ASSERT_TRUE(tapi_.Dial("3612", "", ""));
    // While a call holds the modem, ListModems gives no modem.
    EXPECT_EQ(tapi_.ListModems(slots, kMaxModemDevices), 0);
}

}  // namespace
