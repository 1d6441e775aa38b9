// DeviceConnection: the byte stream over the port of a connected modem call.
//
// A read thread waits on the port and stores what arrives in a ring buffer; a write thread
// takes write requests from its queue and writes them out. The owner's thread (the user
// interface thread) reads from the ring buffer and posts writes, running the pump hook
// (platform/pump.h) while it waits, so the caller's window stays alive during a call.
//
// Threading: Open, Close, Read, Write and PostThreadMessage belong to one owner thread. Close may
// also be called from inside the pump hook while a Read or a Write of the same thread waits (a
// hang-up from the telephony callback); the waiting call then returns false.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "transport/device/device_trace.h"
#include "transport/device/ring_buffer.h"
#include "transport/device/serial_settings.h"

namespace ondapost::transport {

// The thread message that carries a write request (the first user message plus one).
inline constexpr unsigned kWriteRequestMessage = 0x0401;

// Settings of the Télétel link.
inline constexpr int kTeletelBaudRate = 1200;
inline constexpr int kTeletelDataBits = 7;
inline constexpr std::size_t kTeletelBufferCapacity = 2048;

class DeviceConnection {
  public:
    explicit DeviceConnection(DeviceTraceSink trace_sink = {});
    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    // Replaces the trace sink (an empty sink drops the lines).
    void SetTraceSink(DeviceTraceSink trace_sink);

    // Called on the read thread when the read side ends by itself (a hang-up or an error of
    // the port), not when Close stops it. Set it while the connection is closed.
    void SetReadEndedHandler(std::function<void()> handler) { readEnded_ = std::move(handler); }

    // Takes the port, sets it up and starts both threads. The port must be a terminal
    // character device and no port may be open already. On success the connection owns the
    // descriptor and Close closes it; on failure the caller keeps it, unchanged.
    bool Open(int port, int baud_rate, int data_bits, bool parity_enabled, Parity parity,
              StopBits stop_bits, std::size_t buffer_capacity);

    // Stops both threads, closes the port and frees the ring buffer. Nothing when closed.
    void Close();

    // Hands the octets to the write thread and waits until it has written them.
    bool Write(const void* octets, std::size_t count);

    // Delivers exactly count octets, waiting at most the (scaled) 30 seconds.
    bool Read(void* buffer, std::size_t count);

    // Posts a message to the write thread's queue; kWriteRequestMessage carries the octets to
    // write. Any other message is traced and dropped. False when no write thread runs.
    bool PostThreadMessage(unsigned message, std::vector<std::uint8_t> octets = {});

    bool IsOpen() const { return port_ >= 0; }
    // Octets received and not yet read.
    std::size_t HeldOctets() const;
    // Octets lost for want of room in the ring buffer. The read thread takes no more than the
    // room left off the port, so this stays 0: a full buffer holds the sender back instead.
    std::size_t DroppedOctets() const;
    // Whether the read thread still takes octets off the port (it ends on a hang-up or error).
    bool ReadThreadRunning() const { return readRunning_.load(); }
    bool WriteThreadRunning() const { return writeRunning_.load(); }

  private:
    struct ThreadMessage {
        unsigned id;
        std::vector<std::uint8_t> octets;
        std::uint64_t ticket;  // write requests are numbered in the order they are posted
    };

    void ReadThreadMain(int port);
    bool ReadAvailable(int port, short events);
    void SignalStateChange();
    void WatchLineErrors(int port, bool report);
    void WriteThreadMain(int port);
    bool WriteRequest(int port, const std::vector<std::uint8_t>& octets);
    bool TakeMessage(ThreadMessage* message);
    void StopThread(std::thread& thread, const std::atomic<bool>& running, int purge_queue,
                    const char* name);
    bool StartThreads(int port);
    void ReleaseEvents();

    std::size_t FreeRoom() const;
    void Trace(std::string_view line);
    // `line` is the source line of the failing call (__LINE__ at the call site).
    void TraceError(const char* prefix, int error_code, int line);

    int port_ = -1;
    int stopEvent_ = -1;     // eventfd, never drained once signalled: a manual-reset event
    int messageEvent_ = -1;  // eventfd raised for each message posted to the write thread
    std::atomic<bool> closing_{false};

    std::thread readThread_;
    std::thread writeThread_;
    std::atomic<bool> readRunning_{false};
    std::atomic<bool> writeRunning_{false};
    // Signalled when a thread ends or a write request has been written.
    std::mutex stateMutex_;
    std::condition_variable stateChanged_;

    // Write requests posted and written, by number: a Write is done once the write thread has
    // written through its own number, whatever happens to the connection afterwards.
    std::uint64_t postedWrites_ = 0;  // owner thread only
    std::atomic<std::uint64_t> writtenWrites_{0};
    std::mutex queueMutex_;
    std::deque<ThreadMessage> queue_;

    mutable std::mutex bufferMutex_;
    std::condition_variable octetsArrived_;
    RingBuffer ringBuffer_;
    std::size_t droppedOctets_ = 0;

    // Cumulative line-error counters of the port, when the device keeps them.
    bool lineErrorsWatched_ = false;
    int lastFrame_ = 0, lastOverrun_ = 0, lastParity_ = 0, lastOther_ = 0;

    std::mutex traceMutex_;
    DeviceTraceSink traceSink_;
    std::function<void()> readEnded_;
};

}  // namespace ondapost::transport
