// The program's string table: every message and label id, named once below (namespace ids),
// its French text (string_table.cpp), and the lookup that gives a text in the current language.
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

// Every id of the table, by name: code names a text only through these.
namespace ids {

// The main window, the connection to the gateway and what every feature shares.
inline constexpr int kAppTitle = 57344;      // "Ondapost-PC", the window title
inline constexpr int kVersionLabel = 61216;  // the about box's version label
inline constexpr int kSendPageTitle = 61218;
inline constexpr int kJournalPageTitle = 61219;
inline constexpr int kDirectoryPageTitle = 61220;
inline constexpr int kSettingsPageTitle = 61221;
inline constexpr int kFirstStartNotice = 61227;  // before the first account creation
inline constexpr int kLoginFailed = 61240;
inline constexpr int kConnecting = 61302;
inline constexpr int kIdentifying = 61304;
inline constexpr int kDisconnecting = 61306;
inline constexpr int kQuitDuringExchange = 61309;
inline constexpr int kServiceSelecting = 61318;
inline constexpr int kServiceWaiting = 61319;
inline constexpr int kServiceConnected = 61320;
inline constexpr int kDialling = 61321;
inline constexpr int kOutOfMemory = 61322;
inline constexpr int kInternetFailed = 61324;
inline constexpr int kTeletelFailed = 61325;
inline constexpr int kTryTeletel = 61326;
inline constexpr int kCancelButton = 61327;  // the status bar's cancel button
inline constexpr int kCancelQuestion = 61328;
inline constexpr int kCancelling = 61329;
inline constexpr int kGroupsTitle = 61333;  // the groups page and its list
inline constexpr int kOtherCountry = 61344;
inline constexpr int kFileNotFound = 61359;
inline constexpr int kOleInitFailed = 61367;
// Ours: a typed character that Windows-1252 cannot hold.
inline constexpr int kUnsupportedCharacter = 61400;

// Account creation, activation and the checks of its fields.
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
inline constexpr int kUnknownCountry = 61254;
inline constexpr int kAccountActivated = 61274;
inline constexpr int kNoModem = 61315;
inline constexpr int kCheckMobileFirst = 61334;
inline constexpr int kProposedUserId = 61373;

// The send pages and the send run.
inline constexpr int kSentToGateway = 61217;
inline constexpr int kFailureReportStart = 61251;
inline constexpr int kEmptyMessage = 61252;
inline constexpr int kBadRecipient = 61266;
inline constexpr int kGroupSendDone = 61267;
inline constexpr int kSendFailed = 61303;
inline constexpr int kSending = 61305;
inline constexpr int kSendHadErrors = 61307;
inline constexpr int kSendSucceeded = 61308;
inline constexpr int kConfidentialText = 61310;
inline constexpr int kCreditShortage = 61316;
inline constexpr int kCreditsNeeded = 61330;
inline constexpr int kCreditsOnAccount = 61331;
inline constexpr int kSendOverTeletel = 61363;
inline constexpr int kSeeJournal = 61371;

// The send journal and the message states.
inline constexpr int kDestinationHeader = 61223;
inline constexpr int kDateTimeHeader = 61224;
inline constexpr int kCostHeader = 61225;
inline constexpr int kSmsSentHeader = 61226;
inline constexpr int kJournalUnreadable = 61253;
inline constexpr int kStateDelivered = 61268;
inline constexpr int kStateAtGateway = 61269;
inline constexpr int kStateRetrying = 61270;
inline constexpr int kStateFailed = 61271;
inline constexpr int kJournalNotCreated = 61272;
inline constexpr int kStateUnknown = 61278;
inline constexpr int kSmsDeliveredOf = 61323;
inline constexpr int kCheckingStates = 61332;
inline constexpr int kStatesNotUpdated = 61342;
inline constexpr int kStateInTransit = 61345;
inline constexpr int kStateWaitingDeferred = 61346;
inline constexpr int kStatePriority = 61366;

// The directory, the groups and MS Outlook's contacts.
inline constexpr int kCannotCreateDirectory = 61241;
inline constexpr int kDirectoryUnavailable = 61242;
inline constexpr int kLastNameHeader = 61243;
inline constexpr int kMobileHeader = 61244;
inline constexpr int kFirstNameHeader = 61245;
inline constexpr int kDeleteRecipientQuestion = 61246;
inline constexpr int kBadFax = 61247;
inline constexpr int kBadGroupName = 61257;
inline constexpr int kEmptyGroup = 61258;
inline constexpr int kCannotRenameGroup = 61259;
inline constexpr int kCannotOpenGroup = 61260;
inline constexpr int kNoSuchGroup = 61261;
inline constexpr int kEveryone = 61262;  // "TOUS LES DESTINATAIRES"
inline constexpr int kGroupDeleteFailed = 61263;
inline constexpr int kDeleteGroupQuestion = 61264;
inline constexpr int kGroupExists = 61273;
inline constexpr int kSentCountHeader = 61312;
inline constexpr int kOutlookUnreadable = 61368;
inline constexpr int kOutlookChangeError = 61369;
inline constexpr int kOutlookDeleteError = 61370;

// The settings page, the version rules and the runtime file update.
inline constexpr int kUnlockMobileQuestion = 144;  // before the mobile number may change
inline constexpr int kAccountChangeFailed = 61275;
inline constexpr int kSettingsChanged = 61277;
inline constexpr int kProgramObsolete = 61311;
inline constexpr int kModifyingAccount = 61317;
inline constexpr int kUpdateImpossible = 61335;
inline constexpr int kFileUpdateError = 61340;
inline constexpr int kUpdatingFiles = 61341;
inline constexpr int kNewerProgram = 61343;

// The messages of the gateway's result codes (the gateway client's result table gives each
// code its id).
inline constexpr int kGatewayUnreachable = 130;
inline constexpr int kNumberRedListed = 131;
inline constexpr int kNumberBlackListed = 132;
inline constexpr int kFaxNotReady = 133;
inline constexpr int kRedListFull = 134;
inline constexpr int kBlackListFull = 135;
inline constexpr int kNumberNotInUse = 136;
inline constexpr int kNotFaxNumber = 137;
inline constexpr int kHostError = 138;
inline constexpr int kInternalError = 139;
inline constexpr int kMessageExpired = 140;
inline constexpr int kOperationForbidden = 141;
inline constexpr int kDeletedByOperator = 142;
inline constexpr int kOperationSucceeded = 61279;
inline constexpr int kGenericError = 61280;
inline constexpr int kOndapostMissing = 61281;
inline constexpr int kBadParameter = 61282;
inline constexpr int kNoNetwork = 61283;
inline constexpr int kCannotConnect = 61284;
inline constexpr int kNoServerAnswer = 61285;
inline constexpr int kBadIpAddress = 61286;
inline constexpr int kBadAccountOrPassword = 61287;
inline constexpr int kBadMessageReference = 61288;
inline constexpr int kNoMessage = 61289;
inline constexpr int kLinkLost = 61290;
inline constexpr int kOperatorNotConnected = 61291;
inline constexpr int kMissingParameter = 61292;
inline constexpr int kNoRight = 61293;
inline constexpr int kBadAccountName = 61294;
inline constexpr int kCompanyBlocked = 61295;
inline constexpr int kAccountBlocked = 61296;
inline constexpr int kNoCredit = 61297;
inline constexpr int kVersionObsolete = 61298;
inline constexpr int kAccountExists = 61299;
inline constexpr int kBadRecipientNumber = 61300;
inline constexpr int kTooManyMessages = 61336;
inline constexpr int kSmsNotAllowed = 61338;
inline constexpr int kNoCreditLeft = 61339;
inline constexpr int kNoSuchAccount = 61347;
inline constexpr int kNotIdentified = 61348;
inline constexpr int kBadDate = 61349;
inline constexpr int kFilesObsolete = 61351;
inline constexpr int kWebError = 61352;
inline constexpr int kWebConfigurationError = 61353;
inline constexpr int kWebParameterError = 61354;
inline constexpr int kWebSiteUnreachable = 61355;
inline constexpr int kBadWebPage = 61356;
inline constexpr int kBadWebString = 61357;
inline constexpr int kWebDataMissing = 61358;
inline constexpr int kUnknownNumber = 61360;
inline constexpr int kMobileUnreachable = 61361;
inline constexpr int kNumberPorted = 61362;
inline constexpr int kNotEnoughMemory = 61364;
inline constexpr int kMobileInUse = 61365;
inline constexpr int kTooManyPasswordResends = 61372;

}  // namespace ids

// The window title: kAppTitle, at most 30 characters.
QString WindowTitle();
// The about box's text: "<title> <version label> 1.30\n(Sep 13 2004)".
QString AboutText();

}  // namespace ondapost::app
