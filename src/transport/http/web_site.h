// The gateway's web sites: the French one and the international one, chosen by the program's
// language. Their roots are program constants that the registry store can override under the
// program's key (values "WebSiteFR" and "WebSiteINT" of HKEY_CURRENT_USER), so that a test or
// the demo points the program at a local gateway.
#pragma once

#include <string>

namespace ondapost::transport {

inline constexpr char kFrenchWebSite[] = "http://www.orvel.fr";
inline constexpr char kInternationalWebSite[] = "http://www.orvel.com";
inline constexpr char kFrenchWebSiteValue[] = "WebSiteFR";
inline constexpr char kInternationalWebSiteValue[] = "WebSiteINT";

// The language id of French; every other id uses the international site.
inline constexpr int kFrenchLanguageId = 12;

// The root of the web site for the language (no trailing "/").
std::string GatewayWebSite(int languageId);

}  // namespace ondapost::transport
