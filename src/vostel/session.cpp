// Logging in and out.
#include "protocol/gateway_requests.h"
#include "protocol/result_codes.h"
#include "vostel.h"

using namespace ondapost::protocol;

extern "C" {

// The connection, credits, company id and company password are required. A null programId falls
// back to kDefaultProgramId, while a null user id or user password is passed on as it is.
VOSTEL_API int SMS_LoginGateway(GatewayConnection* connection, const char* companyId,
                                const char* companyPassword, const char* userId,
                                const char* userPassword, const char* programId, int* credits) {
    if (connection == nullptr || credits == nullptr || companyId == nullptr ||
        companyPassword == nullptr) {
        return kResultBadArgument;
    }
    LoginRequest request;
    request.companyId = companyId;
    request.companyPassword = companyPassword;
    request.programId = programId != nullptr ? programId : kDefaultProgramId;
    request.userId = userId;  // null is sent empty, with the buffer's warning
    request.userPassword = userPassword;
    LoginReply reply;
    const int result = GatewayLogin(connection, request, &reply);
    // Credits are written for a plain success and for the second kind of login. For any other
    // result the caller's value is kept.
    if (result == kResultOk || result == kResultLoginSecondKind)
        *credits = reply.credits;
    return result;
}

// Returns GatewayLogout's result unchanged.
VOSTEL_API int SMS_LogoutGateway(GatewayConnection* connection) {
    return GatewayLogout(connection);
}

}  // extern "C"
