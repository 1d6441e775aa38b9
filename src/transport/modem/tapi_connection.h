// CTapiConnection: a Télétel modem call and the text operations spoken over it.
//
// Our telephony layer places calls on Hayes modems (modem_devices.h says where modems are
// found). Dial opens the modem's device, resets it ("ATZ", "ATE0"), dials with "ATDT" and turns
// the modem's result lines into call events; once connected, the open device becomes the call's
// data stream, a DeviceConnection at 1200 baud, 7 data bits, even parity, one stop bit. HangUp
// drops DTR, the modem's signal to end the call, and closes the device.
//
// Threading: every operation belongs to the owner's thread (the user interface thread). Waits
// run the pump hook (platform/pump.h), so the owner may call HangUp from inside the pump while a
// Dial, a read or a write waits: the waiting operation then fails. Call events may be posted
// from any thread; they reach the callback on the owner's thread, while a Dial or a read waits
// or when DeliverCallEvents runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "transport/device/device_connection.h"
#include "transport/link/text_link.h"

namespace ondapost::transport {

// Size of one slot filled by ListModems: a name of at most 49 characters and its NUL.
inline constexpr std::size_t kModemNameSize = 50;
// Devices examined by ListModems and Dial.
inline constexpr std::size_t kMaxModemDevices = 30;
// Longest text Expect waits for.
inline constexpr std::size_t kMaxExpectedText = 100;
// Room for the address being dialled, NUL included.
inline constexpr std::size_t kDialStringSize = 64;

// The states of a call the link reacts to.
enum class CallEvent {
    Connected,     // the remote modem answered ("CONNECT")
    Disconnected,  // the call ended or never started ("NO CARRIER", "ERROR")
    Busy,          // "BUSY"
    NoAnswer,      // "NO ANSWER"
    NoDialTone,    // "NO DIALTONE"
    LineClosed,    // the device went away under a connected call
};

// Told of each call event after the link has acted on it.
using CallEventCallback = std::function<void(CallEvent)>;

class CTapiConnection : public TextLink {
  public:
    explicit CTapiConnection(DeviceTraceSink trace_sink = {});
    ~CTapiConnection() override;
    CTapiConnection(const CTapiConnection&) = delete;
    CTapiConnection& operator=(const CTapiConnection&) = delete;

    // Receives the trace lines of the modem commands and of the serial link.
    void SetTraceSink(DeviceTraceSink trace_sink);
    void SetCallEventCallback(CallEventCallback callback);

    // Between operations nothing waits on the line, so a call that ends then (the far end
    // hangs up, the modem drops the line) would only be noticed by the next operation. The
    // notifier is called from any thread when something waits for the owner's thread: a
    // posted call event, or the line's read side ending. The program answers it by queueing a
    // call of DeliverPendingEvents on its event loop. Set it before the first Dial.
    void SetPendingEventsNotifier(std::function<void()> notifier);
    // From the owner's event loop: notices a line that ended since the last operation (a
    // LineClosed event, once every received octet has been read) and delivers the queued call
    // events to the callback.
    void DeliverPendingEvents() { NoticeDeadLink(); }

    // Opens the telephony session. True when already open; false while an initialisation runs
    // or when no modem is found (the next call looks again).
    bool Initialise();

    // Copies the names of the usable modems (at most 49 characters each) into consecutive
    // slots and returns how many were filled; 0 while a call is in use.
    int ListModems(char (*slots)[kModemNameSize], std::size_t slot_count);

    // Calls `dial_string` on the first usable modem whose name begins with `modem_name` (any
    // modem when it is empty). `country_code` is read as a number and has no use with a Hayes
    // modem. True when the call is connected and its data stream open; every failure hangs up
    // and leaves the connection ready for another Dial. Set-up is bounded by 40 seconds.
    bool Dial(const char* dial_string, const char* country_code, const char* modem_name);

    // Ends the call: drops DTR, closes the data stream and the device, and keeps DTR down for
    // a second (running the pump) so that the modem sees it. Nothing when no call is in use or
    // a hang-up already runs.
    void HangUp();

    // Hangs up and closes the telephony session.
    void Shutdown();

    bool WriteTexts(std::string_view first, std::string_view second) override;

    // Waits for `text` (at most 100 octets) on the line, each received octet ANDed with the
    // mask's octet when a mask is given (missing mask octets compare whole). Ends with false
    // on a failed read, or at once when the modem answers "ERROR" to a short awaited text.
    bool Expect(std::string_view text, std::span<const std::uint8_t> mask = {});

    int ReadLine(char* buffer, std::size_t size) override;

    // Queues a call event for the owner's thread (any thread).
    void PostCallEvent(CallEvent event);
    // Acts on the queued call events and tells the callback (owner's thread).
    void DeliverCallEvents();

    bool IsInitialised() const { return initialised_; }
    bool IsInUse() const { return inUse_; }
    bool IsCallConnected() const { return callConnected_; }
    const char* DialString() const { return dialString_; }

  private:
    bool OpenModem(const char* modem_name);
    bool SendCommand(std::string_view command);
    bool AwaitCommandReply(std::chrono::steady_clock::time_point deadline);
    bool AwaitCall(std::chrono::steady_clock::time_point deadline);
    bool ReadModemLine(std::string* line, std::chrono::steady_clock::time_point deadline);
    bool OpenDataStream();
    bool ReadOctet(std::uint8_t* octet);
    void EndCall(bool hold_dtr_down);
    void DropDtr(int fd);
    void NoticeDeadLink();
    void NotifyPending();
    void OnCallEvent(CallEvent event);
    void Trace(std::string_view line);
    void TraceError(const char* prefix, int error_code, int line);

    bool initialised_ = false;
    bool initialising_ = false;
    bool inUse_ = false;
    bool hangingUp_ = false;
    bool callConnected_ = false;
    bool deliveringEvents_ = false;
    char dialString_[kDialStringSize] = {};

    int modemFd_ = -1;           // the open modem device during a call
    bool linkOwnsFd_ = false;    // the serial link closes the device from now on
    std::string modemInput_;     // received in command mode, not yet split into lines
    std::string carriedOctets_;  // data that came right behind "CONNECT", read first
    bool skipLineFeed_ = false;  // "CONNECT" ended with CR: its LF may follow in the data

    DeviceConnection link_;

    std::mutex eventsMutex_;
    std::deque<CallEvent> events_;
    CallEventCallback callback_;
    std::function<void()> pendingNotifier_;  // guarded by eventsMutex_

    std::mutex traceMutex_;
    DeviceTraceSink traceSink_;
};

}  // namespace ondapost::transport
