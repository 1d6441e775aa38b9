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

using namespace ondapost::protocol::smpp;
using ondapost::protocol::smpp::testing::Octets;
using ondapost::protocol::smpp::testing::PduSamples;

namespace {

constexpr std::uint16_t kClientPort = 40000;
constexpr std::uint16_t kSmscPort = 2775;

void Put16(std::vector<std::uint8_t>* out, std::uint16_t value) {
    out->push_back(static_cast<std::uint8_t>(value >> 8));
    out->push_back(static_cast<std::uint8_t>(value));
}
void Put32(std::vector<std::uint8_t>* out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value >> 16));
    Put16(out, static_cast<std::uint16_t>(value));
}
void PutLittle32(std::ofstream* file, std::uint32_t value) {
    const char octets[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                            static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    file->write(octets, 4);
}

// A capture file (pcap, Ethernet) of one TCP connection between the client and the SMSC:
// requests go to the SMSC's port, responses come back, each PDU in a segment of its own.
class TcpCapture {
  public:
    explicit TcpCapture(const std::string& path) : file_(path, std::ios::binary) {
        PutLittle32(&file_, 0xA1B2C3D4);
        const char version[4] = {2, 0, 4, 0};
        file_.write(version, 4);
        PutLittle32(&file_, 0);  // time zone
        PutLittle32(&file_, 0);  // accuracy
        PutLittle32(&file_, 65535);
        PutLittle32(&file_, 1);  // Ethernet
    }

    void Add(const std::vector<std::uint8_t>& pdu) {
        const bool toSmsc = (pdu[4] & 0x80) == 0;
        std::vector<std::uint8_t> frame = {
            0x02, 0,   0, 0, 0, toSmsc ? std::uint8_t{2} : std::uint8_t{1},
            0x02, 0,   0, 0, 0, toSmsc ? std::uint8_t{1} : std::uint8_t{2},
            0x08, 0x00};
        // IPv4
        const std::size_t ipStart = frame.size();
        frame.push_back(0x45);
        frame.push_back(0);
        Put16(&frame, static_cast<std::uint16_t>(20 + 20 + pdu.size()));
        Put16(&frame, ipId_++);
        Put16(&frame, 0x4000);
        frame.push_back(64);
        frame.push_back(6);
        Put16(&frame, 0);
        const std::uint8_t client[4] = {10, 0, 0, 1};
        const std::uint8_t smsc[4] = {10, 0, 0, 2};
        frame.insert(frame.end(), toSmsc ? client : smsc, (toSmsc ? client : smsc) + 4);
        frame.insert(frame.end(), toSmsc ? smsc : client, (toSmsc ? smsc : client) + 4);
        std::uint32_t sum = 0;
        for (std::size_t i = ipStart; i < ipStart + 20; i += 2)
            sum += static_cast<std::uint32_t>((frame[i] << 8) | frame[i + 1]);
        while (sum > 0xFFFF)
            sum = (sum & 0xFFFF) + (sum >> 16);
        frame[ipStart + 10] = static_cast<std::uint8_t>(~sum >> 8);
        frame[ipStart + 11] = static_cast<std::uint8_t>(~sum);
        // TCP, PSH ACK
        Put16(&frame, toSmsc ? kClientPort : kSmscPort);
        Put16(&frame, toSmsc ? kSmscPort : kClientPort);
        std::uint32_t& sent = toSmsc ? clientSequence_ : smscSequence_;
        Put32(&frame, sent);
        Put32(&frame, toSmsc ? smscSequence_ : clientSequence_);
        frame.push_back(0x50);
        frame.push_back(0x18);
        Put16(&frame, 65535);
        Put16(&frame, 0);
        Put16(&frame, 0);
        sent += static_cast<std::uint32_t>(pdu.size());
        frame.insert(frame.end(), pdu.begin(), pdu.end());

        PutLittle32(&file_, ++seconds_);
        PutLittle32(&file_, 0);
        PutLittle32(&file_, static_cast<std::uint32_t>(frame.size()));
        PutLittle32(&file_, static_cast<std::uint32_t>(frame.size()));
        file_.write(reinterpret_cast<const char*>(frame.data()),
                    static_cast<std::streamsize>(frame.size()));
    }

    void Close() { file_.close(); }

  private:
    std::ofstream file_;
    std::uint16_t ipId_ = 1;
    std::uint32_t seconds_ = 1'800'000'000;
    std::uint32_t clientSequence_ = 1000;
    std::uint32_t smscSequence_ = 5000;
};

bool HaveTshark() {
    return std::system("command -v tshark >/dev/null 2>&1") == 0;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, got);
    pclose(pipe);
    return output;
}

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
