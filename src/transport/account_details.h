// The account details a login or an account request gives back, over any of the three
// transports (TCP, HTTP, the Télétel line), sized as the program keeps
// them (each text NUL-terminated).
#pragma once

namespace ondapost::transport {

struct AccountDetails {
    char lastName[21] = "";
    char firstName[21] = "";
    char email[51] = "";
    char mobileNumber[17] = "";
    char countryPrefix[5] = "";
    int language = 0;
    int accountOption1 = 0;
    int accountOption2 = 0;
};

}  // namespace ondapost::transport
