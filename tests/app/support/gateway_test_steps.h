// Steps that every test of the program against the whole local gateway takes alike.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/program.h"
#include "gateway-sim/modem/pty_modem.h"

namespace ondapost::app {

// A Network file naming the gateway at `host`:`port` and the modem's access number.
std::string GatewayNetworkFile(int fileVersion, const std::string& host, int port);

// Points the French and the international web sites at `root`.
void PointWebSites(const std::string& root);

// Ends the test in the order that matters: the program first (it hangs up before the modem
// stops), then the modem when one was started, the program hooks, and the test's folder.
void EndGatewayTest(std::unique_ptr<Program>& program, gateway_sim::PtyModem* modem,
                    const std::filesystem::path& folder);

}  // namespace ondapost::app
