/*
 * Runs the gateway's web side. HttpServer owns a BoundedServer whose routes are registered at
 * construction and served by a pool of 128 workers behind a listening thread. Script requests
 * parse the raw query and take any matching fault from faults_; otherwise they answer through
 * HandleScriptQuery over the shared Gateway and sessions_. Downloads go through RuntimeFolder.
 * Start binds before spawning the listening thread and waits until the server runs, so Stop (also
 * called by the destructor) can stop it and join.
 */
#include "gateway-sim/web/http_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "gateway-sim/web/answer.h"
#include "gateway-sim/web/bounded_server.h"
#include "gateway-sim/web/query.h"
#include "gateway-sim/web/web_commands.h"
#include "platform/waits.h"

using namespace ondapost::platform;

#ifndef GATEWAY_SIM_RUNTIME_FOLDER
// A relative path, so it resolves against the working directory when no installed copy is found.
#define GATEWAY_SIM_RUNTIME_FOLDER "resources/RuntimeRes"
#endif

namespace gateway_sim {
namespace {

// The pages write accented letters as single windows-1252 octets such as \xE9, so the content
// types name that charset.
constexpr const char* kHtmlType = "text/html; charset=windows-1252";
constexpr const char* kTextType = "text/plain; charset=windows-1252";
constexpr const char* kFileType = "application/octet-stream";
// Requests are GETs; nothing needs a body.
constexpr size_t kPayloadMax = 64 * 1024;
// An idle kept-alive connection is dropped after this, so Stop never waits long for one.
constexpr time_t kKeepAliveSeconds = 1;
// A client gets this long (nominal, scaled) to send a whole request, however it trickles in.
constexpr std::chrono::milliseconds kRequestReadTime{20000};
// More workers than the slow or idle clients the web side is meant to survive at once.
constexpr size_t kWorkers = 128;

// The raw query of the request target, before any decoding.
std::string_view RawQuery(const httplib::Request& request) {
    // Everything after the first '?': "/a?x=1?y" gives "x=1?y", and a target without '?' gives an
    // empty view. The view points into request.target and lives only as long as the request.
    const std::string_view target = request.target;
    const size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);
}

std::string ErrorPage(int status) {
    return "<!DOCTYPE html>\n<html><head><title>" + std::to_string(status) +
           "</title></head><body><h1>Erreur " + std::to_string(status) + "</h1></body></html>\n";
}

}  // namespace

// Two parent_path steps reach the parent of the executable's folder, so for /opt/x/bin/sim the
// folder is looked for under /opt/x/share. A missing folder and a failed check both give an empty
// path.
std::filesystem::path InstalledRuntimeFolder(const std::filesystem::path& executable) {
    const std::filesystem::path folder =
        executable.parent_path().parent_path() / "share" / "ondapost-gateway-sim" / "RuntimeRes";
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

std::filesystem::path DefaultRuntimeFolder() {
    std::error_code error;
    // /proc/self/exe names the running executable on Linux. If it cannot be read, the build-time
    // path is used instead.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = InstalledRuntimeFolder(executable);
        if (!installed.empty())
            return installed;
    }
    return GATEWAY_SIM_RUNTIME_FOLDER;
}

// runtime_ is built from options_.runtime_folder, which works only because options_ is declared,
// and so initialised, before runtime_.
HttpServer::HttpServer(Gateway& gateway, HttpServerOptions options)
    : gateway_(gateway),
      options_(std::move(options)),
      runtime_(options_.runtime_folder),
      sessions_(options_.seed),
      server_(std::make_unique<BoundedServer>(ScaledWait(kRequestReadTime), kWorkers)) {
    Route();
}

HttpServer::~HttpServer() {
    Stop();
}

// Route patterns are regular expressions matched against the whole decoded path.
void HttpServer::Route() {
    server_->set_payload_max_length(kPayloadMax);
    // AwaitNextRequest waits at most this keep-alive time for a next request, so an idle
    // connection frees its worker within about a second.
    server_->set_keep_alive_timeout(kKeepAliveSeconds);
    server_->Get(R"(/cgi-bin/sendsms\.cgi)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     ServeScript(request, response);
                 });
    // Capture group 1 is the name ServeDownload reads. ".*" accepts any text, slashes included,
    // and leaves the checks to RuntimeFolder::Locate.
    server_->Get("/download/(.*)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     ServeDownload(request, response);
                 });
    server_->Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(RootPage(), kHtmlType);
    });
    server_->Get(R"(/cgi-bin/smsAccount\.cgi)", [this](const httplib::Request& request,
                                                       httplib::Response& response) {
        response.set_content(AccountPage(gateway_, RawQuery(request), options_.account_page_offset),
                             kHtmlType);
    });
    server_->Get(R"(/websms/resendpwd\.html)", [this](const httplib::Request& request,
                                                      httplib::Response& response) {
        response.set_content(ResendPasswordPage(gateway_, resends_, RawQuery(request)), kHtmlType);
    });
    // Any format other than "text", or none at all, gives the HTML page.
    server_->Get("/phones", [this](const httplib::Request& request, httplib::Response& response) {
        if (QueryArguments::Parse(RawQuery(request)).Text("format") == "text") {
            response.set_content(PhonesText(gateway_), kTextType);
        } else {
            response.set_content(PhonesPage(gateway_), kHtmlType);
        }
    });
    // Fills only responses without a body, so a fault's page or a handler's own content is kept.
    // The bodiless 404 from ServeDownload gets the generic error page here.
    server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            response.set_content(ErrorPage(response.status), kHtmlType);
    });
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        // The path and the command only: queries carry passwords.
        std::string line = "http " + std::to_string(response.status) + " " + request.path;
        if (request.path == kScriptPath) {
            const std::string command = CommandOf(QueryArguments::Parse(RawQuery(request)));
            // A request whose query yields no command is logged as a probe.
            line += command.empty() ? " (probe)" : " " + command;
        }
        Log(line);
    });
}

// Faults are checked in order. kHttpStatus and kForceResult answer without running the command.
// kMalformedXml and kNoResult run it first, so its effects on the gateway still happen, and only
// then change the answer.
void HttpServer::ServeScript(const httplib::Request& request, httplib::Response& response) {
    const QueryArguments query = QueryArguments::Parse(RawQuery(request));
    const std::string command = CommandOf(query);
    const std::optional<WebFault> fault = faults_.Take(command);
    if (fault && fault->kind == WebFaultKind::kHttpStatus) {
        response.status = fault->value;
        response.set_content(ErrorPage(fault->value), kHtmlType);
        return;
    }
    if (fault && fault->kind == WebFaultKind::kForceResult) {
        response.set_content(RenderAnswer(ResultAnswer(fault->value)), kHtmlType);
        return;
    }
    // Runs before the malformed-XML check so the command changes the gateway's state even when its
    // answer is replaced.
    WebAnswer answer = HandleScriptQuery(gateway_, sessions_, query);
    if (fault && fault->kind == WebFaultKind::kMalformedXml) {
        response.set_content(std::string(kMalformedAnswer), kHtmlType);
        return;
    }
    if (fault && fault->kind == WebFaultKind::kNoResult)
        answer.RemoveResult();
    response.set_content(RenderAnswer(answer), kHtmlType);
}

void HttpServer::ServeDownload(const httplib::Request& request, httplib::Response& response) {
    const std::string name = request.matches.size() > 1 ? request.matches[1].str() : "";
    // The fault key joins kDownloadTarget and the requested name with '/'. Whatever its kind, any
    // fault found here answers with its value as the HTTP status.
    if (auto fault = faults_.Take(std::string(kDownloadTarget) + "/" + name)) {
        response.status = fault->value;
        response.set_content(ErrorPage(fault->value), kHtmlType);
        return;
    }
    auto content = runtime_.Read(name);
    // Answers 404 with no body; the error handler then supplies the page.
    if (!content) {
        response.status = 404;
        return;
    }
    response.set_content(std::move(*content), kFileType);
}

bool HttpServer::Start(uint16_t port, std::string* error) {
    if (listen_thread_.joinable()) {
        if (error != nullptr)
            *error = "already started";
        return false;
    }
    const std::string host = options_.loopback_only ? "127.0.0.1" : "0.0.0.0";
    int bound = -1;
    // Both bind calls end up in `bound`: bind_to_any_port returns the chosen port, and a
    // successful bind_to_port keeps the requested one. A value of 0 or below counts as failure.
    if (port == 0) {
        bound = server_->bind_to_any_port(host);
    } else if (server_->bind_to_port(host, port)) {
        bound = port;
    }
    if (bound <= 0) {
        if (error != nullptr)
            *error = std::strerror(errno);
        return false;
    }
    port_ = static_cast<uint16_t>(bound);
    // The flag is shared rather than local because the thread keeps writing to it after Start has
    // returned.
    auto listen_ended = std::make_shared<std::atomic<bool>>(false);
    listen_thread_ = std::thread([this, listen_ended] {
        server_->listen_after_bind();
        listen_ended->store(true);
    });
    // Stop only reaches a server that runs: wait until it does (or has already given up).
    while (!server_->is_running() && !listen_ended->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // listen_after_bind returned before the server was ever seen running, so the thread has
    // already finished and is joined.
    if (listen_ended->load()) {
        listen_thread_.join();
        if (error != nullptr)
            *error = "the server stopped at once";
        return false;
    }
    return true;
}

std::string HttpServer::root() const {
    // Always names the loopback address, even when the server listens on every address.
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Returns at once when the server was never started or is already stopped, so a second Stop, or
// the destructor after an explicit Stop, does nothing. stop makes listen_after_bind return, and
// join waits for it.
void HttpServer::Stop() {
    if (!listen_thread_.joinable())
        return;
    server_->stop();
    listen_thread_.join();
}

// Each wrapper adds one WebFault. kMalformedXml and kNoResult carry 0 as their value, which
// ServeScript does not use for those kinds.
void HttpServer::AnswerHttpStatus(std::string_view target, int http_status, int times) {
    faults_.Add({WebFaultKind::kHttpStatus, std::string(target), http_status, times});
}

void HttpServer::ForceResult(std::string_view target, int result, int times) {
    faults_.Add({WebFaultKind::kForceResult, std::string(target), result, times});
}

void HttpServer::AnswerMalformedXml(std::string_view target, int times) {
    faults_.Add({WebFaultKind::kMalformedXml, std::string(target), 0, times});
}

void HttpServer::OmitResult(std::string_view target, int times) {
    faults_.Add({WebFaultKind::kNoResult, std::string(target), 0, times});
}

// The logger runs on the worker that served the request, so several workers may call `log` at
// once.
void HttpServer::Log(const std::string& line) const {
    if (options_.log)
        options_.log(line);
}

}  // namespace gateway_sim
