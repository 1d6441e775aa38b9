// Cleaning and checking of the short texts the user types: identifiers, names, e-mail
// addresses and telephone numbers. Texts are Windows-1252, NUL-terminated; at most
// kMaxCleanLength characters of them are used.
#pragma once

#include <cstddef>
#include <string>

namespace ondapost::data {

inline constexpr std::size_t kMaxCleanLength = 99;

// Kinds of CleanText.
inline constexpr int kCleanName = 0;
inline constexpr int kCleanEmail = 1;
inline constexpr int kCleanNumber = 2;

// Cleans the text in place and checks it for its kind. Blanks before the first kept
// character go (every blank for a number). A forbidden character stops the cleaning: the
// characters kept so far replace the text and the result is false.
bool CleanText(char* text, int kind);
bool CleanText(std::string& text, int kind);

// The checks below clean a copy and write it back only when the text is valid.

// Account identifier: a clean name of at least 2 characters not beginning with a digit.
bool CheckUserName(char* text);
bool CheckUserName(std::string& text);

// Last name or first name: a clean name of at least 2 characters.
bool CheckPersonName(char* text);
bool CheckPersonName(std::string& text);

// E-mail address: one "@", at least one ".", at least 5 characters.
bool CheckEmail(char* text);
bool CheckEmail(std::string& text);

}  // namespace ondapost::data
