// String ids of the send run, the send options and the journal.
#pragma once

namespace ondapost::app::ids {
// Shown by SendFromPage after a single-page send the gateway accepted.
inline constexpr int kSentToGateway = 61217;
inline constexpr int kDestinationHeader = 61223;
inline constexpr int kDateTimeHeader = 61224;
inline constexpr int kCostHeader = 61225;
inline constexpr int kSmsSentHeader = 61226;
// Refusal text shown without the typed entry.
inline constexpr int kDirectoryUnavailable = 61242;
inline constexpr int kFailureReportStart = 61251;
inline constexpr int kEmptyMessage = 61252;
inline constexpr int kJournalUnreadable = 61253;
// Its text is both the last recipient choice and, converted to Windows-1252, the entry the
// resolver reads as every recipient.
inline constexpr int kEveryone = 61262;
// Names an unresolvable entry in the failure report, and an unknown name on the group page.
inline constexpr int kBadRecipient = 61266;
inline constexpr int kGroupSendDone = 61267;
inline constexpr int kStateDelivered = 61268;
inline constexpr int kStateAtGateway = 61269;
inline constexpr int kStateRetrying = 61270;
inline constexpr int kStateFailed = 61271;
inline constexpr int kJournalNotCreated = 61272;
inline constexpr int kStateUnknown = 61278;
inline constexpr int kSending = 61305;
inline constexpr int kDisconnecting = 61306;
inline constexpr int kSendHadErrors = 61307;
inline constexpr int kSendSucceeded = 61308;
// Stored in the journal in place of a confidential message's text.
inline constexpr int kConfidentialText = 61310;
inline constexpr int kCreditShortage = 61316;
inline constexpr int kOutOfMemory = 61322;
inline constexpr int kSmsDeliveredOf = 61323;
inline constexpr int kCreditsNeeded = 61330;
inline constexpr int kCreditsOnAccount = 61331;
inline constexpr int kCheckingStates = 61332;
inline constexpr int kStatesNotUpdated = 61342;
inline constexpr int kStateInTransit = 61345;
inline constexpr int kStateWaitingDeferred = 61346;
inline constexpr int kSendOverTeletel = 61363;
inline constexpr int kStatePriority = 61366;
inline constexpr int kOutlookUnreadable = 61368;
// Follows the failure report in the end-of-run box.
inline constexpr int kSeeJournal = 61371;
}  // namespace ondapost::app::ids
