// SMS_Send round trips per second on the loopback, beside a lean raw-socket client (one write
// and one read per round trip) that writes the same request bytes and reads the same reply.
// The canned responder runs in another process, so neither client shares its process with
// the other side of the wire. The two clients take turns in short rounds, so machine drift
// lands on both alike; the ratio printed is the median of the rounds' ratios (vostel / raw),
// and the target is at least 0.9.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "vostel.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

constexpr int kRoundTrips = 2000;
constexpr int kRounds = 41;

void PutLong(Bytes& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

std::uint32_t TakeLong(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// The canned send reply: message id "123" and a cost of 1 credit (0x1601). Its sequence
// number is the request's, as every gateway answers.
Bytes CannedReply() {
    Bytes reply;
    PutLong(reply, 16 + 4 + 8);
    PutLong(reply, 0x80000004);
    PutLong(reply, 0);
    PutLong(reply, 0);  // sequence number, copied from each request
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

// One connection of the responder: answers each whole request PDU with the canned reply,
// reading whatever has arrived in one call.
void Serve(int fd) {
    Bytes reply = CannedReply();
    unsigned char in[4096];
    std::size_t held = 0;
    for (;;) {
        const ssize_t got = recv(fd, in + held, sizeof in - held, 0);
        if (got <= 0)
            break;
        held += static_cast<std::size_t>(got);
        std::size_t at = 0;
        while (held - at >= 16) {
            const std::uint32_t length = TakeLong(in + at);
            if (length < 16 || length > sizeof in)
                return;
            if (held - at < length)
                break;
            std::memcpy(reply.data() + 12, in + at + 12, 4);
            if (send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0)
                return;
            at += length;
        }
        std::memmove(in, in + at, held - at);
        held -= at;
    }
    close(fd);
}

// The responder process: accepts connections until killed, one thread each.
[[noreturn]] void Respond(int listener) {
    for (;;) {
        const int fd = accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::thread(Serve, fd).detach();
    }
}

class VostelClient {
  public:
    explicit VostelClient(int port) {
        if (SMS_ConnectGateway(&connection_, "127.0.0.1", 0, port) != SMS_RESULT_OK)
            connection_ = nullptr;
        std::strcpy(message_.destination, "+33612345678");
        std::strcpy(message_.text, "Bonjour");
        message_.textLength = 7;
        message_.deliveryTarget = SMS_TARGET_MOBILE;
    }
    ~VostelClient() {
        if (connection_ != nullptr)
            SMS_DisconnectGateway(connection_);
    }
    bool RoundTrip() {
        return connection_ != nullptr &&
               SMS_Send(connection_, &message_, "", "") == SMS_RESULT_OK &&
               message_.messageReference == 123;
    }

  private:
    GatewayConnection* connection_ = nullptr;
    SmsMessageRecord message_{};
};

// The least a client can do: one write of the request, one read of the reply.
class RawClient {
  public:
    explicit RawClient(int port) : request_(SendRequest()) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~RawClient() {
        if (fd_ >= 0)
            close(fd_);
    }
    bool RoundTrip() {
        if (send(fd_, request_.data(), request_.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request_.size())) {
            return false;
        }
        std::size_t held = 0;
        do {  // the reply comes whole in one read but for a rare split
            const ssize_t got = recv(fd_, reply_ + held, sizeof reply_ - held, 0);
            if (got <= 0)
                return false;
            held += static_cast<std::size_t>(got);
        } while (held < 16 || held < TakeLong(reply_));
        return true;
    }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    Bytes request_;
    unsigned char reply_[256];
};

template <typename Client>
double Rate(Client& client) {
    const auto start = Clock::now();
    for (int i = 0; i < kRoundTrips; ++i) {
        if (!client.RoundTrip())
            return 0;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    return kRoundTrips / elapsed.count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 8) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("send_round_trips: listen");
        return 1;
    }
    const int port = ntohs(address.sin_port);
    const pid_t responder = fork();
    if (responder == 0)
        Respond(listener);
    close(listener);

    int status = 0;
    {
        RawClient raw(port);
        VostelClient vostel(port);
        std::vector<double> rawRates;
        std::vector<double> vostelRates;
        std::vector<double> ratios;
        // Warm both paths up, then short rounds in alternating order.
        Rate(raw);
        Rate(vostel);
        for (int round = 0; round < kRounds && status == 0; ++round) {
            double rawRate = 0;
            double vostelRate = 0;
            if (round % 2 == 0) {
                rawRate = Rate(raw);
                vostelRate = Rate(vostel);
            } else {
                vostelRate = Rate(vostel);
                rawRate = Rate(raw);
            }
            if (rawRate <= 0 || vostelRate <= 0) {
                std::fprintf(stderr, "send_round_trips: a client failed\n");
                status = 1;
                break;
            }
            rawRates.push_back(rawRate);
            vostelRates.push_back(vostelRate);
            ratios.push_back(vostelRate / rawRate);
        }
        if (status == 0) {
            std::printf("%d interleaved rounds of %d round trips each (medians)\n", kRounds,
                        kRoundTrips);
            std::printf("raw socket client: %.0f round trips/s\n", Median(rawRates));
            std::printf("vostel SMS_Send:   %.0f round trips/s\n", Median(vostelRates));
            std::printf("ratio vostel/raw:  %.2f (target >= 0.90)\n", Median(ratios));
        }
    }
    kill(responder, SIGTERM);
    waitpid(responder, nullptr, 0);
    return status;
}
