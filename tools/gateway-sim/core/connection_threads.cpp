/*
 * Owns a listening socket and one thread per accepted connection. Start binds and launches
 * AcceptLoop, which waits on the listener and an eventfd, admits or refuses each new socket
 * against the connection limit, and passes it to the accept handler; the handler's serve function
 * then runs on its own thread. Finished threads are joined when the loop next wakes. Stop wakes
 * the loop through the eventfd, asks unfinished connections to interrupt, then joins them all.
 */
#include "gateway-sim/core/connection_threads.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gateway_sim {

ConnectionThreads::~ConnectionThreads() {
    Stop();
}

bool ConnectionThreads::Start(uint16_t port, Options options, AcceptHandler on_accept,
                              std::string* error) {
    // Reports errno with the failing step's name and closes the listener, so a later Start begins
    // again from scratch.
    auto fail = [&](const char* what) {
        if (error != nullptr)
            *error = std::string(what) + ": " + std::strerror(errno);
        if (listen_fd_ >= 0)
            close(listen_fd_);
        listen_fd_ = -1;
        return false;
    };
    // Already listening: the new options and handler are ignored.
    if (listen_fd_ >= 0)
        return true;
    options_ = std::move(options);
    on_accept_ = std::move(on_accept);
    listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0)
        return fail("socket");
    const int on = 1;
    setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Port 0 lets the kernel pick one; getsockname below reads the actual port into port_.
    address.sin_addr.s_addr = htonl(options_.loopback_only ? INADDR_LOOPBACK : INADDR_ANY);
    if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail("bind");
    if (listen(listen_fd_, 16) != 0)
        return fail("listen");
    socklen_t length = sizeof address;
    if (getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return fail("getsockname");
    wake_fd_ = eventfd(0, EFD_CLOEXEC);
    if (wake_fd_ < 0)
        return fail("eventfd");
    port_ = ntohs(address.sin_port);
    accept_thread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void ConnectionThreads::Stop() {
    if (accept_thread_.joinable()) {
        const uint64_t one = 1;
        // Any write makes the eventfd readable, which AcceptLoop takes as the signal to return.
        [[maybe_unused]] ssize_t written = write(wake_fd_, &one, sizeof one);
        accept_thread_.join();
    }
    if (listen_fd_ >= 0)
        close(listen_fd_);
    if (wake_fd_ >= 0)
        close(wake_fd_);
    listen_fd_ = wake_fd_ = -1;
    std::list<std::unique_ptr<Running>> running;
    {
        std::lock_guard lock(running_mutex_);
        for (auto& connection : running_) {
            // Only live connections that have an interrupt are told to stop. The list is then
            // swapped out under the lock and joined outside it, so no join holds running_mutex_.
            if (!connection->done && connection->interrupt)
                connection->interrupt();
        }
        running.swap(running_);
    }
    for (auto& connection : running)
        connection->thread.join();
}

// Moves done entries out under the lock and joins them afterwards; done is set after serve
// returns, so each join only waits for the thread's exit.
void ConnectionThreads::ReapFinished() {
    std::list<std::unique_ptr<Running>> finished;
    {
        std::lock_guard lock(running_mutex_);
        for (auto it = running_.begin(); it != running_.end();) {
            if ((*it)->done) {
                finished.push_back(std::move(*it));
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& connection : finished)
        connection->thread.join();
}

void ConnectionThreads::AcceptLoop() {
    int next_id = 1;
    for (;;) {
        pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The wake eventfd is checked before the listener, so Stop wins even when a connection is
        // pending.
        if (fds[1].revents != 0)
            return;
        ReapFinished();
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: the pending connection stays readable, so pause a little
            // instead of spinning.
            if (errno == EMFILE || errno == ENFILE)
                poll(nullptr, 0, 50);
            continue;
        }
        size_t count = 0;
        {
            std::lock_guard lock(running_mutex_);
            count = running_.size();
        }
        // At the limit, the new socket is kept only if make_room exists and returns true;
        // otherwise it is closed and on_refused is called.
        if (count >= options_.max_connections && !(options_.make_room && options_.make_room())) {
            close(fd);
            if (options_.on_refused)
                options_.on_refused();
            continue;
        }
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Ids start at 1 and rise by one for each admitted connection; refused connections take
        // none.
        Job job = on_accept_(fd, next_id++);
        auto connection = std::make_unique<Running>();
        connection->interrupt = std::move(job.interrupt);
        // The reference stays valid after the move, because the list holds the unique_ptr and the
        // Running object itself never moves.
        Running& started = *connection;
        // The lock stays held until started.thread is assigned, so anyone reading running_ sees
        // the thread set.
        std::lock_guard lock(running_mutex_);
        running_.push_back(std::move(connection));
        started.thread = std::thread([serve = std::move(job.serve), &started] {
            serve();
            // done is set only after serve returns; ReapFinished relies on it to join without a
            // long wait.
            started.done = true;
        });
    }
}

}  // namespace gateway_sim
