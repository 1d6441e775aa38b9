// The web side of the local gateway, on cpp-httplib:
//
//   /cgi-bin/sendsms.cgi      the command script (web_commands.h), answers in XML
//   /download/<name>          the runtime files (downloads.h)
//   /                         the site's home page
//   /cgi-bin/smsAccount.cgi   the account and recharge page (pages.h)
//   /websms/resendpwd.html    sends the password to the account's mobile again
//   /phones                   what the simulated phones received (/phones?format=text: as text)
//
// It shares the Gateway with the other sides, so an account created here logs in over TCP.
// Requests are served on a pool of worker threads; the gateway locks its own state. A client
// has a bounded time to send each request, so slow clients free their worker again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "gateway-sim/core/gateway.h"
#include "gateway-sim/web/downloads.h"
#include "gateway-sim/web/pages.h"
#include "gateway-sim/web/web_faults.h"
#include "gateway-sim/web/web_sessions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace gateway_sim {

inline constexpr std::string_view kScriptPath = "/cgi-bin/sendsms.cgi";

// The runtime files shipped with the program, served when no other folder is given: the
// installed gateway's copy ("<prefix>/share/ondapost-gateway-sim/RuntimeRes" beside
// "<prefix>/bin") when the running executable has one, the source tree's otherwise.
std::filesystem::path DefaultRuntimeFolder();
// The installed copy that belongs to the executable at `executable`; empty when it has none.
std::filesystem::path InstalledRuntimeFolder(const std::filesystem::path& executable);

struct HttpServerOptions {
    std::filesystem::path runtime_folder = DefaultRuntimeFolder();
    bool loopback_only = true;  // listen on 127.0.0.1 (false: every address)
    int account_page_offset = kAccountPageOffset;
    uint32_t seed = 0;  // for the session identifiers; 0 draws one
    // Receives one short line per request; none by default.
    std::function<void(const std::string&)> log;
};

class HttpServer {
  public:
    explicit HttpServer(Gateway& gateway, HttpServerOptions options = {});
    ~HttpServer();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the port (0: an ephemeral one) and starts serving. False, with the reason
    // in `error`, when the port cannot be had.
    bool Start(uint16_t port, std::string* error = nullptr);
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>", the site root to give the client.
    std::string root() const;
    // Stops listening and waits for the requests under way.
    void Stop();

    // Misbehaviours (see web_faults.h). `target` is a command ("Login"; "" the probe),
    // kDownloadTarget (every download), one download's path ("/download/7.sms") or
    // kAnyWebTarget; `times` a count of answers or kUntilClearedWeb.
    void Inject(const WebFault& fault) { faults_.Add(fault); }
    void AnswerHttpStatus(std::string_view target, int http_status, int times = 1);
    void ForceResult(std::string_view target, int result, int times = 1);
    void AnswerMalformedXml(std::string_view target, int times = 1);
    void OmitResult(std::string_view target, int times = 1);
    void ClearFaults() { faults_.Clear(); }

    WebSessions& sessions() { return sessions_; }

  private:
    void Route();
    void ServeScript(const httplib::Request& request, httplib::Response& response);
    void ServeDownload(const httplib::Request& request, httplib::Response& response);
    void Log(const std::string& line) const;

    Gateway& gateway_;
    const HttpServerOptions options_;
    RuntimeFolder runtime_;
    WebSessions sessions_;
    WebFaultPlan faults_;
    ResendBudget resends_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listen_thread_;
    uint16_t port_ = 0;
};

}  // namespace gateway_sim
