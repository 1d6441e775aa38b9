/*
 * Implements the lean client on one blocking socket. Write encodes each PDU into `out_` and sends
 * it all, and Read cuts whole PDUs out of the `in_` buffer, polling and receiving more when too
 * few bytes are held. Bind, Submit, AwaitReceipts and Unbind each loop on Read until their own
 * answer comes, passing every other PDU to AnswerRequest, which answers deliver_sm and
 * enquire_link and keeps receipt ids in `receipted_`. `nextSequence_` is shared by every call, so
 * sequence numbers stay unique for the link. Bind must come first, since it opens `fd_`.
 */
#include "lean_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "protocol/smpp/receipt.h"

namespace proto = ondapost::protocol::smpp;

namespace smpp_bench {

namespace {
// The longest wait for the next PDU while an answer is still due.
constexpr int kReplyWaitMs = 10000;
}

LeanClient::~LeanClient() {
    if (fd_ >= 0)
        close(fd_);
}

bool LeanClient::Write(std::uint32_t commandId, std::uint32_t sequence, const proto::Body& body) {
    if (proto::WritePdu(proto::Pdu{{0, commandId, 0, sequence}, body}, &out_) !=
        proto::WriteError::kNone) {
        return false;
    }
    std::size_t done = 0;
    while (done < out_.size()) {
        // MSG_NOSIGNAL turns a peer that has gone into an error return instead of a SIGPIPE; a
        // partial send loops on from `done`.
        const ssize_t written = send(fd_, out_.data() + done, out_.size() - done, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        // A zero-byte send counts as a lost link, so the loop cannot spin forever.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool LeanClient::Read(proto::Pdu* pdu, int timeoutMs, std::string* error) {
    for (;;) {
        // Bytes before `inStart_` are already consumed; they are not erased after each PDU, only
        // before the next receive.
        const std::size_t held = in_.size() - inStart_;
        if (held >= proto::kHeaderSize) {
            proto::Header header;
            if (proto::ReadHeader(in_.data() + inStart_, held, &header) !=
                proto::ReadError::kNone) {
                *error = "a PDU header the client cannot frame";
                return false;
            }
            // The PDU is consumed even when ReadPdu fails, so the link is not stuck on it.
            if (held >= header.commandLength) {
                const proto::ReadError read =
                    proto::ReadPdu(in_.data() + inStart_, header.commandLength, pdu);
                inStart_ += header.commandLength;
                if (read != proto::ReadError::kNone) {
                    *error =
                        std::string("a PDU the client cannot read: ") + proto::ReadErrorText(read);
                    return false;
                }
                return true;
            }
        }
        // Compacting here keeps the buffer from growing with bytes already read.
        if (inStart_ > 0) {
            in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(inStart_));
            inStart_ = 0;
        }
        pollfd ready{fd_, POLLIN, 0};
        const int polled = poll(&ready, 1, timeoutMs);
        if (polled < 0 && errno == EINTR)
            continue;
        // poll gives 0 on timeout; both it and an error end the read.
        if (polled <= 0) {
            *error = "no answer from the SMSC";
            return false;
        }
        const std::size_t had = in_.size();
        // The buffer grows by 64 KiB for the receive, then shrinks back to what came; a receive of
        // 0 bytes means the peer closed.
        in_.resize(had + 65536);
        const ssize_t got = recv(fd_, in_.data() + had, 65536, 0);
        in_.resize(had + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got <= 0) {
            *error = "the SMSC closed the link";
            return false;
        }
    }
}

bool LeanClient::AnswerRequest(const proto::Pdu& pdu) {
    const std::uint32_t command = pdu.header.commandId;
    if (command == proto::kDeliverSm) {
        proto::Receipt receipt;
        if (proto::ReadReceipt(std::get<proto::ShortMessage>(pdu.body), &receipt) ==
            proto::ReceiptError::kNone) {
            // Only deliver_sm that parse as receipts add an id, but every deliver_sm gets its
            // answer.
            receipted_.push_back(receipt.messageId);
        }
        return Write(proto::kDeliverSmResp, pdu.header.sequenceNumber, proto::MessageIdResp{});
    }
    if (command == proto::kEnquireLink)
        return Write(proto::kEnquireLinkResp, pdu.header.sequenceNumber, std::monostate{});
    // Callers ignore this result, so an unknown request is dropped without an answer.
    return false;
}

bool LeanClient::Bind(std::uint16_t port, const std::string& systemId, const std::string& password,
                      std::string* error) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // `errno` here comes from whichever of socket or connect failed.
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        *error = std::string("connect: ") + std::strerror(errno);
        return false;
    }
    const int on = 1;
    // TCP_NODELAY sends each small PDU at once instead of holding it for coalescing.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    proto::Bind bind;
    bind.systemId = systemId;
    bind.password = password;
    const std::uint32_t sequence = nextSequence_++;
    if (!Write(proto::kBindTransceiver, sequence, bind)) {
        *error = "the bind could not be written";
        return false;
    }
    proto::Pdu answer;
    while (Read(&answer, kReplyWaitMs, error)) {
        if (answer.header.commandId == proto::kBindTransceiverResp &&
            answer.header.sequenceNumber == sequence) {
            // A refusal still ends the wait; the result is false with its status in `*error`.
            if (answer.header.commandStatus != 0)
                *error = "bind refused, status " + std::to_string(answer.header.commandStatus);
            return answer.header.commandStatus == 0;
        }
        AnswerRequest(answer);
    }
    return false;
}

bool LeanClient::Submit(const std::vector<proto::ShortMessage>& messages, std::size_t window,
                        std::vector<std::string>* ids, std::string* error) {
    // Each slot is filled by position, so ids follow `messages` whatever order the answers come
    // in.
    ids->assign(messages.size(), std::string());
    std::unordered_map<std::uint32_t, std::size_t> outstanding;  // sequence -> message
    std::size_t next = 0;
    std::size_t answered = 0;
    while (answered < messages.size()) {
        // Refills the window before each read: with a window of 10, ten submit_sm go out first,
        // then each answer frees one slot and the next pass writes one more message.
        while (outstanding.size() < window && next < messages.size()) {
            const std::uint32_t sequence = nextSequence_++;
            if (!Write(proto::kSubmitSm, sequence, messages[next])) {
                *error = "a submit_sm could not be written";
                return false;
            }
            outstanding.emplace(sequence, next++);
        }
        proto::Pdu pdu;
        if (!Read(&pdu, kReplyWaitMs, error))
            return false;
        if (pdu.header.commandId != proto::kSubmitSmResp) {
            AnswerRequest(pdu);
            continue;
        }
        const auto found = outstanding.find(pdu.header.sequenceNumber);
        // An answer to a sequence not outstanding here is dropped without counting.
        if (found == outstanding.end())
            continue;
        if (pdu.header.commandStatus != 0) {
            *error = "submit_sm refused, status " + std::to_string(pdu.header.commandStatus);
            return false;
        }
        (*ids)[found->second] = std::get<proto::MessageIdResp>(pdu.body).messageId;
        outstanding.erase(found);
        ++answered;
    }
    return true;
}

bool LeanClient::AwaitReceipts(std::size_t count, std::chrono::milliseconds bound,
                               std::string* error) {
    const auto end = std::chrono::steady_clock::now() + bound;
    // `receipted_` keeps ids from earlier calls too, so `count` is the total wanted, not a count
    // of new ones.
    while (receipted_.size() < count) {
        // The time left is worked out again on each pass, so the bound holds over the whole wait
        // and not per PDU.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            *error = "the receipts did not all come";
            return false;
        }
        proto::Pdu pdu;
        if (!Read(&pdu, static_cast<int>(left.count()), error))
            return false;
        AnswerRequest(pdu);
    }
    return true;
}

bool LeanClient::Unbind(std::string* error) {
    const std::uint32_t sequence = nextSequence_++;
    if (!Write(proto::kUnbind, sequence, std::monostate{})) {
        *error = "the unbind could not be written";
        return false;
    }
    proto::Pdu pdu;
    while (Read(&pdu, kReplyWaitMs, error)) {
        if (pdu.header.commandId == proto::kUnbindResp && pdu.header.sequenceNumber == sequence) {
            close(fd_);
            // Resetting `fd_` keeps the destructor from closing the socket a second time.
            fd_ = -1;
            return true;
        }
        AnswerRequest(pdu);
    }
    return false;
}

}  // namespace smpp_bench
