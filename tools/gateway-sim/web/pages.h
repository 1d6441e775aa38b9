// The web site's pages that the program opens in the browser, and the page of the simulated
// phones (where a new account's password arrives). Pages are Windows-1252 HTML.
//
// The account page is opened as "/cgi-bin/smsAccount.cgi?<user id>&SMS<digits>": the digits
// carry the password, three for each character, its code plus an offset agreed with the
// program (kAccountPageOffset) written with "%03u". A form on the page posts the same page
// as "UserId=...&Password=..." and recharges with "&Recharge=<credits>".
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "gateway-sim/core/gateway.h"

namespace gateway_sim {

inline constexpr int kAccountPageOffset = 17;
// Times the password of one account may be sent again: the page needs nothing but an
// identifier, so without a bound anyone could flood the account's phone.
inline constexpr int kMaxPasswordResends = 3;
// Credits one recharge may add, at most.
inline constexpr int kMaxRecharge = 10000;

// "SMS" then "%03u" of each character's code plus the offset.
std::string EncodeAccountPassword(std::string_view password, int offset = kAccountPageOffset);
// The password of such a text; nothing when it is not one.
std::optional<std::string> DecodeAccountPassword(std::string_view text,
                                                 int offset = kAccountPageOffset);

// "&", "<", ">" and '"' written as entities.
std::string EscapeHtml(std::string_view text);

std::string RootPage();
// The raw query string (after "?") of each page.
std::string AccountPage(Gateway& gateway, std::string_view query, int offset = kAccountPageOffset);

// How many more times each account's password may be sent again.
class ResendBudget {
  public:
    // False once the account has used up its kMaxPasswordResends.
    bool Take(std::string_view user_id);

  private:
    std::mutex mutex_;
    std::map<std::string, int> used_;  // keyed by the lower-case identifier
};

std::string ResendPasswordPage(Gateway& gateway, ResendBudget& budget, std::string_view query);
std::string PhonesPage(Gateway& gateway);
// The same as text: one line per message, "<number>\t<sender>\t<text>", oldest first.
std::string PhonesText(Gateway& gateway);

}  // namespace gateway_sim
