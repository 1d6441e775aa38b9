// INQUIRE: reads the state of one message.
#include "protocol/result_codes.h"
#include "transport/line/command_line.h"
#include "transport/line/line_commands.h"
#include "transport/line/line_dates.h"
#include "transport/line/reply_line.h"

using namespace ondapost::protocol;

namespace ondapost::transport {

namespace {

// INQUIREOK fields: unused, message state, error code, final date, two unused.
constexpr std::size_t kInquireFields = 6;

}  // namespace

// The reply is zeroed before the command goes out, so any failure leaves the state, error code and
// date at their defaults.
int LineInquire(TextLink& link, std::uint32_t messageRef, InquireReply* reply) {
    *reply = InquireReply{};
    line_detail::CommandLine line("INQUIRE");
    line.Number(messageRef);
    if (const int written = line_detail::WriteCommand(link, line.View()); written != kResultOk)
        return written;

    line_detail::Reply answer;
    // Any line other than INQUIREOK ends here with the code that ReplyResult maps it to.
    const line_detail::ReplyKind kind = answer.Read(link, "INQUIREOK", "INQUIREERR");
    if (kind != line_detail::ReplyKind::Success)
        return line_detail::ReplyResult(kind, answer);
    // Only a line with exactly six fields is read; any other shape counts as no answer.
    if (answer.FieldCount() != kInquireFields)
        return kResultNoAnswer;
    // Field 0 is skipped, and an unreadable state or error code reads as 0.
    reply->state = line_detail::Int32OrZero(answer.Field(1));
    reply->errorCode = line_detail::Int32OrZero(answer.Field(2));
    reply->finalDate = LineDateTime(answer.Field(3));
    return kResultOk;
}

}  // namespace ondapost::transport
