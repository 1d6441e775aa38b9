// Independent readers of SMPP PDUs: a capture file (pcap, Ethernet) of one TCP connection
// between a client and an SMSC, each PDU in a segment of its own, for tshark's SMPP dissector
// to read; and the commands that run tshark on it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace smpp_capture {

inline constexpr std::uint16_t kClientPort = 40000;
inline constexpr std::uint16_t kSmscPort = 2775;

inline void Put16(std::vector<std::uint8_t>* out, std::uint16_t value) {
    out->push_back(static_cast<std::uint8_t>(value >> 8));
    out->push_back(static_cast<std::uint8_t>(value));
}
inline void Put32(std::vector<std::uint8_t>* out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value >> 16));
    Put16(out, static_cast<std::uint16_t>(value));
}
inline void PutLittle32(std::ofstream* file, std::uint32_t value) {
    const char octets[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                            static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    file->write(octets, 4);
}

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

    // Requests go to the SMSC's port, responses come back.
    void Add(const std::vector<std::uint8_t>& pdu) { Add(pdu, (pdu[4] & 0x80) == 0); }

    void Add(const std::vector<std::uint8_t>& pdu, bool toSmsc) {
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

inline bool HaveTshark() {
    return std::system("command -v tshark >/dev/null 2>&1") == 0;
}

inline std::string RunCommand(const std::string& command) {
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

// One line a frame of the capture: the command id and sequence number tshark's dissector
// found (comma-separated when a segment held several), and a mark for a malformed packet.
inline std::string DissectedCommands(const std::string& capturePath) {
    return RunCommand("tshark -n -r '" + capturePath +
                      "' -d tcp.port==" + std::to_string(kSmscPort) +
                      ",smpp -T fields -e smpp.command_id -e smpp.sequence_number "
                      "-e _ws.malformed 2>/dev/null");
}

// The frames tshark finds malformed or flags with an expert error, one summary line each.
inline std::string MalformedFrames(const std::string& capturePath) {
    return RunCommand("tshark -n -r '" + capturePath +
                      "' -d tcp.port==" + std::to_string(kSmscPort) +
                      ",smpp -Y '_ws.malformed || _ws.expert.severity >= \"error\"' "
                      "2>/dev/null");
}

}  // namespace smpp_capture
