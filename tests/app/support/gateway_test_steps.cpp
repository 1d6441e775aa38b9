/*
 * Builds the Network file text that names the gateway, points the program's French and
 * international web sites at one root through the registry, and ends a gateway test in a fixed
 * order. EndGatewayTest resets the program before stopping the modem, then clears the program
 * hooks and removes the test's folder.
 */
#include "app/support/gateway_test_steps.h"

#include <system_error>

#include "platform/program_hooks.h"
#include "platform/registry.h"
#include "transport/http/web_site.h"

namespace ondapost::app {

std::string GatewayNetworkFile(int fileVersion, const std::string& host, int port) {
    return "<NETWORKFILE>\n<FILEVERSION>" + std::to_string(fileVersion) +
           "</FILEVERSION>\n<IPADDRESS>" + host + "</IPADDRESS>\n<IPPORT>" + std::to_string(port) +
           "</IPPORT>\n<VAPREFERENCE>\n<VAPNUMBER>3615</VAPNUMBER>\n"
           "<VIDEOTEXPROMPT>Tapez le code</VIDEOTEXPROMPT>\n"
           "<VIDEOTEXCODE>ORVELSMS</VIDEOTEXCODE>\n</VAPREFERENCE>\n</NETWORKFILE>\n";
}

void PointWebSites(const std::string& root) {
    using namespace platform;
    using namespace transport;
    WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kFrenchWebSiteValue, root.c_str());
    WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kInternationalWebSiteValue, root.c_str());
}

void EndGatewayTest(std::unique_ptr<Program>& program, gateway_sim::PtyModem* modem,
                    const std::filesystem::path& folder) {
    program.reset();
    if (modem != nullptr)
        modem->Stop();
    // Installing an empty ProgramHooks replaces the fixture's pump hook, so no later test pumps
    // through an action of a test that is gone.
    platform::InstallProgramHooks({});
    // Removal errors go into this code and are dropped, since this runs from the fixture's
    // destructor.
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}

}  // namespace ondapost::app
