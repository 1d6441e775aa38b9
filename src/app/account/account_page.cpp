/*
 * Builds the address of the gateway's account web page for the configured account and hands it to
 * the person to open, with the password carried as shifted character codes.
 */
#include "app/account/account_page.h"

#include <cstdio>

#include "app/language.h"
#include "transport/http/url_encoding.h"
#include "transport/http/web_site.h"

namespace ondapost::app {
namespace {

constexpr char kAccountPagePath[] = "/cgi-bin/smsAccount.cgi";

}  // namespace

std::string AccountPageQuery(const char* userId, const char* password) {
    std::string query = transport::EncodeArgument(userId, 64);
    query += "&SMS";
    // Each byte is read unsigned and shifted: '1' (code 49) plus 17 gives "066", and the largest,
    // 255, gives 272, so three digits always suffice.
    for (const char* p = password; *p != '\0'; ++p) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03u",
                      static_cast<unsigned>(static_cast<unsigned char>(*p)) + kAccountPageOffset);
        query += digits;
    }
    return query;
}

void OpenAccountWebPage(Person& person, const data::AppConfig& config) {
    const std::string url = transport::GatewayWebSite(CurrentLanguage()) + kAccountPagePath + "?" +
                            AccountPageQuery(config.userId, config.password);
    person.OpenAddress(QString::fromLatin1(url.c_str()));
}

}  // namespace ondapost::app
