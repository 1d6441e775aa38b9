/*
 * Fills a fixed-size command line buffer, writes a finished line to the link, and wraps the
 * videotex conversion of a field. A refused field or an overflow only clears usable_, so callers
 * build the whole line and check Usable once before calling WriteCommand.
 */
#include "transport/line/command_line.h"

#include <charconv>

#include "protocol/result_codes.h"
#include "transport/line/videotex.h"

using namespace ondapost::protocol;

namespace ondapost::transport {

namespace line_detail {

CommandLine::CommandLine(std::string_view command) {
    Append(command);
}

void CommandLine::Text(std::string_view field) {
    Append("\t");
    Glued(field);
}

void CommandLine::Number(long long value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    // 24 octets hold any long long in decimal. A conversion error would give an empty field after
    // the TAB.
    Text(error == std::errc{} ? std::string_view(digits, static_cast<std::size_t>(end - digits))
                              : std::string_view{});
}

void CommandLine::Glued(std::string_view field) {
    // The explicit length 4 keeps NUL in the searched set. The field is still appended; only the
    // line becomes unusable.
    if (field.find_first_of(std::string_view("\t\r\n\0", 4)) != std::string_view::npos)
        usable_ = false;
    Append(field);
}

void CommandLine::Append(std::string_view text) {
    // One octet stays free, as in a NUL-terminated request buffer.
    if (text.size() >= buffer_.size() - length_) {
        usable_ = false;
        return;
    }
    text.copy(buffer_.data() + length_, text.size());
    length_ += text.size();
}

int WriteCommand(TextLink& link, std::string_view line) {
    return link.WriteTexts(line, "A\r") ? kResultOk : kResultLinkLost;
}

std::string_view VideotexField(std::string_view text, char* out, std::size_t size) {
    return {out, ToVideotex(text, out, size)};
}

}  // namespace line_detail

}  // namespace ondapost::transport
