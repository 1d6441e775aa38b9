/*
 * Tests ConnectTeletelLink, which dials a list of access points through the modem link. For each
 * point it awaits the prompt, types the code followed by kEnvoi, awaits the banner through a mask,
 * then sends a second code and awaits an acknowledgement before the line protocol can run over the
 * same call. A scripted modem answers each number with a result line and then with pairs of what
 * it expects and what it sends back. The fixture records each progress notice. The saved index
 * chooses the point dialled first and is updated by the call.
 */
#include "transport/modem/connect_teletel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "modem_fixture.h"
#include "platform/pump.h"
#include "transport/line/line_commands.h"

using namespace ondapost::platform;
using namespace ondapost::data;
using namespace ondapost::transport;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Notice = std::pair<std::uint32_t, std::string>;

// Octets as the service and the network send and expect them, written out by hand.
const std::string kEnvoi = "\x13\x41";
// The explicit length keeps all five octets. Only a masked comparison finds this text where the
// plain banner is awaited.
const std::string kBannerSent(
    "\x1b!\x21\x2f"
    "0",
    5);  // middle octets off by their low bits

// snprintf cuts a text that does not fit its fixed-size field and always terminates it.
TeletelAccessPoint Point(const char* number, const char* prompt, const char* code) {
    TeletelAccessPoint point;
    std::snprintf(point.number, sizeof point.number, "%s", number);
    std::snprintf(point.prompt, sizeof point.prompt, "%s", prompt);
    std::snprintf(point.code, sizeof point.code, "%s", code);
    return point;
}

// A network that asks for the code, and the SMS service behind it.
NumberScript Service(const std::string& acknowledgement = "OK\r") {
    // The modem answers CONNECT 1200 and sends the network prompt as soon as the call is up (the
    // "" key). It sends the banner and greeting after the first code, and the given
    // acknowledgement after the second code.
    return {"CONNECT 1200",
            {{"",
              "\x0c"
              "TELETEL 3612 CODE ?"},
             {"ORVELSMS" + kEnvoi, kBannerSent + "Bienvenue sur ORVEL"},
             {"SMS2" + kEnvoi, acknowledgement}}};
}

class ConnectTeletelTest : public ModemFixture {
  protected:
    // Always uses the fixture's link, the registered test modem, the shared index and the busy
    // flag, so tests only vary the points and the prefix.
    int Connect(const std::vector<TeletelAccessPoint>& points, const char* prefix = "") {
        return ConnectTeletelLink(tapi_, points, kTestModemName, prefix, &index_, Progress(),
                                  busy_);
    }

    // Records every notice with a copy of its text, in the order given.
    ProgressSink Progress() {
        return [this](std::uint32_t notice, std::string_view text) {
            notices_.emplace_back(notice, std::string(text));
        };
    }

    int index_ = 0;
    // Starts true. The cancel test clears it from the pump to stop the dialling loop.
    bool busy_ = true;
    std::vector<Notice> notices_;
};

// The code and then the second code each go out with kEnvoi. Four notices with consecutive codes
// follow, and only the first one carries the number dialled.
TEST_F(ConnectTeletelTest, HandshakeSelectsTheServiceThroughTheBannerMask) {
    modem_.Script("3612", Service());

    EXPECT_EQ(Connect({Point("3612", "CODE ?", "ORVELSMS")}), kTeletelLinkConnected);
    EXPECT_TRUE(tapi_.IsCallConnected());
    EXPECT_EQ(index_, 0);
    EXPECT_EQ(modem_.ReceivedInCalls(), "ORVELSMS\x13\x41SMS2\x13\x41");
    EXPECT_THAT(notices_, ElementsAre(Notice{0x40000000, "3612"}, Notice{0x40000001, ""},
                                      Notice{0x40000002, ""}, Notice{0x40000003, ""}));
}

// After connecting, LineIdent runs over the same call. The service expects IDENT carrying master
// file version 7 and empty identifiers, and the videotex first name is read back decoded.
TEST_F(ConnectTeletelTest, LineProtocolRunsOverTheCallOnceConnected) {
    NumberScript service = Service();
    // IDENT with empty identifiers, then 21 fields: credits, two numbers, names in videotex
    // form, e-mail, mobile, prefix, language, two account numbers and ten unused ones.
    service.service.push_back({"IDENT\t130\t7\t\t\t\tA\r",
                               "IDENT en cours\rIDENTOK/250/0/0/Dupont/Ren\x19"
                               "Be/rene@example.fr/"
                               "+33612345678/33/1/7/8//////////\r"});
    modem_.Script("3612", service);
    ASSERT_EQ(Connect({Point("3612", "CODE ?", "ORVELSMS")}), kTeletelLinkConnected);

    IdentReply reply;
    EXPECT_EQ(LineIdent(tapi_, {.masterFileVersion = 7}, &reply), 1);
    EXPECT_EQ(reply.credits, 250);
    EXPECT_STREQ(reply.firstName, "Ren\xe9");
    EXPECT_STREQ(reply.mobileNumber, "+33612345678");
}

// With prefix "0" the dial string becomes "0,3612". It is sent after ATZ and ATE0 and shown in the
// first notice.
TEST_F(ConnectTeletelTest, OutsideLinePrefixIsDialledBeforeACommaAndShown) {
    modem_.Script("0,3612", Service());

    EXPECT_EQ(Connect({Point("3612", "CODE ?", "ORVELSMS")}, "0"), kTeletelLinkConnected);
    EXPECT_THAT(modem_.Commands(), ElementsAre("ATZ", "ATE0", "ATDT0,3612"));
    ASSERT_FALSE(notices_.empty());
    EXPECT_EQ(notices_.front(), (Notice{0x40000000, "0,3612"}));
}

TEST_F(ConnectTeletelTest, ErrorWhileAwaitingTheAcknowledgementFailsAtOnce) {
    // Read on past "ERROR" and the "OK" behind it would be taken for the acknowledgement.
    modem_.Script("3612", Service("ERROR\rOK\r"));

    // Only one number is dialled, the link is freed and the modem is told to drop the call through
    // DTR.
    EXPECT_EQ(Connect({Point("3612", "CODE ?", "ORVELSMS")}), kTeletelLinkUnreachable);
    EXPECT_FALSE(tapi_.IsInUse());
    EXPECT_THAT(modem_.Dialled(), ElementsAre("3612"));
    EXPECT_TRUE(WaitUntil([this] { return modem_.DtrDrops() == 1; }));
}

// With three points, saved values 4, -1 and 3 are out of range and start from point 0. Value 2
// starts from 3613 and stays 2. The kept index is the position of the point that connected.
TEST_F(ConnectTeletelTest, SavedIndexChoosesTheFirstNumberTried) {
    struct Case {
        int saved;
        const char* first_dialled;
        int kept;
    };
    const Case cases[] = {{4, "3611", 0}, {-1, "3611", 0}, {3, "3611", 0}, {2, "3613", 2}};
    for (const char* number : {"3611", "3612", "3613"})
        modem_.Script(number, Service());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        index_ = c.saved;
        // Counting earlier dials lets each case check that exactly one new number was dialled.
        const int before = static_cast<int>(modem_.Dialled().size());
        EXPECT_EQ(Connect({Point("3611", "CODE ?", "ORVELSMS"), Point("3612", "CODE ?", "ORVELSMS"),
                           Point("3613", "CODE ?", "ORVELSMS")}),
                  kTeletelLinkConnected);
        const auto dialled = modem_.Dialled();
        ASSERT_EQ(static_cast<int>(dialled.size()), before + 1);
        EXPECT_EQ(dialled.back(), c.first_dialled);
        EXPECT_EQ(index_, c.kept);
        // Hanging up frees the link so the next case can dial.
        tapi_.HangUp();
    }
}

// Saved index 1 makes 3612 the first number tried, then 3611. Both answer without the banner, so
// neither is retried and each call ends with its own DTR drop.
TEST_F(ConnectTeletelTest, NumbersWithoutTheBannerAreEachTriedOnce) {
    const NumberScript no_banner{"CONNECT 1200",
                                 {{"", "CODE ?"}, {"ORVELSMS" + kEnvoi, "Service ferm\xe9"}}};
    modem_.Script("3611", no_banner);
    modem_.Script("3612", no_banner);
    index_ = 1;

    EXPECT_EQ(Connect({Point("3611", "CODE ?", "ORVELSMS"), Point("3612", "CODE ?", "ORVELSMS")}),
              kTeletelLinkUnreachable);
    EXPECT_THAT(modem_.Dialled(), ElementsAre("3612", "3611"));
    EXPECT_FALSE(tapi_.IsInUse());
    // The index follows the last call that was answered.
    EXPECT_EQ(index_, 0);
    EXPECT_TRUE(WaitUntil([this] { return modem_.DtrDrops() == 2; }));
}

// BUSY on the first point moves on to the second. The index becomes 1 and the first notice still
// names 3611.
TEST_F(ConnectTeletelTest, FailedDialMovesOnToTheNextNumber) {
    modem_.Script("3611", {"BUSY", {}});
    modem_.Script("3612", Service());

    EXPECT_EQ(Connect({Point("3611", "CODE ?", "ORVELSMS"), Point("3612", "CODE ?", "ORVELSMS")}),
              kTeletelLinkConnected);
    EXPECT_THAT(modem_.Dialled(), ElementsAre("3611", "3612"));
    EXPECT_EQ(index_, 1);
    EXPECT_EQ(notices_.front(), (Notice{0x40000000, "3611"}));
}

// The first entry has no prompt, so the code is typed on connecting. The second has no code, so
// only the second code is sent after the banner.
TEST_F(ConnectTeletelTest, EntriesWithoutPromptOrCodeSkipThoseSteps) {
    // Without a prompt the code is typed at once; without a code the banner is awaited at once.
    modem_.Script(
        "3611", {"CONNECT 1200", {{"ORVELSMS" + kEnvoi, kBannerSent}, {"SMS2" + kEnvoi, "OK\r"}}});
    modem_.Script("3612",
                  {"CONNECT 1200", {{"", "CODE ?" + kBannerSent}, {"SMS2" + kEnvoi, "OK\r"}}});

    EXPECT_EQ(Connect({Point("3611", "", "ORVELSMS")}), kTeletelLinkConnected);
    EXPECT_EQ(modem_.ReceivedInCalls(), "ORVELSMS\x13\x41SMS2\x13\x41");
    tapi_.HangUp();

    index_ = 0;
    EXPECT_EQ(Connect({Point("3612", "CODE ?", "")}), kTeletelLinkConnected);
    EXPECT_EQ(modem_.ReceivedInCalls(), "ORVELSMS\x13\x41SMS2\x13\x41SMS2\x13\x41");
}

// The user cancels while the first number rings: the gateway client hangs up and clears busy.
CTapiConnection* cancelled_link = nullptr;
bool* cancelled_busy = nullptr;
ScriptedModem* ringing_modem = nullptr;

// Syncs the modem, then hangs up and clears busy once a number has been dialled. Nulling the link
// makes this happen a single time.
void CancellingPump() {
    SyncingPump();
    if (cancelled_link != nullptr && !ringing_modem->Dialled().empty()) {
        cancelled_link->HangUp();
        *cancelled_busy = false;
        cancelled_link = nullptr;
    }
}

// 3611 never answers. The cancel while it rings ends the loop, so 3612 is never dialled even
// though it would connect.
TEST_F(ConnectTeletelTest, CancelStopsTheDiallingLoop) {
    modem_.Script("3611", {"", {}});
    modem_.Script("3612", Service());
    cancelled_link = &tapi_;
    cancelled_busy = &busy_;
    ringing_modem = &modem_;
    // The previous hook is restored so later tests pump normally.
    const PumpHook previous = SetPumpHook(CancellingPump);
    const int result =
        Connect({Point("3611", "CODE ?", "ORVELSMS"), Point("3612", "CODE ?", "ORVELSMS")});
    SetPumpHook(previous);

    EXPECT_EQ(result, kTeletelLinkUnreachable);
    EXPECT_THAT(modem_.Dialled(), ElementsAre("3611"));
    EXPECT_FALSE(tapi_.IsInUse());
}

// The first VAPREFERENCE is empty, and only the second gives a number, prompt and code, so only
// 3615 is dialled.
TEST_F(ConnectTeletelTest, AccessPointsComeFromTheNetworkFile) {
    modem_.Script("3615", Service());
    const std::filesystem::path file = registry_ / "Network.sms";
    std::ofstream(file) << "<NETWORKFILE>\n<IPADDRESS>gateway.orvel.fr</IPADDRESS>\n"
                           "<VAPREFERENCE>\n</VAPREFERENCE>\n"
                           "<VAPREFERENCE>\n<VAPNUMBER>3615</VAPNUMBER>\n"
                           "<VIDEOTEXPROMPT>CODE ?</VIDEOTEXPROMPT>\n"
                           "<VIDEOTEXCODE>ORVELSMS</VIDEOTEXCODE>\n</VAPREFERENCE>\n"
                           "</NETWORKFILE>\n";

    EXPECT_EQ(
        ConnectTeletelLink(tapi_, file.c_str(), kTestModemName, "", &index_, Progress(), busy_),
        kTeletelLinkConnected);
    EXPECT_THAT(modem_.Dialled(), ElementsAre("3615"));

    tapi_.HangUp();
    // A missing file and an empty point list both give kTeletelLinkUnreachable without dialling.
    EXPECT_EQ(ConnectTeletelLink(tapi_, (registry_ / "missing.sms").c_str(), kTestModemName, "",
                                 &index_, Progress(), busy_),
              kTeletelLinkUnreachable);
    EXPECT_EQ(Connect({}), kTeletelLinkUnreachable);
    EXPECT_THAT(modem_.Dialled(), ElementsAre("3615"));
}

}  // namespace
