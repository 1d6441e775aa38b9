// cpp-httplib's server with a bound on the time a client may take to send its request.
//
// The library bounds each read on its own, so a client that sends one octet just before each
// read would time out keeps a worker for as long as it likes. Here every request, from its
// first octet to the end of its body, must arrive within one deadline, and a connection kept
// alive between requests is closed when the server stops. With a pool larger than the
// clients it is meant to survive, slow or idle clients never starve a well-behaved one.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace gateway_sim {

class BoundedServer : public httplib::Server {
  public:
    // `request_time`: the most a client may take to send one whole request; `workers`: the
    // size of the pool that serves connections.
    BoundedServer(std::chrono::milliseconds request_time, std::size_t workers);

  private:
    bool process_and_close_socket(socket_t sock) override;
    // Waits for the first octet of the next request; false when the keep-alive time ran out,
    // the client left or the server is stopping.
    bool AwaitNextRequest(socket_t sock) const;

    std::chrono::milliseconds request_time_;
};

}  // namespace gateway_sim
