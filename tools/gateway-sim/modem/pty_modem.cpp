/*
 * Emulates a Hayes modem on a pseudo-terminal. Start opens the master side, holds the client's
 * side open itself, and runs Loop on its own thread until Stop wakes it through an eventfd. Each
 * turn, Loop polls the master, the wake descriptor and an optional inotify watch for client
 * closes. It drops the line on a close or a DTR drop, runs the ring, answer and escape-guard
 * timers, and feeds input to the command parser or to the call's TeletelService, depending on
 * state_. All replies collect in output_ and go out in non-blocking writes at the end of each
 * turn; last_dial_string_ is guarded by dial_mutex_.
 */
#include "gateway-sim/modem/pty_modem.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/registry.h"
#include "platform/waits.h"

using namespace ondapost::platform;

namespace gateway_sim {
namespace {

// A command line longer than this keeps its first 255 characters and, if it starts with AT, is
// answered ERROR when its end comes.
constexpr size_t kMaxCommandChars = 255;
// What the modem holds for a client that does not read; beyond it, output is dropped.
constexpr size_t kMaxPendingOutput = 8u << 20;
constexpr char kDefaultPrompt[] = "Tapez le code";
constexpr char kDefaultCode[] = "ORVELSMS";

// Reads errno at once, so it must be called before any other call can change it.
std::string SystemError(const char* call) {
    return std::string(call) + ": " + std::strerror(errno);
}

// Leaves fd at -1, so closing the same descriptor twice, as a failed Start followed by Stop does,
// closes nothing the second time.
void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

// All three numbers get the same prompt and code; a dial string matching none of them is answered
// NO CARRIER.
std::vector<TeletelAccess> DefaultTeletelAccesses() {
    std::vector<TeletelAccess> accesses;
    for (const char* number : {"3612", "3615", "3617"})
        accesses.push_back({number, kDefaultPrompt, kDefaultCode});
    return accesses;
}

PtyModem::PtyModem(Gateway& gateway, ModemOptions options)
    : gateway_(gateway), options_(std::move(options)) {}

PtyModem::~PtyModem() {
    Stop();
}

// Refuses to start twice while the loop thread runs. On any failure, `fail` closes whatever was
// opened and clears path_, so no thread is left and Start may be tried again. A missing inotify
// watch or registry entry is only logged.
bool PtyModem::Start(std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error != nullptr)
            *error = reason;
        CloseFd(master_);
        CloseFd(own_terminal_);
        CloseFd(watch_);
        CloseFd(wake_);
        path_.clear();
        return false;
    };
    if (thread_.joinable())
        return fail("already started");
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return fail(SystemError("posix_openpt"));
    char name[128] = {};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        return fail(SystemError("ptsname"));
    }
    // The master is non-blocking, so the read loop in Loop and the write loop in FlushOutput stop
    // at EAGAIN instead of blocking the thread.
    if (::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0)
        return fail(SystemError("fcntl"));
    path_ = name;
    // Holding the terminal open ourselves keeps the master from seeing a hang-up whenever the
    // client closes it, and gives tcflush a descriptor on the client's side.
    own_terminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (own_terminal_ < 0)
        return fail(SystemError("open"));
    // Raw until the client sets its own line: no echo, no translation of CR and LF.
    termios line{};
    if (::tcgetattr(own_terminal_, &line) == 0) {
        ::cfmakeraw(&line);
        // CLOCAL and CREAD let the line be opened and read without regard to modem control lines;
        // 1200 baud matches the CONNECT 1200 result.
        line.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&line, B1200);
        ::cfsetospeed(&line, B1200);
        ::tcsetattr(own_terminal_, TCSANOW, &line);
    }
    // Watched only after our own open, so that every close seen is the client's.
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without the watch a client close goes unnoticed, and only a DTR drop (output speed B0) ends
    // a call.
    if (watch_ < 0 || ::inotify_add_watch(watch_, name, IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        Log("modem: no close watch (" + SystemError("inotify") + "), DTR only");
        CloseFd(watch_);
    }
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0)
        return fail(SystemError("eventfd"));
    // A failed registry write is logged and Start still succeeds; Unregister later removes only a
    // value that still holds this path.
    if (options_.register_in_registry &&
        !WriteRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, options_.name.c_str(),
                             path_.c_str())) {
        Log("modem: cannot record \"" + options_.name + "\" in the registry store");
    }
    // Cleared before the thread starts, so an earlier Stop does not end the new loop at once.
    stopping_ = false;
    thread_ = std::thread([this] { Loop(); });
    return true;
}

// stopping_ is set before the eventfd write, so the loop sees it when woken out of poll and exits.
// The call is ended and descriptors closed only after the join, so the loop never uses a closed
// descriptor. Calling Stop again, or without Start, finds no thread and only closed descriptors.
void PtyModem::Stop() {
    if (thread_.joinable()) {
        stopping_ = true;
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(wake_, &one, sizeof one);
        thread_.join();
    }
    EndCall("modem stopped");
    if (!path_.empty() && options_.register_in_registry)
        Unregister();
    CloseFd(watch_);
    CloseFd(wake_);
    CloseFd(own_terminal_);
    CloseFd(master_);
    path_.clear();
}

// The value is removed only when it still holds this modem's path. It is removed by deleting the
// value's file under the store's root folder rather than through a registry call.
void PtyModem::Unregister() {
    char recorded[512] = {};
    if (!ReadRegistryString(HKEY_LOCAL_MACHINE, kModemsKey, options_.name.c_str(), recorded,
                            sizeof recorded) ||
        path_ != recorded) {
        return;  // another modem took the name since
    }
    // The store keeps each value in a file of the key's folder (platform/registry.h).
    std::filesystem::path value = RegistryRootFolder(HKEY_LOCAL_MACHINE);
    for (const char* part : {"Software", "ORVEL", "Modems"})
        value /= part;
    value /= options_.name;
    std::error_code ignored;
    std::filesystem::remove(value, ignored);
}

std::string PtyModem::last_dial_string() const {
    std::lock_guard lock(dial_mutex_);
    return last_dial_string_;
}

void PtyModem::CrLfLineEnds(bool on) {
    if (on) {
        Inject({ModemFaultKind::kCrLfLineEnds, kModemUntilCleared});
    } else {
        faults_.Clear(ModemFaultKind::kCrLfLineEnds);
    }
}

void PtyModem::Log(const std::string& line) const {
    if (options_.log)
        options_.log(line);
}

int PtyModem::PollTimeout(Clock::time_point now) const {
    // The wait is bounded by the nearest of the poll period, the ring end, the answer time and the
    // escape guard. Example: with a plus 300 ms old and a 1000 ms scaled guard, the wait is 700 ms
    // if the poll period is longer. Rounding up keeps poll from waking just before a deadline, and
    // a deadline already past gives 0.
    Clock::time_point next = now + kLinePollPeriod;
    if (ring_end_)
        next = std::min(next, *ring_end_);
    if (answer_at_)
        next = std::min(next, *answer_at_);
    if (pluses_ > 0)
        next = std::min(next, plus_time_ + ScaledWait(options_.guard_time));
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
}

void PtyModem::Loop() {
    char block[4096];
    while (!stopping_) {
        // POLLOUT is requested only while output waits, so an idle, writable terminal does not
        // wake the loop.
        pollfd watched[3] = {
            {master_, static_cast<short>(POLLIN | (output_.empty() ? 0 : POLLOUT)), 0},
            {wake_, POLLIN, 0},
            {watch_, POLLIN, 0},
        };
        // When the inotify watch could not be made, the third entry is left out of the poll.
        const nfds_t count = watch_ >= 0 ? 3 : 2;
        // EINTR just starts another turn; any other poll failure ends the loop, and the modem
        // stays silent until Stop.
        if (::poll(watched, count, PollTimeout(Clock::now())) < 0 && errno != EINTR) {
            Log("modem: " + SystemError("poll") + ", stopped");
            break;
        }
        if (stopping_)
            break;
        const Clock::time_point now = Clock::now();
        // Closes and DTR first: input that follows a hang-up belongs to the next call.
        CheckClosed();
        CheckDtr();
        // Timers runs before the read, so an expired ring or guard is settled before new input is
        // judged against it. It runs again after the read with the same time.
        Timers(now);
        if ((watched[0].revents & POLLIN) != 0) {
            while (true) {
                // Reads until the non-blocking master has nothing more, handling each block as it
                // arrives with this turn's time.
                const ssize_t got = ::read(master_, block, sizeof block);
                if (got <= 0)
                    break;
                Input({block, static_cast<size_t>(got)}, now);
            }
        } else if ((watched[0].revents & (POLLHUP | POLLERR)) != 0) {
            // Cannot happen while our own descriptor holds the terminal; never spin on it.
            std::this_thread::sleep_for(kLinePollPeriod);
        }
        Timers(now);
        FlushOutput();
    }
}

void PtyModem::CheckClosed() {
    if (watch_ < 0)
        return;
    // Every pending event is read, so several closes in one turn give a single DropLine.
    alignas(inotify_event) char events[4096];
    bool closed = false;
    while (true) {
        const ssize_t got = ::read(watch_, events, sizeof events);
        if (got <= 0)
            break;
        closed = true;  // only close events are watched
    }
    if (closed)
        DropLine("terminal closed");
}

void PtyModem::CheckDtr() {
    termios line{};
    if (::tcgetattr(master_, &line) != 0)
        return;
    // A client drops DTR by setting output speed B0. Only a change of level acts, so a line held
    // at B0 is dropped once and ignores input until the speed is raised.
    const bool low = ::cfgetospeed(&line) == B0;
    if (low && !dtr_low_) {
        dtr_low_ = true;
        DropLine("DTR dropped");
    } else if (!low && dtr_low_) {
        dtr_low_ = false;
        Log("modem: DTR raised");
    }
}

void PtyModem::DropLine(const char* why) {
    EndCall(why);
    // Output still waiting and a half-typed command belong to the call that ended and are thrown
    // away.
    output_.clear();
    command_line_.clear();
    command_overflow_ = false;
    // What the client had not read yet belongs to the call that ended.
    ::tcflush(own_terminal_, TCIFLUSH);
}

void PtyModem::EndCall(const char* why) {
    const ModemState was = state_.load();
    service_.reset();
    service_begun_ = false;
    answer_at_.reset();
    ring_end_.reset();
    pluses_ = 0;
    state_ = ModemState::kCommand;
    // Only ending a call, a dial or a held call counts as a hang-up; ending while already in
    // command state, as an idle Stop does, counts and logs nothing.
    if (was != ModemState::kCommand) {
        ++hang_ups_;
        Log(std::string("modem: call ended (") + why + ")");
    }
}

void PtyModem::Input(std::string_view octets, Clock::time_point now) {
    if (dtr_low_)
        return;  // a modem takes nothing while DTR is down
    while (!octets.empty()) {
        // The LF of a command line ended with CR LF is no data for the call it started.
        if (std::exchange(skip_line_feed_, false) && octets.front() == '\n') {
            octets.remove_prefix(1);
            continue;
        }
        switch (state_.load()) {
            case ModemState::kCommand:
            case ModemState::kOnlineCommand: {
                // Up to the end of a command line: it may change the state.
                const size_t end = octets.find(static_cast<char>(settings_.registers[3]));
                const size_t used = end == std::string_view::npos ? octets.size() : end + 1;
                CommandInput(octets.substr(0, used));
                octets.remove_prefix(used);
                skip_line_feed_ = end != std::string_view::npos;
                break;
            }
            case ModemState::kDialling:
                // Any character stops a dial in progress.
                ring_end_.reset();
                // The rest of the block is dropped with the dial, and NO CARRIER answers both a
                // ringing and a never-answering dial.
                state_ = ModemState::kCommand;
                Log("modem: dial stopped by the caller");
                Result(HayesResult::kNoCarrier);
                octets = {};
                break;
            case ModemState::kOnline:
                OnlineInput(octets, now);
                octets = {};
                break;
        }
    }
    // Set after the block is handled, so OnlineInput measures the escape guard from the previous
    // block's time.
    last_input_ = now;
}

// With echo on, every octet is echoed, the line end included. LF and NUL are ignored, and register
// 5 or DEL removes the last character kept. Octets past kMaxCommandChars are dropped and the line
// is marked as overflowed.
void PtyModem::CommandInput(std::string_view octets) {
    const char end = static_cast<char>(settings_.registers[3]);
    const char backspace = static_cast<char>(settings_.registers[5]);
    for (char octet : octets) {
        if (settings_.echo)
            output_.push_back(octet);
        if (octet == end) {
            RunCommandLine();
        } else if (octet == '\n' || octet == '\0') {
            continue;
        } else if (octet == backspace || octet == 0x7F) {
            if (!command_line_.empty())
                command_line_.pop_back();
        } else if (command_line_.size() < kMaxCommandChars) {
            command_line_.push_back(octet);
        } else {
            command_overflow_ = true;
        }
    }
}

// The line is taken out of the buffer first, so whatever the command does starts from an empty
// buffer. A line without AT is ignored, even one that overflowed.
void PtyModem::RunCommandLine() {
    std::string line;
    line.swap(command_line_);
    const bool overflow = command_overflow_;
    command_overflow_ = false;
    const auto commands = AfterAttention(line);
    if (!commands)
        return;  // no "AT": line noise
    Log("modem: AT" + std::string(commands->substr(0, 40)));
    if (overflow)
        return Result(HayesResult::kError);
    const HayesLine parsed = RunHayesCommands(*commands, settings_);
    // ATZ and ATH end any call first; their info text and result then follow in command state.
    if (parsed.reset || parsed.hang_up)
        EndCall(parsed.reset ? "ATZ" : "ATH");
    output_ += parsed.info;
    if (parsed.error)
        return Result(HayesResult::kError);
    switch (parsed.action) {
        case HayesLine::Action::kNone:
            return Result(HayesResult::kOk);
        case HayesLine::Action::kDial:
            return Dial(parsed.dial_string);
        case HayesLine::Action::kOnline:
            // ATO only resumes a call held by the escape; in any other state it answers NO
            // CARRIER.
            if (state_ != ModemState::kOnlineCommand)
                return Result(HayesResult::kNoCarrier);
            state_ = ModemState::kOnline;
            return Result(HayesResult::kConnect1200);
        case HayesLine::Action::kAnswer:
            return Result(HayesResult::kNoCarrier);  // nothing is ringing
    }
}

// The dial string is recorded even when the dial is refused. Dialling faults are taken only in
// command state, so a refused dial uses none.
void PtyModem::Dial(const std::string& dial_string) {
    {
        std::lock_guard lock(dial_mutex_);
        last_dial_string_ = dial_string;
    }
    if (state_ != ModemState::kCommand)
        return Result(HayesResult::kError);  // a call is held: ATH first
    if (const auto fault = faults_.TakeDialFault()) {
        Log("modem: dial " + dial_string + " spoilt by a fault");
        switch (*fault) {
            case ModemFaultKind::kBusy:
                return Result(HayesResult::kBusy);
            case ModemFaultKind::kNoDialtone:
                return Result(HayesResult::kNoDialtone);
            case ModemFaultKind::kNoAnswer:
                // Timers answers NO ANSWER once the scaled ring time has passed. kNeverAnswer sets
                // no end, so only input, a close or a DTR drop ends it.
                ring_end_ = Clock::now() + ScaledWait(options_.ring_time);
                state_ = ModemState::kDialling;
                return;
            case ModemFaultKind::kNeverAnswer:
                state_ = ModemState::kDialling;
                return;
            // kNoCarrier is handled here.
            default:
                return Result(HayesResult::kNoCarrier);
        }
    }
    const std::string number = DialledNumber(dial_string);
    const auto access =
        std::find_if(options_.accesses.begin(), options_.accesses.end(),
                     [&](const TeletelAccess& candidate) { return candidate.number == number; });
    if (number.empty() || access == options_.accesses.end()) {
        Log("modem: dial " + dial_string + ": no service on \"" + number + "\"");
        return Result(HayesResult::kNoCarrier);
    }
    Log("modem: dial " + dial_string + ": connected to " + number);
    Connect(*access);
}

// Each call gets a new TeletelService, replacing any earlier one. Its Begin output waits until
// answer_at_ passes or the caller sends data, whichever comes first.
void PtyModem::Connect(const TeletelAccess& access) {
    state_ = ModemState::kOnline;
    Result(HayesResult::kConnect1200);
    service_ =
        std::make_unique<TeletelService>(gateway_, access, options_.line, faults_, options_.log);
    service_begun_ = false;
    pluses_ = 0;
    const Clock::time_point now = Clock::now();
    last_input_ = now;
    // A little time for the caller to take CONNECT before the service speaks, as on the
    // network.
    answer_at_ = now + ScaledWait(options_.answer_delay);
}

void PtyModem::ToService(std::string_view octets) {
    if (!service_)
        return;
    // Begin runs once per call, started either by the timer or by the first data, and its output
    // comes before the reply to that data. Clearing answer_at_ keeps the timer from starting it
    // again.
    if (!service_begun_) {
        service_begun_ = true;
        answer_at_.reset();
        output_ += service_->Begin();
    }
    output_ += service_->Receive(octets);
}

void PtyModem::OnlineInput(std::string_view octets, Clock::time_point now) {
    const char escape = static_cast<char>(settings_.registers[2]);
    // A register 2 value above 127 turns escape detection off, so every octet is data.
    const bool escape_on = settings_.registers[2] <= 127;
    const auto guard = ScaledWait(options_.guard_time);
    std::string data;
    for (size_t i = 0; i < octets.size(); ++i) {
        const char octet = octets[i];
        if (escape_on && octet == escape) {
            // The first escape character must follow a guard time of silence; the other two
            // come in before one passes (else the timer has let them through as data).
            if (pluses_ == 0 && i == 0 && now - last_input_ >= guard) {
                // Example: "+++" alone in a block after a guard time of silence holds all three
                // characters. Timers turns them into the escape once the guard passes with no more
                // input.
                pluses_ = 1;
                plus_time_ = now;
                continue;
            }
            // A fourth escape character, or any other octet, releases the held ones as data ahead
            // of it: "++a" reaches the service as "++a", and "++++" as "++++".
            if (pluses_ > 0 && pluses_ < 3) {
                ++pluses_;
                plus_time_ = now;
                continue;
            }
        }
        if (pluses_ > 0) {
            data.append(static_cast<size_t>(pluses_), escape);
            pluses_ = 0;
        }
        data.push_back(octet);
    }
    if (!data.empty())
        ToService(data);
}

void PtyModem::Timers(Clock::time_point now) {
    if (ring_end_ && now >= *ring_end_) {
        ring_end_.reset();
        if (state_ == ModemState::kDialling) {
            state_ = ModemState::kCommand;
            Log("modem: no answer");
            Result(HayesResult::kNoAnswer);
        }
    }
    if (answer_at_ && now >= *answer_at_)
        ToService({});
    // Three escape characters followed by a guard of silence hold the call and answer OK; fewer
    // are handed to the service as data.
    if (pluses_ > 0 && now - plus_time_ >= ScaledWait(options_.guard_time)) {
        const int held = pluses_;
        pluses_ = 0;
        if (held == 3 && state_ == ModemState::kOnline) {
            state_ = ModemState::kOnlineCommand;
            Log("modem: escape, call held");
            Result(HayesResult::kOk);
        } else {
            ToService(
                std::string(static_cast<size_t>(held), static_cast<char>(settings_.registers[2])));
        }
    }
}

void PtyModem::Result(HayesResult result) {
    output_ += ResultText(result, settings_);
}

void PtyModem::FlushOutput() {
    // Output beyond kMaxPendingOutput is dropped whole rather than left to grow for a client that
    // never reads.
    if (output_.size() > kMaxPendingOutput) {
        Log("modem: the client reads nothing, output dropped");
        output_.clear();
    }
    size_t done = 0;
    while (done < output_.size()) {
        const ssize_t written = ::write(master_, output_.data() + done, output_.size() - done);
        if (written <= 0)
            break;  // EAGAIN: the rest when the terminal has room
        done += static_cast<size_t>(written);
    }
    // Only the written prefix is removed; the rest waits for a later turn in which poll reports
    // room.
    output_.erase(0, done);
}

}  // namespace gateway_sim
