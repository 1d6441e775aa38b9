/*
 * Maps each Outcome to the numeric result code that the web and line sides send to clients. Every
 * enumerator has its own case and a distinct code, so changing a number changes what clients
 * receive.
 */
#include "gateway-sim/core/outcome.h"

namespace gateway_sim {

int ResultCode(Outcome outcome) {
    switch (outcome) {
        case Outcome::kOk:
            return 1;
        case Outcome::kNewerProgram:
            return 3;
        case Outcome::kFilesObsolete:
            return 50;
        case Outcome::kNotLoggedIn:
            return 42;
        case Outcome::kSystemError:
            return 10;
        case Outcome::kBadCredentials:
            return 16;
        case Outcome::kObsoleteProgram:
            return 38;
        case Outcome::kAccountBlocked:
            return 34;
        case Outcome::kCompanyBlocked:
            return 32;
        case Outcome::kInvalidDestination:
            return 1000;
        case Outcome::kTooManyMessages:
            return 1002;
        case Outcome::kInvalidDate:
            return 46;
        case Outcome::kNoOperator:
            return 24;
        case Outcome::kSendNotAllowed:
            return 1004;
        case Outcome::kNotEnoughCredits:
            return 1006;
        case Outcome::kNoRights:
            return 28;
        case Outcome::kIdentifierTaken:
            return 40;
        case Outcome::kMobileInUse:
            return 52;
        case Outcome::kInvalidAccountData:
            return 1008;
        case Outcome::kUnknownAccount:
            return 44;
        case Outcome::kNoMessage:
            return 20;
        case Outcome::kMalformedRequest:
            return 6;
    }
    // Reached only for a value outside the enumerators, for example one produced by a cast.
    return 2;
}

}  // namespace gateway_sim
