// What our provider session sends, read by readers nobody here wrote: the traffic between the
// session and the local gateway's provider side passes a recording relay; tshark's SMPP dissector
// reads the capture (every PDU of both sides the command we meant, none malformed, no expert error)
// and libsmpp34 unpacks every PDU the client sent into the fields our reader finds.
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
#include "protocol/smpp/pdu.h"
#include "protocol/smpp/text_plan.h"
#include "recording_relay.h"
#include "session_run.h"
#include "support/libsmpp34_check.h"
#include "support/smpp_capture.h"
#include "support/wait_until.h"

namespace proto = ondapost::protocol::smpp;

namespace {

using interop_smpp::RecordingRelay;
using interop_smpp::RelayedPdu;

// A group send of a few short texts and one long UCS-2 text, its receipts read, a pause with
// nothing to send, then unbind.
std::vector<RelayedPdu> RecordASession() {
    gateway_sim::smpp::SmppServerOptions options;
    options.receipt_delay = std::chrono::milliseconds(0);
    gateway_sim::smpp::SmppServer smsc(options);
    std::string error;
    EXPECT_TRUE(smsc.Start(0, &error)) << error;
    RecordingRelay relay(smsc.port());
    EXPECT_NE(relay.port(), 0);

    std::vector<interop_smpp::session::OutgoingMessage> batch;
    for (int i = 0; i < 6; ++i)
        batch.push_back({"+3361200000" + std::to_string(i), u"Réunion à 18h30, 5€", false});
    std::u16string longText;
    while (longText.size() < 300)
        longText += u"Привет 😀 你好 ";
    longText.resize(300);
    batch.push_back({"+33612000099", longText, false});

    // Idle long enough afterwards for an enquire_link (its interval is scaled in tests).
    const interop_smpp::SessionRun run =
        interop_smpp::RunSession(interop_smpp::LocalAccount(relay.port(), "demo", "demo", 4), batch,
                                 std::chrono::milliseconds(1000));
    EXPECT_TRUE(run.opened.ok()) << run.opened.detail;
    EXPECT_TRUE(run.submitted.ok()) << run.submitted.detail;
    EXPECT_EQ(run.receipts.size(), 6u + run.results.back().parts);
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
    EXPECT_EQ(
        CommandsFrom(pdus, true),
        (std::set<std::uint32_t>{proto::kBindTransceiver, proto::kSubmitSm, proto::kDeliverSmResp,
                                 proto::kEnquireLink, proto::kUnbind}));
    EXPECT_EQ(
        CommandsFrom(pdus, false),
        (std::set<std::uint32_t>{proto::kBindTransceiverResp, proto::kSubmitSmResp,
                                 proto::kDeliverSm, proto::kEnquireLinkResp, proto::kUnbindResp}));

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

TEST(SessionTraffic, EveryPduTheSessionSentIsUnpackedByLibsmpp34IntoTheSameFields) {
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

TEST(SessionTraffic, EveryPduTheSessionSentIsUnpackedByLibsmpp34IntoTheSameFields) {
    GTEST_SKIP() << "libsmpp34 is not installed (Debian package libsmpp34-dev, see "
                    "scripts/packages.txt); the build found no smpp34.h";
}

#endif

}  // namespace
