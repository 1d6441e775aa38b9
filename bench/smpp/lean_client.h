// A lean windowed SMPP client written straight on a blocking socket with the protocol layer's
// codec: the yardstick the session is measured against. It binds as a transceiver, keeps up
// to `window` submit_sm unanswered, answers every deliver_sm and keeps the ids its receipts
// name. No keepalive, no throttling, no reconnection: only what a group send needs.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/smpp/pdu.h"

namespace smpp_bench {

class LeanClient {
  public:
    LeanClient() = default;
    ~LeanClient();
    LeanClient(const LeanClient&) = delete;
    LeanClient& operator=(const LeanClient&) = delete;

    // Connects to 127.0.0.1:port and binds as a transceiver.
    bool Bind(std::uint16_t port, const std::string& systemId, const std::string& password,
              std::string* error);
    // Sends every message with at most `window` unanswered; `*ids` gets the message id of each
    // answer, in the order of `messages`. False on the first refusal or a lost link.
    bool Submit(const std::vector<ondapost::protocol::smpp::ShortMessage>& messages,
                std::size_t window, std::vector<std::string>* ids, std::string* error);
    // Reads until `count` receipts in all have come, or the bound passes.
    bool AwaitReceipts(std::size_t count, std::chrono::milliseconds bound, std::string* error);
    // The message ids the receipts named, in their order of arrival.
    const std::vector<std::string>& receipted() const { return receipted_; }
    // Sends unbind and waits for its answer, then closes.
    bool Unbind(std::string* error);

  private:
    bool Write(std::uint32_t commandId, std::uint32_t sequence,
               const ondapost::protocol::smpp::Body& body);
    // The next whole PDU, waiting at most `timeoutMs` for it; false on a lost link or timeout.
    bool Read(ondapost::protocol::smpp::Pdu* pdu, int timeoutMs, std::string* error);
    // Answers a request the SMSC sent; false when it was not one.
    bool AnswerRequest(const ondapost::protocol::smpp::Pdu& pdu);

    int fd_ = -1;
    std::uint32_t nextSequence_ = 1;
    std::vector<std::uint8_t> in_;
    std::size_t inStart_ = 0;
    std::vector<std::uint8_t> out_;
    std::vector<std::string> receipted_;
};

}  // namespace smpp_bench
