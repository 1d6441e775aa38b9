// The listener and the thread per connection that the local gateway's socket sides share: the
// accept loop, the reaping of finished threads, the connection limit and the shutdown.
//
// Each accepted socket (TCP_NODELAY on) is handed to the side's accept handler on the accept
// thread; the job it returns runs on a thread of its own, which the helper joins once the job
// has returned (at the next accept) or at Stop. The job owns the socket and closes it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace gateway_sim {

class ConnectionThreads {
  public:
    struct Job {
        std::function<void()> serve;      // runs on the connection's thread
        std::function<void()> interrupt;  // from any thread: makes `serve` return soon
    };
    // Called on the accept thread with the new socket and its number (from 1).
    using AcceptHandler = std::function<Job(int fd, int id)>;

    struct Options {
        std::size_t max_connections = 64;
        bool loopback_only = true;  // listen on 127.0.0.1 (false: every address)
        // At the limit: true when a place is being made for the newcomer (an idle connection
        // interrupted), which is then served beyond the limit for a moment; false, or none,
        // refuses it (its socket is closed and `on_refused` called).
        std::function<bool()> make_room;
        std::function<void()> on_refused;
    };

    ConnectionThreads() = default;
    ~ConnectionThreads();  // stops as Stop() does
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    // Listens on the port (0: an ephemeral one) and starts accepting. False, with the failing
    // call and its reason in `error`, when the port cannot be had.
    bool Start(uint16_t port, Options options, AcceptHandler on_accept,
               std::string* error = nullptr);
    uint16_t port() const { return port_; }
    // Stops accepting, closes the listener, interrupts every connection and waits for every
    // thread. Safe to call again.
    void Stop();

  private:
    struct Running {
        std::thread thread;
        std::function<void()> interrupt;
        std::atomic<bool> done{false};
    };

    void AcceptLoop();
    void ReapFinished();

    Options options_;
    AcceptHandler on_accept_;
    int listen_fd_ = -1;
    int wake_fd_ = -1;
    uint16_t port_ = 0;
    std::thread accept_thread_;
    std::mutex running_mutex_;
    std::list<std::unique_ptr<Running>> running_;
};

}  // namespace gateway_sim
