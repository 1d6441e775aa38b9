// The public header spells the result codes as C macros; the code inside uses the program's
// own constants. They must never drift apart.
#include "protocol/result_codes.h"
#include "vostel.h"

namespace ondapost::vostel {

using namespace ondapost::protocol;

// Each pair is compared at compile time, so changing a value on one side alone stops the build. A
// code added to either side is covered only once it gets its own line here.
static_assert(SMS_RESULT_OK == kResultOk);
static_assert(SMS_RESULT_FAILED == kResultFailed);
// The names differ between the two sides; only the values are compared.
static_assert(SMS_RESULT_LOGIN_SECOND == kResultLoginSecondKind);
static_assert(SMS_RESULT_BAD_ARGUMENT == kResultBadArgument);
static_assert(SMS_RESULT_NO_HOST == kResultNoHost);
static_assert(SMS_RESULT_NO_MEMORY == kResultOutOfMemory);
static_assert(SMS_RESULT_SYSTEM_ERROR == kResultSystemError);
static_assert(SMS_RESULT_WRONG_ACCOUNT == kResultWrongAccount);
static_assert(SMS_RESULT_NO_MESSAGE == kResultNoMessage);
static_assert(SMS_RESULT_OPERATOR_NOT_CONNECTED == kResultOperatorNotConnected);
static_assert(SMS_RESULT_NOT_PERMITTED == kResultNotPermitted);
static_assert(SMS_RESULT_COMPANY_BLOCKED == kResultCompanyBlocked);
static_assert(SMS_RESULT_ACCOUNT_BLOCKED == kResultAccountBlocked);
static_assert(SMS_RESULT_PROGRAM_OBSOLETE == kResultProgramObsolete);
static_assert(SMS_RESULT_NOT_LOGGED_IN == kResultNotLoggedIn);
static_assert(SMS_RESULT_BAD_DATE == kResultBadDate);
static_assert(SMS_RESULT_BAD_DESTINATION == kResultBadDestination);
static_assert(SMS_RESULT_TOO_MANY_MESSAGES == kResultTooManyMessages);
static_assert(SMS_RESULT_SENDING_NOT_ALLOWED == kResultSendingNotAllowed);
static_assert(SMS_RESULT_NOT_ENOUGH_CREDITS == kResultNotEnoughCredits);

}  // namespace ondapost::vostel
