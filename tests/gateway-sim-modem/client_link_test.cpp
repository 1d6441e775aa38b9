// The program's own Télétel path against the gateway's modem: the modem found in the
// registry store, dialled through the outside line, the handshake, line commands over the
// call, and a hang-up that leaves the modem ready for the next call.
#include <unistd.h>

#include <cstring>
#include <span>
#include <string>

#include "modem_fixture.h"
#include "transport/line/line_commands.h"
#include "transport/modem/connect_teletel.h"
#include "transport/modem/tapi_connection.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace gateway_sim::testing {
namespace {

TEST_F(ModemTest, TheProgramsModemLinkReachesTheService) {
    const std::string name = "ORVEL Link Modem " + std::to_string(::getpid());
    options_.name = name;
    options_.register_in_registry = true;
    options_.line.runtime_folder = SHIPPED_RUNTIME_FOLDER;
    StartModem();
    client_.Close();

    CTapiConnection tapi;
    TeletelAccessPoint points[2] = {};
    std::strcpy(points[0].number, "3699");  // no service there: the next one is tried
    std::strcpy(points[1].number, "3615");
    std::strcpy(points[1].prompt, "Tapez le code");
    std::strcpy(points[1].code, "ORVELSMS");
    int index = 0;
    const bool busy = true;
    ASSERT_EQ(ConnectTeletelLink(tapi, std::span<const TeletelAccessPoint>(points), name.c_str(),
                                 "0", &index, {}, busy),
              kTeletelLinkConnected);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(modem_->last_dial_string(), "0,3615");

    ::IdentReply ident;
    ASSERT_EQ(LineIdent(tapi, {130, 1, kCompanyId, kCompanyPassword, "demo", "demo"}, &ident), 1);
    EXPECT_EQ(ident.credits, 100);
    EXPECT_STREQ(ident.lastName, "Demo");
    EXPECT_STREQ(ident.mobileNumber, "+33612345678");

    const std::string text = "Caf\xE9 " + std::string(120, 'x');  // three pieces on the line
    ::SendRequest send;
    send.privateReference = 9;
    send.destination = "+33611223344";
    send.text = text;
    ::SendReply sent;
    ASSERT_EQ(LineSend(tapi, send, &sent, {}), 1);
    EXPECT_EQ(sent.messageRef, 1001);
    EXPECT_EQ(sent.state, 12);
    ASSERT_TRUE(gateway_.FindMessage(1001).has_value());
    EXPECT_EQ(gateway_.FindMessage(1001)->request.text, text);

    char file[8192];
    size_t length = 0;
    ASSERT_EQ(LineGetFile(tapi, 1, file, sizeof file, &length), 1);
    EXPECT_EQ(std::string(file, length).rfind("<NETWORKFILE><FILEVERSION>", 0), 0u);

    tapi.HangUp();
    ASSERT_TRUE(WaitUntil([&] { return modem_->state() == ModemState::kCommand; }));
    EXPECT_EQ(modem_->hang_ups(), 1);
    // Ready for the next call, on the access numbers, prompts and codes of the shipped
    // network file.
    const std::string network_file = std::string(SHIPPED_RUNTIME_FOLDER) + "/Network.sms";
    index = 0;
    EXPECT_EQ(ConnectTeletelLink(tapi, network_file.c_str(), name.c_str(), "", &index, {}, busy),
              kTeletelLinkConnected);
    EXPECT_EQ(modem_->last_dial_string(), "3615");
    tapi.Shutdown();
}

}  // namespace
}  // namespace gateway_sim::testing
