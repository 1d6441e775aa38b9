/*
 * Tracks the sending of one batch of outgoing texts over SMPP without doing any I/O: the session
 * repeatedly asks NextPart for a part and its submit_sm body, calls Sent once it went out, and
 * hands each response to OnAnswer. Each message is prepared lazily when the cursor reaches it, its
 * parts leave in order, and throttled parts wait in a FIFO queue that NextPart serves before any
 * new part. SettleIfDone reports a message once none of its parts is in flight or waiting, and
 * Finish settles whatever is left. Every outcome passes through Report, which marks the message
 * settled and calls the result handler exactly once per message.
 */
#include "transport/smpp/submit_batch.h"

#include <algorithm>

#include "protocol/smpp/command_status.h"
#include "protocol/smpp/commands.h"

namespace ondapost::transport::smpp {

namespace proto = protocol::smpp;

// A leading '+' selects international numbering (TON 1) and is dropped; otherwise TON 0. NPI is
// always 1. For example, "+33612345678" gives TON 1 and "33612345678", while "0612345678" gives
// TON 0 and is kept as it is. An empty string, a bare "+", any non-digit, or kAddressSize digits
// or more returns false and leaves the address untouched.
bool DestinationOf(const std::string& recipient, proto::Address* address) {
    const bool international = !recipient.empty() && recipient.front() == '+';
    const std::string digits = international ? recipient.substr(1) : recipient;
    if (digits.empty() || digits.size() >= proto::kAddressSize)
        return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    address->ton = international ? 1 : 0;
    address->npi = 1;
    address->address = digits;
    return true;
}

std::uint8_t DataCodingOf(const proto::TextPlan& plan, bool flash) {
    // Non-flash messages keep the coding chosen by the text plan; only flash messages are
    // rewritten, to 0x18 for UCS-2 and 0x10 for anything else.
    if (!flash)
        return plan.dataCoding;
    // Bits 7-4 0001: a message class is given (bits 1-0, here 0: shown, not stored); bits 3-2
    // the alphabet, 00 GSM or 10 UCS-2.
    return plan.encoding == proto::TextEncoding::kUcs2 ? 0x18 : 0x10;
}

SubmitBatch::SubmitBatch(const std::vector<OutgoingMessage>& batch, const BatchSetup& setup,
                         const ResultHandler& onResult)
    : batch_(batch), setup_(setup), onResult_(onResult), messages_(batch.size()) {}

bool SubmitBatch::Prepare(std::size_t index) {
    Message& message = messages_[index];
    // Marked prepared before the checks so that NextPart never prepares a message twice, even one
    // that fails and is reported kInvalid here.
    message.prepared = true;
    const OutgoingMessage& outgoing = batch_[index];
    if (!DestinationOf(outgoing.recipient, &message.destination)) {
        Report(index, RecipientOutcome::kInvalid, "the recipient is not a number");
        return false;
    }
    // The concatenation reference is read from the shared counter but only consumed further down,
    // so a single-part text leaves the counter unchanged.
    std::uint8_t reference = 0;
    if (setup_.nextReference != nullptr)
        reference = *setup_.nextReference;
    if (!proto::SplitIntoParts(outgoing.text, setup_.form, reference, &message.split)) {
        Report(index, RecipientOutcome::kInvalid, "the text is longer than 255 parts");
        return false;
    }
    // Only a multi-part UDH text takes a reference. The counter is a uint8_t and wraps from 255 to
    // 0.
    if (message.split.parts.size() > 1 && setup_.nextReference != nullptr &&
        setup_.form == proto::LongTextForm::kUdh) {
        ++*setup_.nextReference;
    }
    const std::size_t parts = message.split.parts.size();
    // These three vectors are indexed by part number and sized to the split, so every later lookup
    // by PartRef stays within bounds.
    message.parts.assign(parts, PartState::kUnsent);
    message.throttles.assign(parts, 0);
    message.ids.assign(parts, std::string());
    return true;
}

proto::ShortMessage SubmitBatch::BodyOf(std::size_t index, std::size_t part) const {
    const Message& message = messages_[index];
    const proto::TextPart& text = message.split.parts[part];
    proto::ShortMessage body;
    body.source = setup_.source;
    body.destination = message.destination;
    body.esmClass = text.esmClass;
    body.registeredDelivery = setup_.registeredDelivery;
    body.dataCoding = DataCodingOf(message.split.plan, batch_[index].flash);
    // A part marked for message_payload carries its octets in that optional parameter and leaves
    // short_message empty; otherwise the octets go in short_message.
    if (text.inMessagePayload)
        body.params.messagePayload = text.octets;
    else
        body.shortMessage = text.octets;
    return body;
}

void SubmitBatch::Refuse(const PartRef& ref, std::uint32_t status) {
    Message& message = messages_[ref.message];
    message.parts[ref.part] = PartState::kRefused;
    // Only the first refusal's status is kept; later refused parts change their own state but not
    // the message's reported status.
    if (!message.refused) {
        message.refused = true;
        message.refusedStatus = status;
    }
}

void SubmitBatch::Stop() {
    stopping_ = true;
    // Parts that are in flight are not touched here: their answers still reach OnAnswer, which
    // refuses any further throttling because stopping_ is set.
    while (!retries_.empty()) {
        const PartRef ref = retries_.front();
        retries_.pop_front();
        Refuse(ref, messages_[ref.message].throttleStatus);
        SettleIfDone(ref.message);
    }
}

bool SubmitBatch::NextPart(PartRef* ref, proto::ShortMessage* body) {
    if (stopping_)
        return false;
    // Throttled parts go before any new part. A part whose message has meanwhile been refused is
    // refused as well and settles its message instead of being sent.
    while (!retries_.empty()) {
        *ref = retries_.front();
        retries_.pop_front();
        Message& message = messages_[ref->message];
        if (message.refused) {  // another part was refused meanwhile: this one stays here
            Refuse(*ref, message.refusedStatus);
            SettleIfDone(ref->message);
            continue;
        }
        *body = BodyOf(ref->message, ref->part);
        return true;
    }
    // The cursor stays on one message until all its parts have been handed out, so parts go in
    // order; it moves on without waiting for answers and never moves back.
    while (cursor_ < messages_.size()) {
        Message& message = messages_[cursor_];
        if (!message.prepared) {
            // A message that fails preparation has already been reported kInvalid; the cursor
            // skips it.
            if (!Prepare(cursor_)) {
                ++cursor_;
                continue;
            }
        }
        if (message.settled || message.refused || message.nextPart >= message.parts.size()) {
            ++cursor_;
            continue;
        }
        *ref = {cursor_, message.nextPart++};
        *body = BodyOf(ref->message, ref->part);
        return true;
    }
    return false;
}

void SubmitBatch::Sent(const PartRef& ref) {
    // Must follow each part that NextPart returned and actually went out; OnAnswer decrements the
    // counter this increments.
    messages_[ref.message].parts[ref.part] = PartState::kInFlight;
    ++inFlight_;
}

SubmitBatch::Answer SubmitBatch::OnAnswer(const PartRef& ref, std::uint32_t status,
                                          const std::string& messageId) {
    Message& message = messages_[ref.message];
    --inFlight_;
    Answer answer = Answer::kAccepted;
    if (status == proto::kStatusOk) {
        message.parts[ref.part] = PartState::kAccepted;
        message.ids[ref.part] = messageId;
    } else if (proto::IsThrottlingStatus(status) && !stopping_ && !message.refused &&
               message.throttles[ref.part] < setup_.maxThrottleRetries) {
        ++message.throttles[ref.part];
        // The last throttling status is kept so that Stop or Finish can report it if the part
        // never goes again.
        message.throttleStatus = status;
        message.parts[ref.part] = PartState::kAwaitingRetry;
        retries_.push_back(ref);
        answer = Answer::kThrottled;
    } else {
        Refuse(ref, status);
        answer = Answer::kRefused;
    }
    SettleIfDone(ref.message);
    return answer;
}

void SubmitBatch::SettleIfDone(std::size_t index) {
    Message& message = messages_[index];
    if (message.settled)
        return;
    // A message whose parts are still in flight or waiting for a retry is not settled yet.
    for (PartState state : message.parts) {
        if (state == PartState::kInFlight || state == PartState::kAwaitingRetry)
            return;
    }
    // Refused wins over accepted parts. A message that still has unsent parts and no refusal stays
    // unsettled here; the cursor sends those parts later, or Finish settles it.
    if (message.refused) {
        Report(index, RecipientOutcome::kRefused, "refused by the provider");
        return;
    }
    if (std::all_of(message.parts.begin(), message.parts.end(),
                    [](PartState state) { return state == PartState::kAccepted; })) {
        Report(index, RecipientOutcome::kAccepted, std::string());
    }
}

void SubmitBatch::Finish(const std::string& why) {
    // Queued retries are dropped; their parts stay kAwaitingRetry, which counts as throttled
    // below.
    retries_.clear();
    for (std::size_t index = 0; index < messages_.size(); ++index) {
        Message& message = messages_[index];
        if (message.settled)
            continue;
        bool anySent = false;
        bool anyLost = false;
        bool throttled = false;
        for (PartState& state : message.parts) {
            // A part whose answer never came is counted as lost and removed from the in-flight
            // count.
            if (state == PartState::kInFlight) {
                state = PartState::kLost;
                --inFlight_;
            }
            anyLost |= state == PartState::kLost;
            throttled |= state == PartState::kAwaitingRetry;
            anySent |= state != PartState::kUnsent;
        }
        // Any lost part, or parts that went without any throttle or refusal, makes the message
        // lost. For example, with three parts accepted, in flight and unsent, part 1 becomes lost
        // and the message is reported kLost with lostParts [1].
        if (anyLost || (anySent && !throttled && !message.refused)) {
            Report(index, RecipientOutcome::kLost, why);
        } else if (message.refused || throttled) {
            // A message that was only throttled takes the last throttling status as its refusal
            // status, so that Report can give a command_status.
            if (!message.refused) {
                message.refused = true;
                message.refusedStatus = message.throttleStatus;
            }
            Report(index, RecipientOutcome::kRefused,
                   "refused by the provider, not tried again: " + why);
        } else {
            // No part of this message ever went out.
            Report(index, RecipientOutcome::kNotSent, why);
        }
    }
}

void SubmitBatch::Report(std::size_t index, RecipientOutcome outcome, std::string detail) {
    Message& message = messages_[index];
    // Settling here prevents SettleIfDone and Finish from reporting the same message twice, and
    // settled_ feeds AllSettled.
    message.settled = true;
    ++settled_;
    RecipientResult result;
    result.index = index;
    result.outcome = outcome;
    result.parts = message.parts.size();
    result.messageIds = message.ids;
    // commandStatus is filled only for refusals; for other outcomes it keeps its default.
    if (outcome == RecipientOutcome::kRefused)
        result.commandStatus = message.refusedStatus;
    for (std::size_t part = 0; part < message.parts.size(); ++part) {
        if (message.parts[part] == PartState::kLost)
            result.lostParts.push_back(part);
    }
    result.detail = std::move(detail);
    if (onResult_)
        onResult_(result);
}

}  // namespace ondapost::transport::smpp
