/*
 * Runs an httplib server on its own thread, bound to a free loopback port, with one catch-all GET
 * handler. Under the mutex, that handler records each request target and copies the current
 * responder, then calls the copy outside the lock, so SetResponder may swap answers between
 * requests. The constructor returns only once the listen loop runs, and the destructor stops and
 * joins it. PointWebSitesAt writes the server root into the registry store, and ScriptAnswer wraps
 * elements in the script's HTML page.
 */
#include "test_web_server.h"

#include "platform/registry.h"
#include "transport/http/web_site.h"

using namespace ondapost::platform;
using namespace ondapost::transport;

TestWebServer::TestWebServer() {
    // Until a test sets one, every request gets Reply{}: status 200 and an empty body.
    responder_ = [](const httplib::Request&) { return Reply{}; };
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Responder responder;
        {
            std::lock_guard lock(mutex_);
            targets_.push_back(request.target);
            responder = responder_;
        }
        // The copied responder runs unlocked, so a slow responder does not hold up targets() or
        // requestCount().
        const Reply reply = responder(request);
        response.status = reply.status;
        if (!reply.location.empty())
            response.set_header("Location", reply.location);
        response.set_content(reply.body, "text/html");
    });
    // port_ is known before the thread starts, so root() is valid as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only works once the loop runs.
    while (!server_.is_running())
        std::this_thread::yield();
}

TestWebServer::~TestWebServer() {
    // stop() ends listen_after_bind, which lets the join return.
    server_.stop();
    thread_.join();
}

std::string TestWebServer::root() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void TestWebServer::AnswerAll(int status, std::string body) {
    SetResponder([status, body](const httplib::Request&) { return Reply{status, body}; });
}

void TestWebServer::SetResponder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

std::vector<std::string> TestWebServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

std::size_t TestWebServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return targets_.size();
}

void PointWebSitesAt(const std::string& root) {
    WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kFrenchWebSiteValue, root.c_str());
    WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, kInternationalWebSiteValue, root.c_str());
}

std::string ScriptAnswer(const std::string& elements) {
    return "<HTML>\n<BODY>\n" + elements + "\n</BODY>\n</HTML>\n";
}
