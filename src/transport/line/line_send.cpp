// SEND: sends one message. The line goes out in pieces of 50 octets, each followed by a
// progress notice, so that the status bar moves during a slow modem write.
#include <string>

#include "protocol/result_codes.h"
#include "transport/line/command_line.h"
#include "transport/line/line_commands.h"
#include "transport/line/line_dates.h"
#include "transport/line/reply_line.h"
#include "transport/line/videotex.h"

using namespace ondapost::protocol;

using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

// A character's videotex form takes at most three octets (SS2 and two characters).
constexpr std::size_t kVideotexGrowth = 3;

const char* TypeLetter(int messageType) {
    switch (messageType) {
        case kLineMessageSms:
            return "S";
        case kLineMessageFax:
            return "F";
        default:
            return nullptr;
    }
}

class Notices {
  public:
    explicit Notices(const ProgressSink& progress) : progress_(progress) {}

    void Post(std::uint32_t notice) const {
        if (progress_)
            progress_(notice, {});
    }
    // The next of the numbered notices.
    void Next() { Post(kSendNoticeBase + ++count_); }

  private:
    const ProgressSink& progress_;
    std::uint32_t count_ = 0;
};

// 1, or 22 when a piece could not be written.
int WriteInPieces(TextLink& link, std::string_view line, Notices& notices) {
    notices.Post(kSendNoticeFirst);
    while (line.size() > kSendPieceLength) {
        if (!link.WriteTexts(line.substr(0, kSendPieceLength), {}))
            return kResultLinkLost;
        line.remove_prefix(kSendPieceLength);
        notices.Next();
    }
    return line_detail::WriteCommand(link, line);
}

}  // namespace

long SendOptionBits(const SendRequest& request) {
    long bits = 0;
    if (request.flash)
        bits |= 1;
    if (request.noticeOnError)
        bits |= 8;
    if (request.noticeOnSuccess)
        bits |= 16;
    if (request.deferred)
        bits |= 32;
    if (request.confidential)
        bits |= 64;
    return bits;
}

int LineSend(TextLink& link, const SendRequest& request, SendReply* reply,
             const ProgressSink& progress) {
    *reply = SendReply{};
    const char* letter = TypeLetter(request.messageType);
    if (letter == nullptr)
        return kResultBadArgument;
    char deferredDate[kLineDateSize] = {};
    if (request.deferred && !FormatLineDate(request.deferredTime, deferredDate))
        return kResultBadArgument;
    // Room for every character in its longest form, so no text is ever cut.
    std::string text(request.text.size() * kVideotexGrowth + 1, '\0');
    text.resize(ToVideotex(request.text, text.data(), text.size()));

    line_detail::CommandLine line("SEND");
    line.Number(request.privateReference);
    line.Text(request.destination);
    line.Text(text);
    line.Text(deferredDate);
    line.Number(SendOptionBits(request));
    line.Text(request.noticeEmail);
    line.Text(letter);
    if (!line.Usable())
        return kResultBadArgument;
    Notices notices(progress);
    if (const int written = WriteInPieces(link, line.View(), notices); written != kResultOk)
        return written;

    line_detail::Reply answer;
    const line_detail::ReplyKind kind =
        answer.Read(link, "SENDOK", "SENDERR", [&notices] { notices.Next(); });
    if (kind == line_detail::ReplyKind::Success) {
        // Both the reference and the state, or the send cannot be followed.
        if (answer.FieldCount() < 2 ||
            !line_detail::ReadInt32(answer.Field(0), &reply->messageRef) ||
            !line_detail::ReadInt32(answer.Field(1), &reply->state)) {
            *reply = SendReply{};
            return kResultFailed;
        }
        return kResultOk;
    }
    if (kind == line_detail::ReplyKind::Failure) {
        // The refusal's number is the error code; the send itself failed.
        if (answer.FieldCount() == 0 || !line_detail::ReadInt32(answer.Field(0), &reply->errorCode))
            reply->errorCode = kResultFailed;
        return kResultFailed;
    }
    return line_detail::ReplyResult(kind, answer);
}

}  // namespace ondapost::transport
