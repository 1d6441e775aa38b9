/*
 * Splits text into tag and value tokens for CXMLTree. It reads either a NUL-terminated string in
 * place, or a file one piece at a time through a fixed buffer. Next skips blanks and refills from
 * the file whenever the cursor reaches a NUL. It then hands text starting with '<' to TagToken and
 * anything else to ValueToken, and each moves cursor_ past what it used. Once ended_ is set, every
 * call returns a None token until the next Start.
 */
#include "data/xml/xml_tokenizer.h"

#include <cstring>
#include <new>

#include "platform/report.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A line end does not end a name, so a name followed directly by a newline runs on to the '>'.
bool EndsName(char c) {
    return c == '>' || c == ' ' || c == '\t' || c == '\0';
}

}  // namespace

// For example, 'q' becomes 'Q'.
char XmlUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void XmlTokenizer::StartText(const char* text) {
    file_ = nullptr;
    fromMemory_ = true;
    cursor_ = text;
    ended_ = false;
}

void XmlTokenizer::StartFile(std::FILE* file) {
    file_ = file;
    fromMemory_ = false;
    // Nothing of an earlier load may take part in this parse.
    buffer_.fill('\0');
    cursor_ = buffer_.data();
    ended_ = false;
}

void XmlTokenizer::Finish() {
    file_ = nullptr;
    fromMemory_ = false;
    cursor_ = nullptr;
    ended_ = true;
}

bool XmlTokenizer::Refill() {
    if (fromMemory_ || file_ == nullptr) {
        return false;
    }
    // A count of 500 reads at most 499 characters plus the NUL into the 501-byte buffer. A longer
    // line takes several calls, and a tag split across two pieces ends the input in TagToken.
    if (std::fgets(buffer_.data(), static_cast<int>(kXmlLinePiece + 1), file_) == nullptr) {
        buffer_[0] = '\0';
        return false;
    }
    // Files are read as text: a CR LF line end arrives as LF.
    std::size_t length = std::strlen(buffer_.data());
    // For example, "abc\r\n" (length 5) becomes "abc\n".
    if (length >= 2 && buffer_[length - 2] == '\r' && buffer_[length - 1] == '\n') {
        buffer_[length - 2] = '\n';
        buffer_[length - 1] = '\0';
    }
    cursor_ = buffer_.data();
    return true;
}

XmlToken XmlTokenizer::Next() {
    if (ended_) {
        return {};
    }
    // This is reached only when StartText was given a null text.
    if (cursor_ == nullptr) {
        Report(ReportLevel::Error, "CXMLTree : can not allocate read buffer");
        ended_ = true;
        return {};
    }
    // A value keeps the blanks that precede it, so remember where this token began.
    const char* tokenStart = cursor_;
    for (;;) {
        while (IsBlank(*cursor_)) {
            ++cursor_;
        }
        if (*cursor_ != '\0') {
            break;
        }
        if (!Refill()) {
            ended_ = true;
            return {};
        }
        // Blanks at the start of a newly read piece are kept as part of a value.
        tokenStart = cursor_;
    }
    if (*cursor_ == '<') {
        return TagToken(cursor_);
    }
    return ValueToken(tokenStart);
}

XmlToken XmlTokenizer::TagToken(const char* tagStart) {
    XmlToken token;
    const char* nameStart = tagStart + 1;
    token.kind = XmlTokenKind::OpenTag;
    if (*nameStart == '/') {
        token.kind = XmlTokenKind::CloseTag;
        ++nameStart;
    }
    const char* nameEnd = nameStart;
    while (!EndsName(*nameEnd)) {
        ++nameEnd;
    }
    // Attributes are skipped up to the closing '>'.
    const char* close = nameEnd;
    while (*close != '>' && *close != '\0') {
        ++close;
    }
    if (*close != '>') {
        // The tag is cut by the end of the text (or of a line piece): the input ends here.
        ended_ = true;
        return {};
    }
    try {
        // Only the name is kept; any attributes are dropped.
        token.text.assign(nameStart, nameEnd);
    } catch (const std::bad_alloc&) {
        Report(ReportLevel::Error, "CXMLTree : can not allocate XML tag");
        ended_ = true;
        return {};
    }
    for (char& c : token.text) {
        c = XmlUpper(c);
    }
    cursor_ = close + 1;
    return token;
}

XmlToken XmlTokenizer::ValueToken(const char* valueStart) {
    const char* end = valueStart;
    while (*end != '<' && *end != '\0') {
        ++end;
    }
    // The cursor stays on the '<' or NUL for the next call. A value cut by the end of a piece
    // comes back as two Value tokens. Only trailing blanks are trimmed: "  hi  <" gives "  hi".
    cursor_ = end;
    while (end > valueStart && IsBlank(end[-1])) {
        --end;
    }
    XmlToken token;
    token.kind = XmlTokenKind::Value;
    try {
        token.text.assign(valueStart, end);
    } catch (const std::bad_alloc&) {
        Report(ReportLevel::Error, "CXMLTree : can not allocate value tag");
        ended_ = true;
        return {};
    }
    return token;
}

}  // namespace ondapost::data
