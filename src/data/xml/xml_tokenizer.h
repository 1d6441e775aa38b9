// The tokeniser behind CXMLTree: splits the text into opening tags, closing tags and values.
//
// A file is read one line at a time into a fixed buffer (a longer line arrives in pieces), so
// the whole file is never held in memory; a text from memory is read in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

namespace ondapost::data {

// Read buffer size; a file line arrives in pieces of at most kXmlLinePiece characters.
inline constexpr std::size_t kXmlReadBufferSize = 501;
inline constexpr std::size_t kXmlLinePiece = 499;

enum class XmlTokenKind { None, OpenTag, CloseTag, Value };

struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::None;
    std::string text;  // tag name in upper case, or the raw value
};

class XmlTokenizer {
  public:
    // Reads from a NUL-terminated text that must outlive the tokenising.
    void StartText(const char* text);
    // Reads from an open file, line by line; the caller keeps ownership of the file.
    void StartFile(std::FILE* file);

    // Ends the reading: the text or file may go away after this.
    void Finish();

    // The next token; kind None at the end of the input, and for good after that.
    XmlToken Next();

  private:
    bool Refill();
    XmlToken TagToken(const char* tagStart);
    XmlToken ValueToken(const char* valueStart);

    std::array<char, kXmlReadBufferSize> buffer_{};
    const char* cursor_ = nullptr;
    std::FILE* file_ = nullptr;
    bool fromMemory_ = false;
    bool ended_ = true;
};

// ASCII upper case; other bytes (Windows-1252 accented letters) are kept as they are.
char XmlUpper(char c);

}  // namespace ondapost::data
