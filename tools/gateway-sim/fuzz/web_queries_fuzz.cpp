// Query strings from the network, fed to the web side's command script and account pages:
// whatever the bytes, every answer must read back through the client's tag-tree reader
// with its SMSRESULT, and nothing may read outside a buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/xml/xml_tree.h"
#include "gateway-sim/core/clock.h"
#include "gateway-sim/core/gateway.h"
#include "gateway-sim/web/answer.h"
#include "gateway-sim/web/pages.h"
#include "gateway-sim/web/query.h"
#include "gateway-sim/web/web_commands.h"
#include "gateway-sim/web/web_sessions.h"

using namespace ondapost::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gateway_sim;
    if (size == 0)
        return 0;
    ManualClock clock(std::chrono::system_clock::from_time_t(1700000000));
    GatewayOptions options;
    options.seed = 1;
    Gateway gateway(options, &clock);
    WebSessions sessions(1);
    // The first octet picks who is logged in; its session is "S" in the queries that follow.
    std::string prefix;
    if (data[0] % 3 != 0) {
        const bool company = data[0] % 3 == 1;
        WebSession web;
        LoginRequest login{std::string(kCompanyId), std::string(kCompanyPassword),
                           company ? std::string(kCompanyId) : "demo",
                           company ? std::string(kCompanyPassword) : "demo", "RORED130"};
        gateway.Login(web.session, login);
        web.user_password = login.user_password;
        prefix = "SessionId=" + sessions.Open(web) + "&";
    }
    const std::string_view query(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string answer = RenderAnswer(
        HandleScriptQuery(gateway, sessions, QueryArguments::Parse(prefix + std::string(query))));
    CXMLTree tree;
    tree.LoadText(answer.c_str());
    if (tree.Find("HTML/BODY/SMSRESULT") == nullptr)
        std::abort();
    AccountPage(gateway, query);
    ResendBudget budget;
    ResendPasswordPage(gateway, budget, query);
    DecodeAccountPassword(query);
    return 0;
}
