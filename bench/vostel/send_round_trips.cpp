// SMS_Send round trips per second on the loopback, beside a raw-socket client that writes the
// same request bytes and reads the same reply from the same canned responder, in the same run.
// Prints both rates and their ratio (vostel / raw); the target is a ratio of at least 0.8.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "vostel.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

constexpr int kRoundTrips = 5000;
constexpr int kRounds = 21;

void PutLong(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// The canned send reply: message id "123" and a cost of 1 credit (0x1601).
Bytes CannedReply() {
    Bytes reply;
    PutLong(reply, 16 + 4 + 8);
    PutLong(reply, 0x80000004);
    PutLong(reply, 0);
    PutLong(reply, 1);
    for (const char c : std::string_view("123", 4))
        reply.push_back(static_cast<unsigned char>(c));
    reply.insert(reply.end(), {0x16, 0x01, 0x00, 0x04});
    PutLong(reply, 1);
    return reply;
}

// The request SMS_Send writes for the record used below (destination and text only).
Bytes SendRequest() {
    Bytes body = {0, 0, 0};              // service_type, source ton and npi
    body.insert(body.end(), {0, 0, 0});  // empty source_addr, dest ton and npi
    for (const char c : std::string_view("+33612345678", 13)) {
        body.push_back(static_cast<unsigned char>(c));
    }
    body.insert(body.end(), {0, 0, 0, 0, 0, 0, 0, 1, 0, 0});
    const char text[] = "Bonjour";
    body.insert(body.end(), {0x04, 0x24, 0x00, 7});
    body.insert(body.end(), text, text + 7);
    body.insert(body.end(), {0x00, 0x05, 0x00, 0x01, 0x02});
    Bytes request;
    PutLong(request, static_cast<std::uint32_t>(16 + body.size()));
    PutLong(request, 4);
    PutLong(request, 0);
    PutLong(request, 1);
    request.insert(request.end(), body.begin(), body.end());
    return request;
}

bool ReadExactly(int fd, unsigned char* into, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        const ssize_t got = recv(fd, into + done, count - done, 0);
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// Answers every request of every connection with the canned reply.
class CannedResponder {
  public:
    CannedResponder() : reply_(CannedReply()) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, 8);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~CannedResponder() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        acceptor_.join();
        for (std::thread& worker : workers_)
            worker.join();
    }
    int port() const { return port_; }

  private:
    void Accept() {
        for (;;) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0)
                return;
            const int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    void Serve(int fd) {
        unsigned char header[16];
        std::vector<unsigned char> body;
        while (ReadExactly(fd, header, 16)) {
            const std::size_t length = (std::size_t{header[0]} << 24) |
                                       (std::size_t{header[1]} << 16) |
                                       (std::size_t{header[2]} << 8) | header[3];
            body.resize(length - 16);
            if (!ReadExactly(fd, body.data(), body.size()))
                break;
            if (send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL) < 0)
                break;
        }
        close(fd);
    }

    Bytes reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

double VostelRate(int port) {
    GatewayConnection* connection = nullptr;
    if (SMS_ConnectGateway(&connection, "127.0.0.1", 0, port) != SMS_RESULT_OK)
        return 0;
    SmsMessageRecord message{};
    std::strcpy(message.destination, "+33612345678");
    std::strcpy(message.text, "Bonjour");
    message.textLength = 7;
    message.deliveryTarget = SMS_TARGET_MOBILE;
    const auto start = Clock::now();
    for (int i = 0; i < kRoundTrips; ++i) {
        if (SMS_Send(connection, &message, "", "") != SMS_RESULT_OK)
            return 0;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    SMS_DisconnectGateway(connection);
    return kRoundTrips / elapsed.count();
}

double RawRate(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 0;
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const Bytes request = SendRequest();
    unsigned char header[16];
    unsigned char body[64];
    const auto start = Clock::now();
    for (int i = 0; i < kRoundTrips; ++i) {
        if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(request.size()) ||
            !ReadExactly(fd, header, 16)) {
            return 0;
        }
        const std::size_t length = (std::size_t{header[2]} << 8) | header[3];
        if (!ReadExactly(fd, body, length - 16))
            return 0;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    close(fd);
    return kRoundTrips / elapsed.count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    CannedResponder responder;
    std::vector<double> raw;
    std::vector<double> vostel;
    std::vector<double> ratios;
    // Short paired rounds, in alternating order, so that both clients see the same machine
    // load; the medians drop the rounds another process disturbed.
    for (int round = 0; round < kRounds; ++round) {
        double rawRate = 0;
        double vostelRate = 0;
        if (round % 2 == 0) {
            rawRate = RawRate(responder.port());
            vostelRate = VostelRate(responder.port());
        } else {
            vostelRate = VostelRate(responder.port());
            rawRate = RawRate(responder.port());
        }
        if (rawRate <= 0 || vostelRate <= 0) {
            std::fprintf(stderr, "send_round_trips: a client failed\n");
            return 1;
        }
        raw.push_back(rawRate);
        vostel.push_back(vostelRate);
        ratios.push_back(vostelRate / rawRate);
    }
    std::printf("%d rounds of %d round trips each (medians)\n", kRounds, kRoundTrips);
    std::printf("raw socket client: %.0f round trips/s\n", Median(raw));
    std::printf("vostel SMS_Send:   %.0f round trips/s\n", Median(vostel));
    std::printf("ratio vostel/raw:  %.2f (target >= 0.80)\n", Median(ratios));
    return 0;
}
