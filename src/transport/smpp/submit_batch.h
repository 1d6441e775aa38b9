// The bookkeeping of one batch: which part goes next, which are awaiting their answer, which
// were throttled and go again, and each message's outcome once its parts are settled. No
// sockets here: the session sends what NextPart gives and hands back each answer.
//
// A message's parts go one after the other; a part goes again only when the SMSC throttled it
// (refused it for now), never after it was taken or while its answer may still come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "protocol/smpp/pdu.h"
#include "protocol/smpp/text_plan.h"
#include "transport/smpp/session_types.h"

namespace ondapost::transport::smpp {

struct BatchSetup {
    protocol::smpp::Address source;
    protocol::smpp::LongTextForm form = protocol::smpp::LongTextForm::kUdh;
    std::uint8_t registeredDelivery = 1;
    int maxThrottleRetries = 6;
    // The reference of the next concatenated text; each long text takes one.
    std::uint8_t* nextReference = nullptr;
};

struct PartRef {
    std::size_t message = 0;
    std::size_t part = 0;
};

// The destination of a recipient as submit_sm carries it; false when it is not a number.
bool DestinationOf(const std::string& recipient, protocol::smpp::Address* address);

// data_coding for a text's coding, with message class 0 for a flash message.
std::uint8_t DataCodingOf(const protocol::smpp::TextPlan& plan, bool flash);

class SubmitBatch {
  public:
    // `batch` must outlive the batch.
    SubmitBatch(const std::vector<OutgoingMessage>& batch, const BatchSetup& setup,
                const ResultHandler& onResult);

    // The next part to send and its submit_sm body; false when none may go now. Messages
    // that cannot go are reported kInvalid on the way.
    bool NextPart(PartRef* ref, protocol::smpp::ShortMessage* body);
    // The part went out: its answer is awaited.
    void Sent(const PartRef& ref);

    enum class Answer { kAccepted, kRefused, kThrottled };
    // The SMSC's answer to a part: its command_status, and its message id when taken.
    // kThrottled: the part goes again (after the session's pause).
    Answer OnAnswer(const PartRef& ref, std::uint32_t status, const std::string& messageId);

    // The stop: no part goes any more. Parts throttled and waiting to go again are settled as
    // refused with the SMSC's status; the answers awaited still come in.
    void Stop();
    // Settles every message left: parts awaiting an answer are lost, the rest not sent.
    void Finish(const std::string& why);

    bool AllSettled() const { return settled_ == messages_.size(); }
    std::size_t inFlight() const { return inFlight_; }

  private:
    enum class PartState { kUnsent, kInFlight, kAccepted, kAwaitingRetry, kRefused, kLost };

    struct Message {
        bool prepared = false;
        bool settled = false;
        bool refused = false;
        std::uint32_t refusedStatus = 0;
        std::uint32_t throttleStatus = 0;  // the last throttling answer
        protocol::smpp::Address destination;
        protocol::smpp::SplitText split;
        std::size_t nextPart = 0;  // the first part never sent
        std::vector<PartState> parts;
        std::vector<int> throttles;
        std::vector<std::string> ids;
    };

    bool Prepare(std::size_t index);
    void Refuse(const PartRef& ref, std::uint32_t status);
    protocol::smpp::ShortMessage BodyOf(std::size_t index, std::size_t part) const;
    void SettleIfDone(std::size_t index);
    void Report(std::size_t index, RecipientOutcome outcome, std::string detail);

    const std::vector<OutgoingMessage>& batch_;
    BatchSetup setup_;
    ResultHandler onResult_;
    std::vector<Message> messages_;
    std::deque<PartRef> retries_;
    std::size_t cursor_ = 0;  // the message whose parts go now
    std::size_t settled_ = 0;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
};

}  // namespace ondapost::transport::smpp
