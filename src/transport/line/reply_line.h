// Reading the reply to a command: lines are read until one begins with the command's success
// keyword, its error keyword or "ERROR"; the fields after the keyword (and the one separator
// octet that follows it) are separated by "/".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "transport/line/line_commands.h"

namespace ondapost::transport {

namespace line_detail {

enum class ReplyKind {
    Success,  // the success keyword
    Failure,  // the command's error keyword
    Error,    // "ERROR"
    None,     // no line, an empty line, or no keyword within the bound on passed-over lines
};

// Lines without a keyword passed over before the answer counts as missing: a service that
// only chatters must not hold the caller forever.
inline constexpr int kMaxPassedOverLines = 200;

class Reply {
  public:
    // Reads the reply; `passedOver`, when set, runs for every line passed over.
    ReplyKind Read(TextLink& link, std::string_view success, std::string_view failure,
                   const std::function<void()>& passedOver = {});

    // Fields after the keyword: none when the line ends with the keyword, else one more than
    // the "/" that follow the separator (empty fields count).
    std::size_t FieldCount() const { return count_; }
    std::string_view Field(std::size_t index) const;

    // The result an error line carries: its number; 12 when it cannot be read; 2 when it is a
    // success code, so that a refusal never reads as a success.
    int ErrorResult() const;

  private:
    static constexpr std::size_t kMaxFields = 24;

    void Split(std::string_view line, std::size_t keywordLength);

    std::array<char, kLineBufferSize> buffer_{};
    std::array<std::string_view, kMaxFields> fields_{};
    std::size_t count_ = 0;
};

// The result of a reply: 1 for the success keyword, the error line's result, 6 for "ERROR",
// 12 for no answer.
int ReplyResult(ReplyKind kind, const Reply& reply);

// Reads a decimal number at the start of `text` (spaces and a sign allowed before the
// digits, anything after them ignored); false without digits or outside the int32 range.
bool ReadInt32(std::string_view text, std::int32_t* value);

// The number at the start of `text`, 0 when there is none.
std::int32_t Int32OrZero(std::string_view text);

}  // namespace line_detail

}  // namespace ondapost::transport
