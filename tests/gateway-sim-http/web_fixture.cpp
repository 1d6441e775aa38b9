/*
 * Implements the web fixture, which runs a local gateway on ephemeral ports under a manual clock
 * and reaches it through two clients. One is an HTTP client that sends queries exactly as written,
 * and the other is a raw TCP bind that logs in a user over the binary protocol. Answers are parsed
 * with the client's own tag-tree reader, one element at a time. The constructor fixes the time
 * zone and time scale before SetUp starts the gateway, and the destructor drops the gateway before
 * undoing the scale.
 */
#include "web_fixture.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "data/xml/xml_tree.h"
#include "platform/waits.h"

using namespace ondapost::platform;
using namespace ondapost::data;

namespace gateway_sim::testing {
namespace {

// Reads exactly `count` octets, waiting at most 5 s for each piece.
bool ReadExact(int fd, size_t count, std::string& out) {
    // out is cleared so that on failure it holds only what arrived in this call.
    out.clear();
    while (out.size() < count) {
        pollfd ready{fd, POLLIN, 0};
        // Waits up to 5000 ms for each piece rather than for the whole count. A timeout or a poll
        // error ends the read with false.
        if (poll(&ready, 1, 5000) != 1)
            return false;
        char buffer[512];
        // Reading no more than what is still missing keeps any later data in the socket.
        const ssize_t got = read(fd, buffer, std::min(sizeof buffer, count - out.size()));
        // A result of 0 means the peer closed the connection, and a negative one is an error; both
        // fail the read.
        if (got <= 0)
            return false;
        out.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

// Reads four octets, most significant first, starting at `at`; the caller must make sure at + 4
// fits in bytes. For example, 00 00 00 2A gives 42.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace

// The body is parsed again on every call. Only a direct child of HTML/BODY counts, and its text is
// returned as the reader stored it.
std::optional<std::string> WebReply::Element(const std::string& name) const {
    CXMLTree tree;
    tree.LoadText(body.c_str());
    const XMLElement* element = tree.Find(("HTML/BODY/" + name).c_str());
    if (element == nullptr)
        return std::nullopt;
    return element->value;
}

TcpLoginReply TcpLogin(uint16_t port, const std::string& user_id, const std::string& password) {
    TcpLoginReply reply;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect is recorded as a test failure and returns the default reply, whose status
    // 0xFFFFFFFF can never equal a real 0.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        ADD_FAILURE() << "no TCP side on port " << port;
        return reply;
    }
    // system_id, password, system_type, interface_version 1, addr_ton, addr_npi,
    // address_range, then the user's identifiers.
    const std::string body = std::string("ETUJFAOJBCL\0Kq4mR2x\0ZIROR130\0\x01\x00\x00\0", 33) +
                             user_id + '\0' + password + '\0';
    // The 16 counts the four 32-bit header fields: length, command, status and sequence.
    const uint32_t length = static_cast<uint32_t>(16 + body.size());
    // Only the low two octets of the length are written, so this handles PDUs up to 65535 octets.
    std::string pdu = {'\0', '\0', static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xFF)};
    pdu += std::string("\0\0\0\x09\0\0\0\0\0\0\0\x01", 12);  // bind_transceiver, status, seq 1
    pdu += body;
    std::string header;
    // MSG_NOSIGNAL makes a closed peer show up as a send error instead of raising SIGPIPE. A
    // partial send counts as a failure.
    if (send(fd, pdu.data(), pdu.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(pdu.size()) &&
        ReadExact(fd, 16, header)) {
        // The header is read in big-endian order, with command_status at offset 8 and the total
        // length at offset 0.
        reply.status = BigEndian32(header, 8);
        const uint32_t reply_length = BigEndian32(header, 0);
        // A length below 16 would make the body size wrap around, and anything over 64 KiB is
        // refused rather than read.
        if (reply_length < 16 || reply_length > 65536 ||
            !ReadExact(fd, reply_length - 16, reply.body)) {
            ADD_FAILURE() << "bad login reply";
        }
    } else {
        ADD_FAILURE() << "no login reply";
    }
    close(fd);
    return reply;
}

WebGatewayTest::WebGatewayTest() : clock_(std::chrono::system_clock::from_time_t(kStart)) {
    // Local-time formatting, such as the final dates in status answers, then gives UTC on any
    // machine.
    setenv("TZ", "UTC0", 1);
    tzset();
    // At a scale of 0.01, a nominal second lasts 10 ms.
    SetTimeScale(0.01);
}

WebGatewayTest::~WebGatewayTest() {
    // The gateway is destroyed first, so its servers stop before the time scale is reset to 0.
    local_.reset();
    SetTimeScale(0);
}

void WebGatewayTest::StartGateway(HttpServerOptions http_options) {
    // Any running gateway is released before the new one is built.
    local_.reset();
    GatewayOptions options;
    // A fixed seed keeps generated values, such as session identifiers and passwords, the same
    // from run to run.
    options.seed = 7;
    local_ = std::make_unique<LocalWebGateway>(options, TcpServerOptions{}, std::move(http_options),
                                               &clock_);
    std::string error;
    // Port 0 for both sides asks for ephemeral ports; the web port is then read back for the HTTP
    // client.
    ASSERT_TRUE(local_->Start(0, 0, &error)) << error;
    ASSERT_NE(local_->web().port(), 0);
}

WebReply WebGatewayTest::Get(const std::string& path_and_query) {
    httplib::Client client("127.0.0.1", local_->web().port());
    // With encoding off, %2B, %26 and raw octets reach the server exactly as the test wrote them.
    client.set_url_encode(false);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    WebReply reply;
    if (auto result = client.Get(path_and_query)) {
        reply.status = result->status;
        reply.body = result->body;
    } else {
        // With no answer, the reply keeps status 0 and an empty body, so every Element call on it
        // finds nothing.
        ADD_FAILURE() << "no answer to " << path_and_query;
    }
    return reply;
}

std::string WebGatewayTest::WebLogin(const std::string& user_id, const std::string& password) {
    const WebReply reply = Script(
        "command=Login&Version=1.0&ProgramId=RORED130&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x"
        "&UserId=" +
        user_id + "&UserPwd=" + password + "&RandomArg=q7Rt2Lm9x");
    // The check is EXPECT rather than ASSERT because the function returns a value. On failure it
    // returns an empty identifier and the caller goes on.
    EXPECT_EQ(reply.Element("SMSRESULT"), "1");
    return reply.Element("SESSIONID").value_or("");
}

void WebGatewayTest::Advance(std::chrono::milliseconds nominal) {
    // The manual clock moves by what ScaledWait makes of the nominal span under the time scale set
    // in the constructor. This is why the status tests speak of seven nominal seconds.
    clock_.Advance(ScaledWait(nominal));
}

}  // namespace gateway_sim::testing
