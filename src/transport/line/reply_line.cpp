/*
 * Reads a command's reply line from a TextLink into the Reply's own buffer, classifies it by
 * keyword and cuts its fields into views of that buffer, so the fields stay valid only until the
 * next Read on the same Reply. ReplyResult and ErrorResult turn the outcome into a result code,
 * and ReadInt32 and Int32OrZero parse the numeric fields.
 */
#include "transport/line/reply_line.h"

#include <limits>

#include "protocol/result_codes.h"

using namespace ondapost::protocol;

namespace ondapost::transport {

namespace line_detail {

namespace {

constexpr std::string_view kErrorKeyword = "ERROR";

}  // namespace

ReplyKind Reply::Read(TextLink& link, std::string_view success, std::string_view failure,
                      const std::function<void()>& passedOver) {
    count_ = 0;
    // passed runs from 0 to kMaxPassedOverLines inclusive, so at most 201 lines are read, and
    // passedOver runs for each unmatched one, the last included.
    for (int passed = 0; passed <= kMaxPassedOverLines; ++passed) {
        const int length = link.ReadLine(buffer_.data(), buffer_.size());
        // A line that fills the buffer may have been cut, so it counts as no answer, the same as a
        // missing line.
        if (length <= 0 || static_cast<std::size_t>(length) >= buffer_.size())
            return ReplyKind::None;
        const std::string_view line(buffer_.data(), static_cast<std::size_t>(length));
        if (line.starts_with(success)) {
            Split(line, success.size());
            return ReplyKind::Success;
        }
        if (line.starts_with(failure)) {
            Split(line, failure.size());
            return ReplyKind::Failure;
        }
        if (line.starts_with(kErrorKeyword))
            return ReplyKind::Error;
        if (passedOver)
            passedOver();
    }
    return ReplyKind::None;
}

// One octet after the keyword is skipped as the separator. For example, "SENDOK 123/4" with
// keyword length 6 gives the fields "123" and "4", "SENDOK" alone gives none, and "SENDOK " gives
// one empty field.
void Reply::Split(std::string_view line, std::size_t keywordLength) {
    count_ = 0;
    if (line.size() <= keywordLength)
        return;
    std::string_view rest = line.substr(keywordLength + 1);
    for (;;) {
        const std::size_t slash = rest.find('/');
        if (count_ < kMaxFields)
            fields_[count_] = rest.substr(0, slash);
        // count_ keeps rising past kMaxFields, so FieldCount reports the real number of fields
        // while only the first 24 are stored.
        ++count_;
        if (slash == std::string_view::npos)
            return;
        rest.remove_prefix(slash + 1);
    }
}

std::string_view Reply::Field(std::size_t index) const {
    return index < count_ && index < kMaxFields ? fields_[index] : std::string_view{};
}

int Reply::ErrorResult() const {
    std::int32_t number = 0;
    if (count_ == 0 || !ReadInt32(Field(0), &number))
        return kResultNoAnswer;
    // A refusal carrying 0 or a success code becomes kResultFailed, so the caller never reads it
    // as a success.
    if (number == 0 || number == kResultOk || number == kResultLoginSecondKind)
        return kResultFailed;
    return number;
}

int ReplyResult(ReplyKind kind, const Reply& reply) {
    switch (kind) {
        case ReplyKind::Success:
            return kResultOk;
        case ReplyKind::Failure:
            return reply.ErrorResult();
        case ReplyKind::Error:
            return kResultBadArgument;
        case ReplyKind::None:
            break;
    }
    return kResultNoAnswer;
}

bool ReadInt32(std::string_view text, std::int32_t* value) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const std::size_t firstDigit = at;
    long long magnitude = 0;
    // kLimit is 2147483648, so "-2147483648" is accepted. The check inside the loop also stops the
    // magnitude long before long long could overflow.
    constexpr long long kLimit =
        static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > kLimit)
            return false;
        ++at;
    }
    if (at == firstDigit)
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    // Only the positive side can exceed int32 here, so "+2147483648" is refused.
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    *value = static_cast<std::int32_t>(signedValue);
    return true;
}

std::int32_t Int32OrZero(std::string_view text) {
    std::int32_t value = 0;
    return ReadInt32(text, &value) ? value : 0;
}

}  // namespace line_detail

}  // namespace ondapost::transport
