// The account requests a program sends, over any of the three transports (TCP, HTTP, the
// Télétel line): the login, the creation of an account and the change of its details. Texts in
// Windows-1252, NUL-terminated; each transport cuts them to its own limits.
#pragma once

#include "program_version.h"

namespace ondapost::transport {

// The program's company account, sent with every login and account creation.
inline constexpr char kCompanyId[] = "ETUJFAOJBCL";
inline constexpr char kCompanyPassword[] = "Kq4mR2x";

struct AccountIdentity {
    const char* companyId = kCompanyId;
    const char* companyPassword = kCompanyPassword;
    const char* userId = "";
    const char* userPassword = "";
    int programVersion = ondapost::kProgramVersion;
    // Carried by the HTTP login and by IDENT on the modem line; the TCP login has no field
    // for it.
    unsigned masterFileVersion = 0;
};

// The account holder's details: set by a creation, replaced by a change.
struct AccountHolder {
    const char* lastName = "";
    const char* firstName = "";
    const char* mobileNumber = "";
    const char* email = "";
    const char* countryPrefix = "";
    int language = 0;
};

struct NewAccount {
    const char* companyId = kCompanyId;
    const char* companyPassword = kCompanyPassword;
    const char* userId = "";
    AccountHolder holder;
    const char* referrerCode = "";
    const char* promotionCode = "";
    int programVersion = ondapost::kProgramVersion;
    unsigned masterFileVersion = 0;
    int accountOption1 = 0;  // the two numbers of the modem line's request (0 from the dialog)
    int accountOption2 = 0;
};

// The HTTP request names the session instead of the identity.
struct AccountChanges {
    AccountIdentity identity;
    AccountHolder holder;
    int accountOption1 = 0;
    int accountOption2 = 0;
};

}  // namespace ondapost::transport
