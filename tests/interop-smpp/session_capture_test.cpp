// What our client sends, read by readers nobody here wrote: the traffic between the client and
// the local gateway's provider side passes a recording relay; tshark's SMPP dissector reads
// the capture (every PDU of both sides the command we meant, none malformed, no expert
// error) and libsmpp34 unpacks every PDU the client sent into the fields our reader finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gateway-sim/smpp/smpp_server.h"
#include "lean_client.h"
#include "protocol/smpp/pdu.h"
#include "protocol/smpp/text_plan.h"
#include "recording_relay.h"
#include "support/libsmpp34_check.h"
#include "support/smpp_capture.h"
#include "support/wait_until.h"

namespace proto = ondapost::protocol::smpp;

namespace {

using interop_smpp::RecordingRelay;
using interop_smpp::RelayedPdu;

// A group send of a few short texts and one long UCS-2 text, its receipts read, then unbind.
std::vector<RelayedPdu> RecordASession() {
    gateway_sim::smpp::SmppServerOptions options;
    options.receipt_delay = std::chrono::milliseconds(0);
    gateway_sim::smpp::SmppServer smsc(options);
    std::string error;
    EXPECT_TRUE(smsc.Start(0, &error)) << error;
    RecordingRelay relay(smsc.port());
    EXPECT_NE(relay.port(), 0);

    std::vector<proto::ShortMessage> messages;
    auto message = [](const std::string& to) {
        proto::ShortMessage sm;
        sm.source = {1, 1, "33698765432"};
        sm.destination = {1, 1, to};
        sm.registeredDelivery = 1;
        return sm;
    };
    for (int i = 0; i < 6; ++i) {
        proto::ShortMessage sm = message("3361200000" + std::to_string(i));
        const std::string text = "Réunion 18h30 €";
        sm.shortMessage.assign(text.begin(), text.end());
        messages.push_back(sm);
    }
    std::u16string longText;
    while (longText.size() < 300)
        longText += u"Привет 😀 你好 ";
    longText.resize(300);
    proto::SplitText split;
    EXPECT_TRUE(proto::SplitIntoParts(longText, proto::LongTextForm::kUdh, 0x31, &split));
    for (const proto::TextPart& part : split.parts) {
        proto::ShortMessage sm = message("33612000099");
        sm.esmClass = part.esmClass;
        sm.dataCoding = split.plan.dataCoding;
        sm.shortMessage = part.octets;
        messages.push_back(sm);
    }

    smpp_bench::LeanClient client;
    std::vector<std::string> ids;
    EXPECT_TRUE(client.Bind(relay.port(), "demo", "demo", &error)) << error;
    EXPECT_TRUE(client.Submit(messages, 4, &ids, &error)) << error;
    EXPECT_TRUE(client.AwaitReceipts(messages.size(), std::chrono::seconds(10), &error)) << error;
    EXPECT_TRUE(client.Unbind(&error)) << error;
    EXPECT_TRUE(WaitUntil([&] { return relay.finished(); }));
    return relay.Pdus();
}

std::set<std::uint32_t> CommandsFrom(const std::vector<RelayedPdu>& pdus, bool fromClient) {
    std::set<std::uint32_t> commands;
    for (const RelayedPdu& pdu : pdus) {
        if (pdu.fromClient == fromClient) {
            commands.insert(static_cast<std::uint32_t>(pdu.octets[4]) << 24 |
                            static_cast<std::uint32_t>(pdu.octets[5]) << 16 |
                            static_cast<std::uint32_t>(pdu.octets[6]) << 8 | pdu.octets[7]);
        }
    }
    return commands;
}

TEST(SessionTraffic, EveryPduBothWaysIsDissectedByTsharkWithoutAFault) {
    if (!smpp_capture::HaveTshark())
        GTEST_SKIP() << "tshark is not installed (Debian package tshark, see "
                        "scripts/packages.txt); the dissector check did not run";
    const std::vector<RelayedPdu> pdus = RecordASession();
    ASSERT_FALSE(HasFailure());
    // What a session of this kind must have shown both readers.
    EXPECT_EQ(CommandsFrom(pdus, true),
              (std::set<std::uint32_t>{proto::kBindTransceiver, proto::kSubmitSm,
                                       proto::kDeliverSmResp, proto::kUnbind}));
    EXPECT_EQ(CommandsFrom(pdus, false),
              (std::set<std::uint32_t>{proto::kBindTransceiverResp, proto::kSubmitSmResp,
                                       proto::kDeliverSm, proto::kUnbindResp}));

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("smpp-session-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string capturePath = (folder / "session.pcap").string();
    std::ostringstream expected;
    {
        smpp_capture::TcpCapture capture(capturePath);
        for (const RelayedPdu& pdu : pdus) {
            capture.Add(pdu.octets, pdu.fromClient);
            proto::Header header;
            ASSERT_EQ(proto::ReadHeader(pdu.octets.data(), pdu.octets.size(), &header),
                      proto::ReadError::kNone);
            char commandId[16];
            std::snprintf(commandId, sizeof commandId, "0x%08x", header.commandId);
            expected << commandId << '\t' << header.sequenceNumber << "\t\n";
        }
        capture.Close();
    }
    EXPECT_EQ(smpp_capture::DissectedCommands(capturePath), expected.str());
    EXPECT_EQ(smpp_capture::MalformedFrames(capturePath), "");
    std::filesystem::remove_all(folder);
}

#ifdef ONDAPOST_HAVE_LIBSMPP34

TEST(SessionTraffic, EveryPduTheClientSentIsUnpackedByLibsmpp34IntoTheSameFields) {
    const std::vector<RelayedPdu> pdus = RecordASession();
    ASSERT_FALSE(HasFailure());
    std::size_t checked = 0;
    for (const RelayedPdu& relayed : pdus) {
        if (!relayed.fromClient)
            continue;
        proto::Pdu pdu;
        ASSERT_EQ(proto::ReadPdu(relayed.octets.data(), relayed.octets.size(), &pdu),
                  proto::ReadError::kNone);
        SCOPED_TRACE(pdu.header.sequenceNumber);
        libsmpp34_check::CheckWithLibsmpp34(relayed.octets, pdu);
        ++checked;
    }
    EXPECT_GT(checked, 10u);
}

#else

TEST(SessionTraffic, EveryPduTheClientSentIsUnpackedByLibsmpp34IntoTheSameFields) {
    GTEST_SKIP() << "libsmpp34 is not installed (Debian package libsmpp34-dev, see "
                    "scripts/packages.txt); the build found no smpp34.h";
}

#endif

}  // namespace
