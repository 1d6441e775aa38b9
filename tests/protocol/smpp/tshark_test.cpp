// Every kind of PDU we write, read by tshark's SMPP dissector from a capture of a TCP stream:
// each one dissected as the command we meant, with its sequence number, and none malformed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pdu_samples.h"
#include "protocol/smpp/pdu.h"
#include "protocol/smpp/text_plan.h"
#include "support/smpp_capture.h"

using namespace ondapost::protocol::smpp;
using ondapost::protocol::smpp::testing::Octets;
using ondapost::protocol::smpp::testing::PduSamples;
using smpp_capture::HaveTshark;
using smpp_capture::RunCommand;
using smpp_capture::TcpCapture;

namespace {

std::vector<Pdu> PdusToCapture() {
    std::vector<Pdu> pdus;
    for (const auto& sample : PduSamples())
        pdus.push_back(sample.pdu);
    // The parts of a long UCS-2 text, and a receipt in its text form.
    std::u16string text;
    while (text.size() < 300)
        text += u"Привет 😀 你好 ";
    text.resize(300);
    SplitText split;
    SplitIntoParts(text, LongTextForm::kUdh, 0x44, &split);
    std::uint32_t sequence = 200;
    for (const TextPart& part : split.parts) {
        ShortMessage message;
        message.source = {0x01, 0x01, "33611111111"};
        message.destination = {0x01, 0x01, "33622222222"};
        message.esmClass = part.esmClass;
        message.registeredDelivery = 1;
        message.dataCoding = split.plan.dataCoding;
        message.shortMessage = part.octets;
        pdus.push_back(Pdu{Header{0, kSubmitSm, 0, sequence++}, message});
    }
    ShortMessage receipt;
    receipt.source = {0x01, 0x01, "33622222222"};
    receipt.destination = {0x01, 0x01, "33611111111"};
    receipt.esmClass = 0x04;
    const std::string receiptText =
        "id:5F3A9C01 sub:001 dlvrd:001 submit date:2612132015 done date:2612132016 "
        "stat:DELIVRD err:000 text:Привет";
    receipt.shortMessage.assign(receiptText.begin(), receiptText.end());
    pdus.push_back(Pdu{Header{0, kDeliverSm, 0, sequence++}, receipt});
    return pdus;
}

TEST(SmppTshark, DissectsEveryKindWeWriteWithoutAMalformedPacket) {
    if (!HaveTshark())
        GTEST_SKIP() << "tshark is not installed (Debian package tshark, see "
                        "scripts/packages.txt); the dissector check did not run";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("smpp-tshark-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string capturePath = (folder / "stream.pcap").string();

    const std::vector<Pdu> pdus = PdusToCapture();
    std::ostringstream expected;
    {
        TcpCapture capture(capturePath);
        for (const Pdu& pdu : pdus) {
            std::vector<std::uint8_t> written;
            ASSERT_EQ(WritePdu(pdu, &written), WriteError::kNone);
            capture.Add(written);
            char commandId[16];
            std::snprintf(commandId, sizeof commandId, "0x%08x", pdu.header.commandId);
            expected << commandId << '\t' << pdu.header.sequenceNumber << "\t\n";
        }
        capture.Close();
    }

    // One line a frame: the command id and sequence number the dissector found, and a mark
    // for any malformed packet.
    const std::string dissected =
        RunCommand("tshark -n -r '" + capturePath +
                   "' -d tcp.port==2775,smpp -T fields -e smpp.command_id -e smpp.sequence_number "
                   "-e _ws.malformed 2>/dev/null");
    EXPECT_EQ(dissected, expected.str());
    const std::string malformed = RunCommand(
        "tshark -n -r '" + capturePath + "' -d tcp.port==2775,smpp -Y _ws.malformed 2>/dev/null");
    EXPECT_EQ(malformed, "");

    // The same check on a PDU whose message id lacks its NUL finds it, so the check above
    // can fail.
    const std::string brokenPath = (folder / "broken.pcap").string();
    {
        TcpCapture capture(brokenPath);
        capture.Add(Octets(R"(00000018 80000004 00000000 00000001 "5F3A9C01")"));
        capture.Close();
    }
    EXPECT_NE(RunCommand("tshark -n -r '" + brokenPath +
                         "' -d tcp.port==2775,smpp -Y _ws.malformed 2>/dev/null"),
              "");
    std::filesystem::remove_all(folder);
}

}  // namespace
