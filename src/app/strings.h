// The program's string table: every message and label id with its French text, and the
// lookup that gives a text in the current language.
//
// French is built in; the English texts (and the French ones again) come from the language
// module that is loaded (Language_XX.qm). In the modules a string is found under the context
// kStringContext, its French text as source and its id in decimal as disambiguation.
#pragma once

#include <QString>
#include <span>

namespace ondapost::app {

inline constexpr char kStringContext[] = "Strings";

struct StringEntry {
    int id;
    const char* french;  // UTF-8
};

// Every id, in increasing order.
std::span<const StringEntry> StringTable();

// The French text of an id; null for an id not in the table.
const char* FrenchText(int id);

// The text of an id in the current language; the French text when the module lacks it; an
// empty text for an id not in the table.
QString Text(int id);

// The string id of the message a gateway result code shows.
int ResultText(int result);
// That message in the current language.
inline QString ResultMessageText(int result) {
    return Text(ResultText(result));
}

// Ids the program's behaviour names.
namespace ids {
inline constexpr int kAppTitle = 57344;          // "Ondapost-PC", the window title
inline constexpr int kVersionLabel = 61216;      // the about box's version label
inline constexpr int kFirstStartNotice = 61227;  // before the first account creation
inline constexpr int kAccountCreated = 61228;
inline constexpr int kNotActivated = 61231;
inline constexpr int kBadLastName = 61232;
inline constexpr int kBadFirstNames = 61233;
inline constexpr int kBadEmail = 61234;
inline constexpr int kBadUserId = 61235;
inline constexpr int kBadMobile = 61236;
inline constexpr int kNoAccount = 61237;
inline constexpr int kAccountNeeded = 61238;
inline constexpr int kCreationFailed = 61239;
inline constexpr int kLoginFailed = 61240;
inline constexpr int kUnknownCountry = 61254;
inline constexpr int kAccountActivated = 61274;
inline constexpr int kSettingsChanged = 61277;
inline constexpr int kConnecting = 61302;
inline constexpr int kSendFailed = 61303;
inline constexpr int kIdentifying = 61304;
inline constexpr int kQuitDuringExchange = 61309;
inline constexpr int kNoModem = 61315;
inline constexpr int kServiceSelecting = 61318;
inline constexpr int kServiceWaiting = 61319;
inline constexpr int kServiceConnected = 61320;
inline constexpr int kDialling = 61321;
inline constexpr int kInternetFailed = 61324;
inline constexpr int kTeletelFailed = 61325;
inline constexpr int kTryTeletel = 61326;
inline constexpr int kCancelButton = 61327;
inline constexpr int kCancelQuestion = 61328;
inline constexpr int kCancelling = 61329;
inline constexpr int kCheckMobileFirst = 61334;
inline constexpr int kOtherCountry = 61344;
inline constexpr int kFileNotFound = 61359;
inline constexpr int kProposedUserId = 61373;
// Ours: a typed character that Windows-1252 cannot hold.
inline constexpr int kUnsupportedCharacter = 61400;
}  // namespace ids

// The window title: string 57344, at most 30 characters.
QString WindowTitle();
// The about box's text: "<title> <version label> 1.30\n(Sep 13 2004)".
QString AboutText();

}  // namespace ondapost::app
