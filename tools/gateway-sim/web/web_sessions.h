// The web side's logins: one gateway Session for each SESSIONID that Login handed out.
//
// Identifiers are 16 random letters and digits, so the client can send them unencoded. The
// store is bounded: past kMaxWebSessions the session used least recently is dropped, and
// its SESSIONID then answers as not logged in.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "gateway-sim/core/gateway.h"

namespace gateway_sim {

inline constexpr size_t kMaxWebSessions = 4096;
inline constexpr size_t kSessionIdLength = 16;

struct WebSession {
    Session session;
    // The password given at login: the account requests of the web side name no account,
    // and the gateway's account lookup wants the account's identifiers.
    std::string user_password;
};

class WebSessions {
  public:
    explicit WebSessions(uint32_t seed = 0);

    // Keeps a logged-in session and returns its new identifier.
    std::string Open(const WebSession& session);
    // A copy of the session, or nothing for an unknown identifier.
    std::optional<WebSession> Find(std::string_view id);
    // Forgets the session; false when the identifier was unknown.
    bool Close(std::string_view id);
    size_t size();

  private:
    std::string NewIdLocked();

    std::mutex mutex_;
    std::mt19937 random_;
    std::map<std::string, WebSession, std::less<>> sessions_;
    std::list<std::string> recent_;  // least recently used first
};

}  // namespace gateway_sim
