/*
 * Cleans short user texts in place and judges them by kind. CleanText drops blanks, stops at a
 * forbidden character and counts "@" and "." for e-mail addresses. The Check functions run it on a
 * copy through CheckCopy and keep the cleaned text only when it passes, and the std::string forms
 * go through bounded char buffers.
 */
#include "data/numbers/text_checks.h"

#include <cstring>

namespace ondapost::data {

namespace {

// '+' is refused in names and e-mail addresses but allowed in numbers, where CleanText then
// accepts it only as the first kept character.
bool IsForbidden(char c, int kind) {
    switch (c) {
        case '&':
        case '"':
        case '{':
        case '}':
        case '[':
        case ']':
        case '|':
        case '^':
        case '\\':
        case '<':
        case '>':
        case '?':
        case '!':
        case '=':
        case '%':
        case '$':
        case '/':
        case '*':
        case '~':
            return true;
        case '+':
            return kind != kCleanNumber;
        default:
            return false;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

using Check = bool (*)(char* text);

// Runs a check on a bounded copy and writes the cleaned copy back only when it passes.
bool CheckCopy(char* text, int kind, std::size_t minLength, bool noLeadingDigit) {
    if (text == nullptr) {
        return false;
    }
    char copy[kMaxCleanLength + 1];
    std::size_t length = strnlen(text, kMaxCleanLength);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    if (!CleanText(copy, kind)) {
        return false;
    }
    std::size_t cleanLength = std::strlen(copy);
    // An empty or one-letter name fails here: CleanText lets an empty name through, since '\0' is
    // no digit.
    if (cleanLength < minLength || (noLeadingDigit && IsDigit(copy[0]))) {
        return false;
    }
    // The cleaned text is never longer than the original, so it fits the caller's buffer.
    std::memcpy(text, copy, cleanLength + 1);
    return true;
}

bool CheckString(std::string& text, Check check) {
    char buffer[kMaxCleanLength + 1];
    // A string beyond kMaxCleanLength characters is cut before the check, and on success it
    // becomes the cleaned, cut text.
    std::size_t length = text.size() < kMaxCleanLength ? text.size() : kMaxCleanLength;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    if (!check(buffer)) {
        return false;
    }
    text = buffer;
    return true;
}

}  // namespace

bool CleanText(char* text, int kind) {
    if (text == nullptr) {
        return false;
    }
    char cleaned[kMaxCleanLength + 1];
    std::size_t kept = 0;
    int atSigns = 0;
    int dots = 0;
    bool plainNumber = true;
    bool valid = true;
    // Only the first kMaxCleanLength characters are read, and the cleaned text is never longer
    // than what was read, so writing it back stays inside the caller's text.
    for (std::size_t i = 0; i < kMaxCleanLength && text[i] != '\0'; ++i) {
        char c = text[i];
        if (IsForbidden(c, kind)) {
            valid = false;
            break;
        }
        bool blank = c == ' ' || c == '\t';
        // Example: the name "  Ana Paz" becomes "Ana Paz", and the number "+33 6 12" becomes
        // "+33612".
        if (blank && (kept == 0 || kind == kCleanNumber)) {
            continue;
        }
        if (c == '@') {
            ++atSigns;
        } else if (c == '.') {
            ++dots;
        }
        // Any character other than a digit, or a "+" after the first kept character, makes the
        // text no plain number: "06-12" and "0+6" fail as numbers.
        if ((c == '+' && kept != 0) || (!IsDigit(c) && c != ' ' && c != '+')) {
            plainNumber = false;
        }
        cleaned[kept++] = c;
    }
    cleaned[kept] = '\0';
    std::memcpy(text, cleaned, kept + 1);
    if (!valid) {
        return false;
    }
    switch (kind) {
        case kCleanName:
            return !IsDigit(cleaned[0]);
        case kCleanEmail:
            return atSigns == 1 && dots >= 1;
        case kCleanNumber:
            return plainNumber && (cleaned[0] == '+' || IsDigit(cleaned[0]));
        default:
            return true;
    }
}

bool CleanText(std::string& text, int kind) {
    char buffer[kMaxCleanLength + 1];
    std::size_t length = text.size() < kMaxCleanLength ? text.size() : kMaxCleanLength;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    bool valid = CleanText(buffer, kind);
    text = buffer;
    return valid;
}

bool CheckUserName(char* text) {
    return CheckCopy(text, kCleanName, 2, true);
}
bool CheckPersonName(char* text) {
    return CheckCopy(text, kCleanName, 2, false);
}
bool CheckEmail(char* text) {
    return CheckCopy(text, kCleanEmail, 5, false);
}

bool CheckUserName(std::string& text) {
    // The cast picks the char* overload of the overloaded name for the Check pointer.
    return CheckString(text, static_cast<Check>(&CheckUserName));
}
bool CheckPersonName(std::string& text) {
    return CheckString(text, static_cast<Check>(&CheckPersonName));
}
bool CheckEmail(std::string& text) {
    return CheckString(text, static_cast<Check>(&CheckEmail));
}

}  // namespace ondapost::data
