// The account page of the gateway's web site (the "Recharger" commands): its address carries
// the account in a light disguise.
#pragma once

#include <string>

#include "app/person.h"
#include "data/userdata/config_file.h"

namespace ondapost::app {

// The query of the account web page: "<userId>&SMS" then each password character's code plus
// kAccountPageOffset in three decimal digits.
std::string AccountPageQuery(const char* userId, const char* password);
inline constexpr unsigned kAccountPageOffset = 17;

// Opens the configured account's page, on the web site of the current language.
void OpenAccountWebPage(Person& person, const data::AppConfig& config);

}  // namespace ondapost::app
