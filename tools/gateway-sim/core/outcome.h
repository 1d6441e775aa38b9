// What a gateway operation came to, independent of the way the request arrived.
//
// Each side of the gateway turns an outcome into its own wire value: the TCP side into a
// command_status, the web and line sides into the client's result code (ResultCode below).
#pragma once

namespace gateway_sim {

enum class Outcome {
    kOk,
    kNotLoggedIn,      // the request needs a login first
    kSystemError,      // the gateway cannot serve the request now
    kBadCredentials,   // unknown account or wrong password
    kObsoleteProgram,  // the program version is below the gateway's minimum
    kFilesObsolete,    // the caller's master file is older than the gateway's (not logged in)
    kNewerProgram,     // logged in, and a newer program exists (the second success kind)
    kAccountBlocked,
    kCompanyBlocked,
    kInvalidDestination,  // the destination is not a telephone number
    kTooManyMessages,
    kInvalidDate,     // deferred or validity date unreadable or inconsistent
    kNoOperator,      // no route to the destination's country
    kSendNotAllowed,  // the session may not send (a company session)
    kNotEnoughCredits,
    kNoRights,            // the session may not run this request
    kIdentifierTaken,     // create: the user identifier exists already
    kMobileInUse,         // create: another account has this mobile number
    kInvalidAccountData,  // create: identifier or mobile number unusable
    kUnknownAccount,
    kNoMessage,         // no message matches the request
    kMalformedRequest,  // the request itself could not be read
};

// The client's result code for an outcome (1 success, 3 second success kind, 16, 40...),
// as the web and line sides carry it.
int ResultCode(Outcome outcome);

// True for the two successful outcomes.
inline bool Succeeded(Outcome outcome) {
    return outcome == Outcome::kOk || outcome == Outcome::kNewerProgram;
}

}  // namespace gateway_sim
