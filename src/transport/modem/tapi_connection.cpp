#include "transport/modem/tapi_connection.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/pump.h"
#include "platform/waits.h"
#include "transport/modem/hayes.h"
#include "transport/modem/modem_devices.h"

using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* kSourceName = "CTapiConnection";
constexpr milliseconds kCallSetUpBound{40000};
// An awaited text that never comes in a stream that never stops would hold Expect for ever;
// the handshake's texts come within seconds of the call.
constexpr milliseconds kExpectBound{60000};
// A result line longer than this is noise on the line, not a modem's answer.
constexpr std::size_t kMaxModemLine = 256;
constexpr std::string_view kErrorText = "ERROR";
// The awaited texts short enough for the early "ERROR" exit: "ERR", "ERRO" and "ERROR" itself.
// Shorter cuts ("E", "ER") would end the wait on any word that begins like "ERROR".
constexpr std::size_t kShortestErrorCut = 3;
// How long DTR stays down at a hang-up: a modem only takes a drop that lasts as the end of the
// call, not a glitch on the line.
constexpr milliseconds kDtrDropHold{1000};

// Raw octets at the link's speed and character format for the AT commands; this also brings
// the speed back from a previous hang-up's B0, which raises DTR again.
int SetCommandMode(int fd) {
    termios state{};
    if (::tcgetattr(fd, &state) != 0)
        return errno;
    ::cfmakeraw(&state);
    state.c_iflag &= ~static_cast<tcflag_t>(INPCK | ISTRIP | IXON | IXOFF);
    state.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARODD | CMSPAR | CSTOPB);
    state.c_cflag |= CS7 | PARENB | CREAD;
    state.c_cc[VMIN] = 0;
    state.c_cc[VTIME] = 0;
    if (::cfsetispeed(&state, B1200) != 0 || ::cfsetospeed(&state, B1200) != 0)
        return errno;
    if (::tcsetattr(fd, TCSANOW, &state) == 0)
        return 0;
    const int error = errno;
    // Refused because the terminal is already as close to these settings as it can be.
    termios now{};
    const bool usable = ::tcgetattr(fd, &now) == 0 && ::cfgetospeed(&now) == B1200 &&
                        (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
    return usable ? 0 : error;
}

void CloseDescriptor(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

CTapiConnection::CTapiConnection(DeviceTraceSink trace_sink)
    : link_(trace_sink), traceSink_(std::move(trace_sink)) {}

CTapiConnection::~CTapiConnection() {
    // No call can follow this one, and DTR stays down once dropped: no need to hold it.
    EndCall(false);
}

void CTapiConnection::SetTraceSink(DeviceTraceSink trace_sink) {
    link_.SetTraceSink(trace_sink);
    const std::lock_guard lock(traceMutex_);
    traceSink_ = std::move(trace_sink);
}

void CTapiConnection::SetCallEventCallback(CallEventCallback callback) {
    callback_ = std::move(callback);
}

bool CTapiConnection::Initialise() {
    if (initialised_)
        return true;
    if (initialising_)
        return false;
    initialising_ = true;
    const bool found = !FindModemDevices(kMaxModemDevices).empty();
    initialising_ = false;
    initialised_ = found;
    return found;
}

int CTapiConnection::ListModems(char (*slots)[kModemNameSize], std::size_t slot_count) {
    if (inUse_ || slots == nullptr || (!initialised_ && !Initialise()))
        return 0;
    int filled = 0;
    for (const ModemDevice& modem : FindModemDevices(kMaxModemDevices)) {
        if (static_cast<std::size_t>(filled) >= slot_count)
            break;
        char* slot = slots[filled];
        const std::size_t length = std::min(modem.name.size(), kModemNameSize - 1);
        std::memcpy(slot, modem.name.data(), length);
        slot[length] = '\0';
        ++filled;
    }
    return filled;
}

// ---------------------------------------------------------------------------------------------
// Placing the call

bool CTapiConnection::Dial(const char* dial_string, const char* country_code,
                           const char* modem_name) {
    if (inUse_)
        return false;
    if (!initialised_ && !Initialise())
        return false;
    if (dial_string == nullptr || std::strlen(dial_string) >= kDialStringSize ||
        !IsDialableString(dial_string)) {
        return false;
    }
    // A Hayes modem dials the digits as given; the country code has no part to play.
    [[maybe_unused]] const long country = country_code != nullptr ? std::atol(country_code) : 0;

    inUse_ = true;
    std::snprintf(dialString_, sizeof dialString_, "%s", dial_string);
    const auto deadline = steady_clock::now() + ScaledWait(kCallSetUpBound);
    const std::string dial_command = std::string("ATDT") + dialString_ + "\r";
    const bool placed = OpenModem(modem_name != nullptr ? modem_name : "") &&
                        SendCommand("ATZ\r") && AwaitCommandReply(deadline) &&
                        SendCommand("ATE0\r") && AwaitCommandReply(deadline) &&
                        SendCommand(dial_command) && AwaitCall(deadline) && OpenDataStream();
    if (!placed) {
        HangUp();
        return false;
    }
    return inUse_;
}

bool CTapiConnection::OpenModem(const char* modem_name) {
    const std::string_view wanted(modem_name);
    for (const ModemDevice& modem : FindModemDevices(kMaxModemDevices)) {
        if (!modem.name.starts_with(wanted))
            continue;
        modemFd_ = ::open(modem.path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (modemFd_ < 0) {
            TraceError("open: ", errno, __LINE__);
            return false;
        }
        if (const int error = SetCommandMode(modemFd_); error != 0) {
            TraceError("tcsetattr: ", error, __LINE__);
            return false;
        }
        int lines = TIOCM_DTR | TIOCM_RTS;
        // A pseudo-terminal has no modem lines; the speed above stands for DTR there.
        if (::ioctl(modemFd_, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
            TraceError("TIOCMBIS: ", errno, __LINE__);
        // Whatever the modem said before this call is no answer to our commands.
        ::tcflush(modemFd_, TCIOFLUSH);
        modemInput_.clear();
        return true;
    }
    char line[128] = {};
    std::snprintf(line, sizeof line, "No modem named \"%.60s\"\r\n", modem_name);
    Trace(line);
    return false;
}

bool CTapiConnection::SendCommand(std::string_view command) {
    std::size_t done = 0;
    while (done < command.size()) {
        if (modemFd_ < 0)
            return false;
        const ssize_t written = ::write(modemFd_, command.data() + done, command.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd watch{modemFd_, POLLOUT, 0};
            ::poll(&watch, 1, static_cast<int>(kPumpSlice.count()));
            RunPumpHook();
            if (!inUse_ || hangingUp_)
                return false;
            continue;
        }
        TraceError("write: ", errno, __LINE__);
        return false;
    }
    return true;
}

// Waits for the "OK" of a set-up command; any other result fails the set-up.
bool CTapiConnection::AwaitCommandReply(steady_clock::time_point deadline) {
    std::string line;
    while (ReadModemLine(&line, deadline)) {
        switch (ClassifyResultLine(line)) {
            case HayesResult::Ok:
                return true;
            case HayesResult::Other:
                continue;  // the echo of the command
            default:
                Trace("Modem refused a command: " + line + "\r\n");
                return false;
        }
    }
    return false;
}

// Turns the result lines of the dial command into call events until the call connects, ends,
// or the set-up bound passes.
bool CTapiConnection::AwaitCall(steady_clock::time_point deadline) {
    std::string line;
    while (inUse_ && !hangingUp_ && !callConnected_) {
        if (!ReadModemLine(&line, deadline))
            break;
        switch (ClassifyResultLine(line)) {
            case HayesResult::Connect:
                PostCallEvent(CallEvent::Connected);
                break;
            case HayesResult::Busy:
                PostCallEvent(CallEvent::Busy);
                break;
            case HayesResult::NoDialTone:
                PostCallEvent(CallEvent::NoDialTone);
                break;
            case HayesResult::NoAnswer:
                PostCallEvent(CallEvent::NoAnswer);
                break;
            case HayesResult::NoCarrier:
            case HayesResult::Error:
                PostCallEvent(CallEvent::Disconnected);
                break;
            case HayesResult::Ok:
            case HayesResult::Other:
                break;
        }
        DeliverCallEvents();
    }
    if (!callConnected_ && inUse_ && !hangingUp_ && steady_clock::now() >= deadline)
        Trace("The call was not answered within 40 seconds\r\n");
    return inUse_ && !hangingUp_ && callConnected_;
}

// One result line from the modem in command mode, waiting in slices and running the pump
// between them. False when the bound passes, the call is given up meanwhile, or the device fails.
bool CTapiConnection::ReadModemLine(std::string* line, steady_clock::time_point deadline) {
    for (;;) {
        const std::size_t end = modemInput_.find_first_of("\r\n");
        if (end != std::string::npos) {
            *line = modemInput_.substr(0, end);
            const bool ended_by_cr = modemInput_[end] == '\r';
            modemInput_.erase(0, end + 1);
            if (line->empty())
                continue;
            // What follows "CONNECT" is the start of the call's data.
            if (ClassifyResultLine(*line) == HayesResult::Connect) {
                if (ended_by_cr && !modemInput_.empty() && modemInput_.front() == '\n')
                    modemInput_.erase(0, 1);
                else
                    skipLineFeed_ = ended_by_cr && modemInput_.empty();
                carriedOctets_ = std::move(modemInput_);
                modemInput_.clear();
            }
            return true;
        }
        if (modemInput_.size() > kMaxModemLine)
            modemInput_.clear();
        if (modemFd_ < 0 || !inUse_ || hangingUp_)
            return false;
        const auto now = steady_clock::now();
        if (now >= deadline)
            return false;
        const auto left =
            std::chrono::duration_cast<milliseconds>(deadline - now) + milliseconds(1);
        pollfd watch{modemFd_, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(std::min(left, kPumpSlice).count()));
        if (ready > 0) {
            std::array<char, 128> block{};
            const ssize_t got = ::read(modemFd_, block.data(), block.size());
            if (got > 0) {
                modemInput_.append(block.data(), static_cast<std::size_t>(got));
                continue;
            }
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                TraceError("read: ", got == 0 ? EIO : errno, __LINE__);
                return false;
            }
        } else if (ready < 0 && errno != EINTR) {
            TraceError("poll: ", errno, __LINE__);
            return false;
        }
        RunPumpHook();
        DeliverCallEvents();
    }
}

bool CTapiConnection::OpenDataStream() {
    if (!link_.Open(modemFd_, kTeletelBaudRate, kTeletelDataBits, true, Parity::Even, StopBits::One,
                    kTeletelBufferCapacity)) {
        Trace("Unable to open the call's data stream\r\n");
        return false;
    }
    linkOwnsFd_ = true;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Ending the call

void CTapiConnection::HangUp() {
    EndCall(true);
}

void CTapiConnection::EndCall(bool hold_dtr_down) {
    if (hangingUp_ || !inUse_)
        return;
    hangingUp_ = true;
    const bool line_held = modemFd_ >= 0;
    if (line_held)
        DropDtr(modemFd_);
    link_.Close();
    if (linkOwnsFd_)
        modemFd_ = -1;
    CloseDescriptor(modemFd_);
    linkOwnsFd_ = false;
    // The modem must see DTR down, even when the next Dial follows at once.
    if (line_held && hold_dtr_down)
        PumpingSleep(ScaledWait(kDtrDropHold));
    modemInput_.clear();
    carriedOctets_.clear();
    skipLineFeed_ = false;
    dialString_[0] = '\0';
    callConnected_ = false;
    inUse_ = false;
    hangingUp_ = false;
}

void CTapiConnection::DropDtr(int fd) {
    int lines = TIOCM_DTR;
    if (::ioctl(fd, TIOCMBIC, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
        TraceError("TIOCMBIC: ", errno, __LINE__);
    // Output speed B0 drops DTR on any terminal, and is how the modem of a pseudo-terminal
    // sees the hang-up. The speed stays so until the next Dial sets it again.
    termios state{};
    if (::tcgetattr(fd, &state) == 0) {
        ::cfsetospeed(&state, B0);
        if (::tcsetattr(fd, TCSANOW, &state) != 0)
            TraceError("tcsetattr: ", errno, __LINE__);
    }
}

void CTapiConnection::Shutdown() {
    HangUp();
    initialised_ = false;
    const std::lock_guard lock(eventsMutex_);
    events_.clear();
}

// ---------------------------------------------------------------------------------------------
// Call events

void CTapiConnection::SetPendingEventsNotifier(std::function<void()> notifier) {
    {
        const std::lock_guard lock(eventsMutex_);
        pendingNotifier_ = std::move(notifier);
    }
    link_.SetReadEndedHandler([this] { NotifyPending(); });
}

void CTapiConnection::NotifyPending() {
    std::function<void()> notifier;
    {
        const std::lock_guard lock(eventsMutex_);
        notifier = pendingNotifier_;
    }
    if (notifier)
        notifier();
}

void CTapiConnection::PostCallEvent(CallEvent event) {
    {
        const std::lock_guard lock(eventsMutex_);
        events_.push_back(event);
    }
    NotifyPending();
}

void CTapiConnection::DeliverCallEvents() {
    // A callback that pumps may come back here; the outer call goes on with the queue.
    if (deliveringEvents_)
        return;
    deliveringEvents_ = true;
    for (;;) {
        CallEvent event;
        {
            const std::lock_guard lock(eventsMutex_);
            if (events_.empty())
                break;
            event = events_.front();
            events_.pop_front();
        }
        OnCallEvent(event);
        if (callback_)
            callback_(event);
    }
    deliveringEvents_ = false;
}

void CTapiConnection::OnCallEvent(CallEvent event) {
    switch (event) {
        case CallEvent::Connected:
            if (inUse_ && !hangingUp_)
                callConnected_ = true;
            break;
        case CallEvent::Disconnected:
        case CallEvent::Busy:
        case CallEvent::NoAnswer:
        case CallEvent::NoDialTone:
        case CallEvent::LineClosed:
            callConnected_ = false;
            HangUp();
            break;
    }
}

// The serial link's read side ends when the device hangs up under it: the call is over.
void CTapiConnection::NoticeDeadLink() {
    if (link_.IsOpen() && !link_.ReadThreadRunning() && link_.HeldOctets() == 0)
        PostCallEvent(CallEvent::LineClosed);
    DeliverCallEvents();
}

// ---------------------------------------------------------------------------------------------
// Text operations

bool CTapiConnection::WriteTexts(std::string_view first, std::string_view second) {
    if (!link_.IsOpen())
        return false;
    for (const std::string_view text : {first, second}) {
        if (!text.empty() && !link_.Write(text.data(), text.size())) {
            NoticeDeadLink();
            return false;
        }
    }
    return true;
}

bool CTapiConnection::ReadOctet(std::uint8_t* octet) {
    for (;;) {
        if (!carriedOctets_.empty()) {
            *octet = static_cast<std::uint8_t>(carriedOctets_.front());
            carriedOctets_.erase(0, 1);
        } else if (!link_.IsOpen() || !link_.Read(octet, 1)) {
            NoticeDeadLink();
            return false;
        }
        const bool skip = skipLineFeed_ && *octet == '\n';
        skipLineFeed_ = false;
        if (!skip)
            return true;
    }
}

bool CTapiConnection::Expect(std::string_view text, std::span<const std::uint8_t> mask) {
    if (text.size() > kMaxExpectedText)
        return false;
    const std::size_t size = text.size();
    std::array<std::uint8_t, kMaxExpectedText> window{};
    for (std::size_t i = 0; i < size; ++i) {
        if (!ReadOctet(&window[i]))
            return false;
    }
    const auto deadline = steady_clock::now() + ScaledWait(kExpectBound);
    const bool error_cut_applies = size >= kShortestErrorCut && size <= kErrorText.size();
    for (;;) {
        bool equal = true;
        for (std::size_t i = 0; i < size && equal; ++i) {
            const std::uint8_t bits = i < mask.size() ? mask[i] : 0xFF;
            equal = (window[i] & bits) == static_cast<std::uint8_t>(text[i]);
        }
        if (equal)
            return true;
        if (error_cut_applies &&
            std::equal(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(size),
                       kErrorText.begin())) {
            return false;
        }
        if (steady_clock::now() >= deadline) {
            Trace("Awaited text did not come\r\n");
            return false;
        }
        std::copy(window.begin() + 1, window.begin() + static_cast<std::ptrdiff_t>(size),
                  window.begin());
        if (!ReadOctet(&window[size - 1]))
            return false;
    }
}

int CTapiConnection::ReadLine(char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0)
        return 0;
    buffer[0] = '\0';
    std::size_t length = 0;
    while (length + 1 < size) {
        std::uint8_t octet = 0;
        if (!ReadOctet(&octet)) {
            buffer[0] = '\0';
            return 0;
        }
        buffer[length++] = static_cast<char>(octet);
        if (octet == '\r' || octet == '\n')
            break;
    }
    while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n'))
        --length;
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// ---------------------------------------------------------------------------------------------
// Traces

void CTapiConnection::Trace(std::string_view line) {
    const std::lock_guard lock(traceMutex_);
    if (traceSink_)
        traceSink_(line);
}

void CTapiConnection::TraceError(const char* prefix, int error_code, int line) {
    Trace(FormatTraceLine(prefix, error_code, kSourceName, line));
}

}  // namespace ondapost::transport
