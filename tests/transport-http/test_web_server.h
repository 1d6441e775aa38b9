// A small web server inside a test, on an ephemeral loopback port: it records every request
// target and answers each with what the test set (by default an empty 200 answer).
#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TestWebServer {
  public:
    struct Reply {
        Reply() = default;
        Reply(int status_, std::string body_, std::string location_ = {})
            : status(status_), body(std::move(body_)), location(std::move(location_)) {}
        int status = 200;
        std::string body;
        std::string location;  // sent as the Location header when not empty
    };
    using Responder = std::function<Reply(const httplib::Request&)>;

    TestWebServer();
    ~TestWebServer();
    TestWebServer(const TestWebServer&) = delete;
    TestWebServer& operator=(const TestWebServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string root() const;

    // Every request gets this answer from now on.
    void AnswerAll(int status, std::string body);
    void SetResponder(Responder responder);

    // Request targets (path and query, as sent) in arrival order.
    std::vector<std::string> targets() const;
    std::size_t requestCount() const;

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    Responder responder_;
    std::vector<std::string> targets_;
};

// Points the program's French and international web sites at `root` (registry store values).
void PointWebSitesAt(const std::string& root);

// The script's answer document around the given elements.
std::string ScriptAnswer(const std::string& elements);
