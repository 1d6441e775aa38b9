/*
 * Acts as a Hayes-style modem on a pseudo-terminal: the constructor opens the master, holds the
 * terminal side raw and starts a thread in Run. Run polls the master each millisecond, watches the
 * output speed for DTR and feeds octets to TakeOctets. Octets build command lines for RunCommand,
 * whose ATDT starts a call by the number's script; in a call, PlayService sends each reply once
 * its awaited text arrives. Scripts and the records read by tests sit under mutex_, while the call
 * state belongs to the thread alone.
 */
#include "scripted_modem.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

// Each failed step returns early and leaves the descriptor at -1, so ok() reports false and no
// thread is started.
ScriptedModem::ScriptedModem() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return;
    char name[128] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0)
        return;
    path_ = name;
    keep_open_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keep_open_ < 0)
        return;
    // The terminal side starts raw, as a serial port would, until the link sets it up.
    termios state{};
    ::tcgetattr(keep_open_, &state);
    ::cfmakeraw(&state);
    ::tcsetattr(keep_open_, TCSANOW, &state);
    thread_ = std::thread(&ScriptedModem::Run, this);
}

ScriptedModem::~ScriptedModem() {
    Stop();
    if (master_ >= 0)
        ::close(master_);
    if (keep_open_ >= 0)
        ::close(keep_open_);
}

void ScriptedModem::Stop() {
    // Run checks the flag at the start of each turn, so the join waits at most about one 1 ms
    // poll; a second call finds the thread unjoinable and does nothing.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void ScriptedModem::HangUpFarEnd() {
    // The thread must be gone before master_ is closed, since Run polls it; afterwards CatchUp
    // returns at once.
    Stop();
    in_call_ = false;
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

void ScriptedModem::Script(const std::string& number, NumberScript script) {
    const std::lock_guard lock(mutex_);
    scripts_[number] = std::move(script);
}

std::vector<std::string> ScriptedModem::Commands() const {
    const std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> ScriptedModem::Dialled() const {
    const std::lock_guard lock(mutex_);
    return dialled_;
}

std::string ScriptedModem::ReceivedInCalls() const {
    const std::lock_guard lock(mutex_);
    return received_in_calls_;
}

void ScriptedModem::Run() {
    while (!stop_) {
        WatchDtr();
        pollfd watch{master_, POLLIN, 0};
        if (::poll(&watch, 1, 1) > 0 && (watch.revents & POLLIN) != 0) {
            char block[512];
            const ssize_t got = ::read(master_, block, sizeof block);
            if (got > 0) {
                // Whatever was written after DTR came back up must be taken.
                WatchDtr();
                TakeOctets(block, static_cast<std::size_t>(got));
            }
        }
        // Noise goes only after every service step was played, once per turn for as long as the
        // call lasts.
        if (state_ == State::InCall && babble_ && next_step_ == service_.size())
            Send("bla ");
        ++rounds_;
    }
}

void ScriptedModem::CatchUp() {
    if (!thread_.joinable() || stop_)
        return;
    // One whole turn that began after this call.
    const unsigned target = rounds_.load() + 2;
    WaitUntil([&] { return rounds_.load() >= target; });
}

// A pseudo-terminal has no DTR line: the terminal side's output speed B0 stands for it.
void ScriptedModem::WatchDtr() {
    termios state{};
    if (::tcgetattr(master_, &state) != 0)
        return;
    const bool up = ::cfgetospeed(&state) != B0;
    // Only the fall from up to down counts, so a line held at B0 is counted once; the drop ends
    // any call and discards a half-typed command, but echo_ is kept.
    if (dtr_up_ && !up) {
        ++dtr_drops_;
        state_ = State::Command;
        in_call_ = false;
        command_line_.clear();
    }
    dtr_up_ = up;
}

void ScriptedModem::TakeOctets(const char* octets, std::size_t count) {
    // Without DTR the modem takes nothing from the terminal.
    if (!dtr_up_)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const char octet = octets[i];
        if (state_ == State::InCall) {
            {
                const std::lock_guard lock(mutex_);
                received_in_calls_ += octet;
            }
            // Each octet goes to PlayService at once, so a reply can be sent in the middle of a
            // read block.
            unanswered_ += octet;
            PlayService();
        } else if (state_ == State::Command) {
            if (echo_)
                Send(std::string_view(&octet, 1));
            if (octet == '\r') {
                const std::string command = command_line_;
                command_line_.clear();
                RunCommand(command);
            } else if (octet != '\n') {
                command_line_ += octet;
            }
        }
        // Ringing: a call that is never answered ignores what the terminal sends.
    }
}

void ScriptedModem::RunCommand(const std::string& command) {
    {
        const std::lock_guard lock(mutex_);
        // Recorded as typed and before any check, so an empty line or a refused command still
        // appears in Commands.
        commands_.push_back(command);
    }
    std::string upper = command;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty())
        return;
    if (upper == "AT" || upper == "ATH" || upper == "ATZ" || upper == "ATE0" || upper == "ATE1") {
        if (upper == "ATZ" || upper == "ATE1")
            echo_ = true;
        if (upper == "ATE0")
            echo_ = false;
        Send("\r\nOK\r\n");
        return;
    }
    if (upper.rfind("ATDT", 0) != 0) {
        Send("\r\nERROR\r\n");
        return;
    }
    // Taken from the command as typed, after its four letters, so case and spaces are kept: "ATDT
    // 123" looks up " 123".
    const std::string number = command.substr(4);
    NumberScript script;
    script.result = "NO CARRIER";
    {
        const std::lock_guard lock(mutex_);
        dialled_.push_back(number);
        if (const auto found = scripts_.find(number); found != scripts_.end())
            script = found->second;
    }
    // An empty result leaves the modem Ringing with no reply; it then ignores octets until a DTR
    // drop returns it to command state.
    if (script.result.empty()) {
        state_ = State::Ringing;
        return;
    }
    Send("\r\n" + script.result + "\r\n");
    // Only a result starting with CONNECT opens a call; any other result leaves the modem in
    // command state.
    if (script.result.rfind("CONNECT", 0) != 0)
        return;
    state_ = State::InCall;
    in_call_ = true;
    service_ = script.service;
    babble_ = script.babble;
    next_step_ = 0;
    unanswered_.clear();
    PlayService();
}

void ScriptedModem::PlayService() {
    while (next_step_ < service_.size()) {
        const ServiceStep& step = service_[next_step_];
        // The awaited text may lie anywhere in what was received. Everything up to its end is
        // dropped and the rest is kept for the next step: with "xxLOGIN:yy" and awaited "LOGIN:",
        // at is 2, eight octets go and "yy" remains. An empty awaited matches at 0 and erases
        // nothing.
        const std::size_t at = unanswered_.find(step.awaited);
        if (at == std::string::npos)
            return;
        unanswered_.erase(0, at + step.awaited.size());
        ++next_step_;
        Send(step.reply);
    }
}

void ScriptedModem::Send(std::string_view octets) {
    std::size_t done = 0;
    while (done < octets.size()) {
        // Partial writes are continued and EINTR retries; any other error or a zero write abandons
        // the rest silently.
        const ssize_t written = ::write(master_, octets.data() + done, octets.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}
