// Building and writing one command line: the command word, then each field after a TAB,
// the whole bounded by the request buffer. A field that holds a TAB, CR or LF would shift the
// fields or end the line early at the service, so it spoils the line instead.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "transport/line/line_commands.h"

namespace ondapost::transport {

namespace line_detail {

class CommandLine {
  public:
    explicit CommandLine(std::string_view command);

    // Appends a TAB then the field.
    void Text(std::string_view field);
    void Number(long long value);
    // Appends the field without a TAB before it.
    void Glued(std::string_view field);

    // False when a field was refused or the line outgrew the request buffer: such a line must
    // not be sent.
    bool Usable() const { return usable_; }
    std::string_view View() const { return {buffer_.data(), length_}; }

  private:
    void Append(std::string_view text);

    std::array<char, kLineBufferSize> buffer_{};
    std::size_t length_ = 0;
    bool usable_ = true;
};

// Writes a whole command line followed by "A\r": 1, or 22 when the write fails.
int WriteCommand(TextLink& link, std::string_view line);

// The videotex form of `text` written into `out` (at most `size` - 1 octets).
std::string_view VideotexField(std::string_view text, char* out, std::size_t size);

}  // namespace line_detail

}  // namespace ondapost::transport
