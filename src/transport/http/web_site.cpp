/*
 * Returns the gateway's web site root for a language. It starts from the French or the
 * international constant and replaces it with a non-empty registry value read under the program's
 * key. Trailing slashes are stripped, so callers can append paths that begin with "/".
 */
#include "transport/http/web_site.h"

#include "platform/registry.h"

using namespace ondapost::platform;

namespace ondapost::transport {

std::string GatewayWebSite(int languageId) {
    const bool french = languageId == kFrenchLanguageId;
    char configured[512];
    std::string root = french ? kFrenchWebSite : kInternationalWebSite;
    if (ReadRegistryString(HKEY_CURRENT_USER, kProgramKey,
                           french ? kFrenchWebSiteValue : kInternationalWebSiteValue, configured,
                           sizeof configured) &&
        configured[0] != '\0') {
        root = configured;
    }
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root;
}

}  // namespace ondapost::transport
