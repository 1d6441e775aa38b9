// A small Hayes modem on a pseudo-terminal for the tests: it answers AT commands, places
// "calls" by the script given for each number, then plays a scripted service over the call.
// The link under test opens the terminal side by its path, as it would open a real modem.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/wait_until.h"

// One exchange of the service: once `awaited` has been received (at once when empty), `reply`
// is sent.
struct ServiceStep {
    std::string awaited;
    std::string reply;
};

// How the modem answers the dialling of one number.
struct NumberScript {
    std::string result = "CONNECT 1200";  // the result line; empty: the call is never answered
    std::vector<ServiceStep> service;     // played once connected
    bool babble = false;                  // then noise without end
};

class ScriptedModem {
  public:
    ScriptedModem();
    ~ScriptedModem();
    ScriptedModem(const ScriptedModem&) = delete;
    ScriptedModem& operator=(const ScriptedModem&) = delete;

    bool ok() const { return master_ >= 0 && keep_open_ >= 0; }
    // The terminal side's path, registered as the modem's device.
    const std::string& DevicePath() const { return path_; }

    // Numbers without a script answer "NO CARRIER".
    void Script(const std::string& number, NumberScript script);

    std::vector<std::string> Commands() const;  // command lines received, without their CR
    std::vector<std::string> Dialled() const;   // what followed "ATDT"
    std::string ReceivedInCalls() const;        // every octet received while a call was up
    int DtrDrops() const { return dtr_drops_.load(); }
    bool InCall() const { return in_call_.load(); }

    // Returns once the modem has taken in the line's present state (DTR and octets written so
    // far); run from the pump hook while the link waits, so no hang-up goes unseen.
    void CatchUp();

    // The far end goes away: the terminal side sees the line hang up.
    void HangUpFarEnd();

  private:
    enum class State { Command, Ringing, InCall };

    void Run();
    void WatchDtr();
    void TakeOctets(const char* octets, std::size_t count);
    void RunCommand(const std::string& command);
    void PlayService();
    void Send(std::string_view octets);
    void Stop();

    int master_ = -1;
    int keep_open_ = -1;  // the modem's own hold on the terminal side, so the line stays up
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};

    mutable std::mutex mutex_;
    std::map<std::string, NumberScript> scripts_;
    std::vector<std::string> commands_;
    std::vector<std::string> dialled_;
    std::string received_in_calls_;

    // Thread only.
    State state_ = State::Command;
    bool echo_ = true;
    bool dtr_up_ = true;
    std::string command_line_;
    std::vector<ServiceStep> service_;
    bool babble_ = false;
    std::size_t next_step_ = 0;
    std::string unanswered_;  // received in the call since the last step was played

    std::atomic<unsigned> rounds_{0};  // turns of the modem's loop
    std::atomic<int> dtr_drops_{0};
    std::atomic<bool> in_call_{false};
};
