/*
 * Runs a character device as a connection served by one reader thread and one writer thread. Open
 * sets the line up, makes the descriptor non-blocking, allocates the ring buffer and two eventfds,
 * then starts both threads; the stop event ends them and the message event wakes the writer. The
 * reader moves port octets into the ring buffer, which Read drains under bufferMutex_. Write
 * queues a copy under queueMutex_ and waits on stateChanged_ until the writer's ticket count
 * reaches its own. Read and Write run the pump hook while waiting, and Close stops both threads
 * before releasing everything.
 */
#include "transport/device/device_connection.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/pump.h"
#include "platform/waits.h"

using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* kSourceName = "DeviceConnection";
constexpr milliseconds kReadTimeout{30000};
constexpr milliseconds kThreadStopTimeout{10000};
constexpr milliseconds kWriteCheckInterval{100};
constexpr milliseconds kStartUpPause{200};
constexpr std::size_t kReadBlockSize = 2048;
// While the ring buffer is full the read thread leaves the octets in the port and looks for
// room again this often.
constexpr milliseconds kFullBufferRecheck{5};

enum class SettingsMoment { Before, After, Reported };

// Formats one of three trace lines about the port settings: as found, as wanted, and as the device
// reports them afterwards.
std::string SettingsLine(SettingsMoment moment, const SerialSettings& settings) {
    const int baud = settings.baud_rate;
    const int enabled = settings.parity_enabled ? 1 : 0;
    const int parity = static_cast<int>(settings.parity);
    const int data = settings.data_bits;
    const int stop = static_cast<int>(settings.stop_bits);
    char line[160] = {};
    switch (moment) {
        case SettingsMoment::Before:
            std::snprintf(line, sizeof line, "Avant : baud=%d  parity=%d (%d)  data=%d stop=%d\n",
                          baud, enabled, parity, data, stop);
            break;
        case SettingsMoment::After:
            std::snprintf(line, sizeof line, "Apr\xE8s : baud=%d  parity=%d (%d) data=%d stop=%d\n",
                          baud, enabled, parity, data, stop);
            break;
        case SettingsMoment::Reported:
            std::snprintf(line, sizeof line,
                          "Port reports: baud=%d  parity=%d (%d) data=%d stop=%d\n", baud, enabled,
                          parity, data, stop);
            break;
    }
    return line;
}

// Adds 1 to the eventfd counter, which then stays readable until DrainEvent reads it back to zero.
void SignalEvent(int event_fd) {
    const std::uint64_t one = 1;
    // Only fails when the counter would overflow, and then the event is raised anyway.
    [[maybe_unused]] const ssize_t written = ::write(event_fd, &one, sizeof one);
}

void DrainEvent(int event_fd) {
    std::uint64_t value = 0;
    [[maybe_unused]] const ssize_t got = ::read(event_fd, &value, sizeof value);
}

// A zero-timeout poll: tells whether the event is raised without consuming it.
bool EventSignalled(int event_fd) {
    pollfd watch{event_fd, POLLIN, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & POLLIN) != 0;
}

// Leaves fd at -1, so a second call with the same variable does nothing.
void CloseDescriptor(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

DeviceConnection::DeviceConnection(DeviceTraceSink trace_sink)
    : traceSink_(std::move(trace_sink)) {}

DeviceConnection::~DeviceConnection() {
    Close();
}

void DeviceConnection::SetTraceSink(DeviceTraceSink trace_sink) {
    const std::lock_guard lock(traceMutex_);
    traceSink_ = std::move(trace_sink);
}

bool DeviceConnection::Open(int port, int baud_rate, int data_bits, bool parity_enabled,
                            Parity parity, StopBits stop_bits, std::size_t buffer_capacity) {
    // Refuses a second Open while a port is held, a negative descriptor and a zero capacity. After
    // that, only a character device is accepted.
    if (port_ >= 0 || port < 0 || buffer_capacity == 0)
        return false;
    struct stat status {};
    if (::fstat(port, &status) != 0) {
        TraceError("fstat: ", errno, __LINE__);
        return false;
    }
    if (!S_ISCHR(status.st_mode))
        return false;

    // Kept to give the descriptor back as it came when Open fails.
    termios saved_state{};
    if (::tcgetattr(port, &saved_state) != 0) {
        TraceError("tcgetattr: ", errno, __LINE__);
        return false;
    }
    const int saved_flags = ::fcntl(port, F_GETFL);
    // Restores the saved attributes and flags. Each failure from the settings call on runs it, and
    // the descriptor itself stays open.
    const auto give_back = [&] {
        ::tcsetattr(port, TCSANOW, &saved_state);
        if (saved_flags >= 0)
            ::fcntl(port, F_SETFL, saved_flags);
    };

    SerialSettings before;
    if (const int error = ReadSerialSettings(port, &before); error != 0) {
        TraceError("tcgetattr: ", error, __LINE__);
        return false;
    }
    Trace(SettingsLine(SettingsMoment::Before, before));
    const SerialSettings wanted{baud_rate, parity_enabled, parity, data_bits, stop_bits};
    Trace(SettingsLine(SettingsMoment::After, wanted));
    int error = ApplySerialSettings(port, wanted);
    if (error == EINVAL && SerialSettingsSupported(wanted)) {
        // A pseudo-terminal keeps its own character format, and refuses the whole call when
        // that format is all that would change. Apply the rest (raw mode, speed, stop bits)
        // with the format the device keeps; the link works the same.
        SerialSettings kept = wanted;
        kept.data_bits = before.data_bits;
        kept.parity_enabled = before.parity_enabled;
        kept.parity = before.parity;
        error = ApplySerialSettings(port, kept);
    }
    if (error != 0) {
        TraceError("tcsetattr: ", error, __LINE__);
        give_back();
        return false;
    }
    // Some devices (a pseudo-terminal) take the call but keep their own character format;
    // the link still works, so say what the device reports and carry on.
    SerialSettings taken;
    if (ReadSerialSettings(port, &taken) == 0 && !(taken == wanted)) {
        Trace(SettingsLine(SettingsMoment::Reported, taken));
    }

    // Both threads wait in poll(), so reads and writes must never block.
    if (saved_flags < 0 || ::fcntl(port, F_SETFL, saved_flags | O_NONBLOCK) != 0) {
        TraceError("fcntl: ", errno, __LINE__);
        give_back();
        return false;
    }

    bool allocated = false;
    {
        const std::lock_guard lock(bufferMutex_);
        allocated = ringBuffer_.Allocate(buffer_capacity);
        // Reset with the buffer, so the count covers this opening only.
        droppedOctets_ = 0;
    }
    if (!allocated) {
        TraceError("LocalAlloc: ", ENOMEM, __LINE__);
        give_back();
        return false;
    }

    stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    messageEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Either eventfd may have failed; ReleaseEvents below closes only a created one, because
    // CloseDescriptor skips negative descriptors.
    if (stopEvent_ < 0 || messageEvent_ < 0) {
        TraceError("Unable to CreateEvent: ", errno, __LINE__);
    }
    if (stopEvent_ < 0 || messageEvent_ < 0 || !StartThreads(port)) {
        ReleaseEvents();
        const std::lock_guard lock(bufferMutex_);
        ringBuffer_.Release();
        give_back();
        return false;
    }
    // Open and Close both go by port_, so the connection counts as open only from here. The
    // threads got the descriptor as an argument instead.
    port_ = port;
    std::this_thread::sleep_for(ScaledWait(kStartUpPause));
    return true;
}

bool DeviceConnection::StartThreads(int port) {
    try {
        // Set before the thread exists, so Read never takes a just-started read side for ended.
        readRunning_ = true;
        readThread_ = std::thread(&DeviceConnection::ReadThreadMain, this, port);
    } catch (const std::system_error& failure) {
        readRunning_ = false;
        TraceError("Unable to create Read thread", failure.code().value(), __LINE__);
        return false;
    }
    try {
        writeRunning_ = true;
        writeThread_ = std::thread(&DeviceConnection::WriteThreadMain, this, port);
    } catch (const std::system_error& failure) {
        writeRunning_ = false;
        TraceError("Unable to create Write thread", failure.code().value(), __LINE__);
        // The read thread already runs; the stop event ends its poll so the join can return.
        SignalEvent(stopEvent_);
        readThread_.join();
        return false;
    }
    return true;
}

void DeviceConnection::Close() {
    if (port_ < 0)
        return;
    // closing_ makes Read, Write and PostThreadMessage give up while the threads are being
    // stopped.
    closing_ = true;
    SignalEvent(stopEvent_);
    StopThread(readThread_, readRunning_, TCIFLUSH, "Read");
    StopThread(writeThread_, writeRunning_, TCOFLUSH, "Write");
    // The eventfds and the port are closed only after both threads have been joined, since each
    // thread polls them.
    ReleaseEvents();
    CloseDescriptor(port_);
    {
        const std::lock_guard lock(bufferMutex_);
        ringBuffer_.Release();
    }
    {
        const std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    closing_ = false;
}

// The flush drops what the port still queues, input for the reader and output for the writer. The
// wait ends when the thread clears its running flag, which it does just before signalling
// stateChanged_. On time-out only a line is traced, and the join still waits.
void DeviceConnection::StopThread(std::thread& thread, const std::atomic<bool>& running,
                                  int purge_queue, const char* name) {
    ::tcflush(port_, purge_queue);
    // Each thread blocks only in poll() with the stop event among the descriptors it watches,
    // so it ends as soon as the event is signalled; the bound only guards against a trace
    // sink that never returns.
    std::unique_lock lock(stateMutex_);
    if (!stateChanged_.wait_for(lock, ScaledWait(kThreadStopTimeout),
                                [&running] { return !running.load(); })) {
        lock.unlock();
        char line[96] = {};
        std::snprintf(line, sizeof line, "%s thread did not stop within 10 seconds\r\n", name);
        Trace(line);
    } else {
        lock.unlock();
    }
    if (thread.joinable())
        thread.join();
}

void DeviceConnection::ReleaseEvents() {
    CloseDescriptor(stopEvent_);
    CloseDescriptor(messageEvent_);
}

// Taking and releasing stateMutex_ first means a waiter that has just checked its predicate under
// the lock is already waiting when notify_all runs. A flag changed outside the mutex is therefore
// not missed.
void DeviceConnection::SignalStateChange() {
    { const std::lock_guard lock(stateMutex_); }
    stateChanged_.notify_all();
}

// ---------------------------------------------------------------------------------------------
// Read side

void DeviceConnection::ReadThreadMain(int port) {
    // A first, silent reading of the line-error counters sets the baseline that later readings
    // compare with.
    WatchLineErrors(port, false);
    bool stopped = false;
    for (;;) {
        if (FreeRoom() == 0) {
            // The reader is behind: what arrives waits in the port (whose own buffer holds the
            // sender back) instead of being lost, until the reader has taken some octets out.
            pollfd stop{stopEvent_, POLLIN, 0};
            // Only the stop event is polled here, so the port is not read until Read frees room.
            stopped = ::poll(&stop, 1, static_cast<int>(kFullBufferRecheck.count())) > 0;
            if (stopped)
                break;
            continue;
        }
        std::array<pollfd, 2> watch{{{stopEvent_, POLLIN, 0}, {port, POLLIN, 0}}};
        if (::poll(watch.data(), watch.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            TraceError("  R:  Read WAIT_FAILED: ", errno, __LINE__);
            break;
        }
        // The stop event is checked before the port, so a stop ends the loop even while octets
        // keep arriving.
        if (watch[0].revents != 0) {
            stopped = true;
            break;
        }
        if ((watch[1].revents & POLLNVAL) != 0)
            break;  // the port was closed under the thread
        if (watch[1].revents != 0 && !ReadAvailable(port, watch[1].revents))
            break;
    }
    ::tcflush(port, TCIFLUSH);
    {
        const std::lock_guard lock(bufferMutex_);
        // Changed under bufferMutex_, the mutex that Read's predicate is checked under, so a Read
        // waiting for octets wakes and sees the end.
        readRunning_ = false;
    }
    octetsArrived_.notify_all();
    SignalStateChange();
    // readEnded_ runs only when the loop ended by itself (a hang-up, a closed port, a poll error),
    // not on a requested stop.
    if (!stopped && readEnded_)
        readEnded_();
}

// Takes what the port holds into the ring buffer; false when the read side must end.
bool DeviceConnection::ReadAvailable(int port, short events) {
    std::array<std::uint8_t, kReadBlockSize> block{};
    // Only this thread appends, so the room can only grow until the octets are stored.
    const std::size_t room = std::min(block.size(), FreeRoom());
    if (room == 0)
        return true;
    const ssize_t got = ::read(port, block.data(), room);
    if (got > 0) {
        const auto size = static_cast<std::size_t>(got);
        {
            const std::lock_guard lock(bufferMutex_);
            // Append returns how many octets it stored, and the rest is counted as dropped; 100
            // read with 60 stored adds 40.
            droppedOctets_ += size - ringBuffer_.Append(block.data(), size);
        }
        octetsArrived_.notify_all();
        // Counters are compared after each read only while a reading of them has worked.
        if (lineErrorsWatched_)
            WatchLineErrors(port, true);
        return true;
    }
    if (got == 0) {
        // Nothing to read although poll() woke us: the line hung up (end of file).
        if ((events & (POLLHUP | POLLERR)) == 0)
            return true;
        Trace("  R:  The line hung up\r\n");
        return false;
    }
    // EAGAIN and EINTR are transient. EBADF means the port was closed and ends the thread without
    // a trace.
    if (errno == EAGAIN || errno == EINTR)
        return true;
    if (errno != EBADF)
        TraceError("Unexpected ReadFile error: ", errno, __LINE__);
    return false;
}

// The line-error event: the device's cumulative error counters, compared after every read.
void DeviceConnection::WatchLineErrors(int port, bool report) {
    serial_icounter_struct counters{};
    if (::ioctl(port, TIOCGICOUNT, &counters) != 0) {
        const int error = errno;
        // A failed first reading turns watching off, silently for a device without counters; a
        // failed later reading is traced and also turns it off.
        if (!report) {
            lineErrorsWatched_ = false;
            // A device without counters (a pseudo-terminal) simply has no line errors to show.
            if (error != ENOTTY && error != EINVAL)
                TraceError("  R:  Unable to SetCommMask: ", error, __LINE__);
        } else {
            TraceError("ClearCommError: ", error, __LINE__);
            lineErrorsWatched_ = false;
        }
        return;
    }
    // Break and buffer-overrun counts are summed and compared as one figure.
    const int other = counters.brk + counters.buf_overrun;
    if (report) {
        LineErrors found;
        found.framing = counters.frame != lastFrame_;
        found.overrun = counters.overrun != lastOverrun_;
        found.parity = counters.parity != lastParity_;
        found.other = other != lastOther_;
        if (found.framing || found.overrun || found.parity || found.other) {
            Trace("  R:  " + LineErrorText(found) + "\r\n");
        }
    }
    // Each reading replaces the stored values, so a change is reported once. A framing count going
    // from 3 to 4 gives one trace line, and a following read still at 4 gives none.
    lineErrorsWatched_ = true;
    lastFrame_ = counters.frame;
    lastOverrun_ = counters.overrun;
    lastParity_ = counters.parity;
    lastOther_ = other;
}

bool DeviceConnection::Read(void* buffer, std::size_t count) {
    // A null buffer passes only with a zero count, which returns true at once.
    if (!IsOpen() || (buffer == nullptr && count > 0))
        return false;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const auto deadline = steady_clock::now() + ScaledWait(kReadTimeout);
    std::size_t delivered = 0;
    while (delivered < count) {
        // The pump may have run a hang-up that closed the connection.
        if (!IsOpen() || closing_)
            break;
        std::size_t taken = 0;
        bool dead = false;
        {
            std::unique_lock lock(bufferMutex_);
            // Buffered octets are taken before the read side's end is considered, so octets that
            // arrived before a hang-up are still delivered.
            taken = ringBuffer_.Take(out + delivered, count - delivered);
            dead = taken == 0 && !readRunning_;
            if (taken == 0 && !dead) {
                // Each wait is cut at kPumpSlice so the pump hook runs between waits, and none
                // goes past the overall deadline.
                const auto slice_end = std::min(steady_clock::now() + kPumpSlice, deadline);
                octetsArrived_.wait_until(
                    lock, slice_end, [this] { return ringBuffer_.held() > 0 || !readRunning_; });
            }
        }
        delivered += taken;
        // Nothing more can arrive once the read side has ended.
        if (dead || steady_clock::now() >= deadline)
            break;
        if (taken == 0)
            RunPumpHook();
    }
    // True only when all count octets came in time. On false, the octets taken so far are already
    // in buffer and gone from the ring.
    return delivered == count;
}

// The read thread relies on this to decide whether it may read the port at all.
std::size_t DeviceConnection::FreeRoom() const {
    const std::lock_guard lock(bufferMutex_);
    return ringBuffer_.capacity() - ringBuffer_.held();
}

std::size_t DeviceConnection::HeldOctets() const {
    const std::lock_guard lock(bufferMutex_);
    return ringBuffer_.held();
}

std::size_t DeviceConnection::DroppedOctets() const {
    const std::lock_guard lock(bufferMutex_);
    return droppedOctets_;
}

// ---------------------------------------------------------------------------------------------
// Write side

bool DeviceConnection::PostThreadMessage(unsigned message, std::vector<std::uint8_t> octets) {
    if (!IsOpen() || closing_ || !writeRunning_)
        return false;
    // Only write requests get a ticket, numbered 1, 2, 3 in posting order; other messages carry 0.
    const std::uint64_t ticket = message == kWriteRequestMessage ? ++postedWrites_ : 0;
    {
        const std::lock_guard lock(queueMutex_);
        queue_.push_back(ThreadMessage{message, std::move(octets), ticket});
    }
    SignalEvent(messageEvent_);
    return true;
}

bool DeviceConnection::Write(const void* octets, std::size_t count) {
    if (!IsOpen() || closing_ || !writeRunning_ || (octets == nullptr && count > 0))
        return false;
    if (count == 0)
        return true;
    // The queue keeps its own copy, since a request may still sit queued when Write returns false.
    std::vector<std::uint8_t> copy;
    try {
        const auto* first = static_cast<const std::uint8_t*>(octets);
        copy.assign(first, first + count);
    } catch (const std::bad_alloc&) {
        TraceError("  (Write) LocalAlloc: ", ENOMEM, __LINE__);
        return false;
    }
    if (!PostThreadMessage(kWriteRequestMessage, std::move(copy)))
        return false;
    // The writer sets writtenWrites_ to each request's ticket in queue order, so reaching this
    // ticket means this request and all earlier ones were written.
    const std::uint64_t ticket = postedWrites_;
    for (;;) {
        if (writtenWrites_ >= ticket)
            return true;
        // Not written: the connection closed meanwhile, or the write thread ended on an error.
        if (!IsOpen() || closing_ || !writeRunning_)
            return false;
        // Runs the pump, then waits at most kWriteCheckInterval on stateChanged_, which the writer
        // signals after each request and when it ends.
        RunPumpHook();
        std::unique_lock lock(stateMutex_);
        stateChanged_.wait_for(lock, ScaledWait(kWriteCheckInterval),
                               [&] { return writtenWrites_ >= ticket || !writeRunning_; });
    }
}

// Takes the oldest message under queueMutex_; false when the queue is empty.
bool DeviceConnection::TakeMessage(ThreadMessage* message) {
    const std::lock_guard lock(queueMutex_);
    if (queue_.empty())
        return false;
    *message = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void DeviceConnection::WriteThreadMain(int port) {
    for (;;) {
        // Checked before each queued request, so a stop leaves later requests unsent.
        if (EventSignalled(stopEvent_))
            break;
        ThreadMessage message;
        if (!TakeMessage(&message)) {
            std::array<pollfd, 2> watch{{{stopEvent_, POLLIN, 0}, {messageEvent_, POLLIN, 0}}};
            if (::poll(watch.data(), watch.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                TraceError("W:  Write WAIT_FAILED: ", errno, __LINE__);
                break;
            }
            if (watch[0].revents != 0)
                break;
            // Reading resets the eventfd counter. Several posts between two wakes give one wake,
            // and the loop then takes every queued message before waiting again.
            if (watch[1].revents != 0)
                DrainEvent(messageEvent_);
            continue;
        }
        if (message.id != kWriteRequestMessage) {
            char line[96] = {};
            std::snprintf(line, sizeof line, "W:  Unexpected message posted to Write thread: %ui\n",
                          message.id);
            Trace(line);
            continue;
        }
        // A failed request ends the thread without advancing writtenWrites_, so the waiting Write
        // sees writeRunning_ false and returns false.
        if (!WriteRequest(port, message.octets))
            break;
        writtenWrites_ = message.ticket;
        SignalStateChange();
    }
    ::tcflush(port, TCOFLUSH);
    // From here, Write and PostThreadMessage refuse new requests.
    writeRunning_ = false;
    SignalStateChange();
}

// Writes every octet of one request; false on a failure or when told to stop.
bool DeviceConnection::WriteRequest(int port, const std::vector<std::uint8_t>& octets) {
    std::size_t done = 0;
    while (done < octets.size()) {
        // write may take only part of the request; the next pass sends the rest from done on.
        const ssize_t written = ::write(port, octets.data() + done, octets.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EBADF)
            return false;
        if (written < 0 && errno != EAGAIN) {
            Trace("W:  Error to writing to CommFile\n");
            return false;
        }
        // The port's output queue is full: wait until it drains or we are told to stop.
        std::array<pollfd, 2> watch{{{stopEvent_, POLLIN, 0}, {port, POLLOUT, 0}}};
        if (::poll(watch.data(), watch.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            TraceError("W:  Write WAIT_FAILED: ", errno, __LINE__);
            return false;
        }
        if (watch[0].revents != 0 || (watch[1].revents & POLLNVAL) != 0)
            return false;
        // An error or hang-up without POLLOUT means the output queue will not drain, so the
        // request fails.
        if ((watch[1].revents & POLLOUT) == 0 && (watch[1].revents & (POLLERR | POLLHUP)) != 0) {
            TraceError("W:  Error writing to CommFile while waiting", EIO, __LINE__);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Traces

void DeviceConnection::Trace(std::string_view line) {
    // traceMutex_ serialises sink calls from the caller and both threads, and their replacement by
    // SetTraceSink.
    const std::lock_guard lock(traceMutex_);
    if (traceSink_)
        traceSink_(line);
}

// FormatTraceLine builds the line from the prefix, the error code, kSourceName and the given
// source line.
void DeviceConnection::TraceError(const char* prefix, int error_code, int line) {
    Trace(FormatTraceLine(prefix, error_code, kSourceName, line));
}

}  // namespace ondapost::transport
