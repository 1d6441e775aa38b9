// The gateway's sense of time. Message states move forward with it; tests drive a manual
// clock so that no test waits for a state to change.
#pragma once

#include <atomic>
#include <chrono>

namespace gateway_sim {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
  public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
};

class SystemClock final : public Clock {
  public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told; safe to read from the connection threads.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(TimePoint start) : ticks_(start.time_since_epoch().count()) {}
    TimePoint Now() const override { return TimePoint(TimePoint::duration(ticks_.load())); }
    void Set(TimePoint when) { ticks_.store(when.time_since_epoch().count()); }
    void Advance(std::chrono::milliseconds step) {
        ticks_.fetch_add(std::chrono::duration_cast<TimePoint::duration>(step).count());
    }

  private:
    std::atomic<TimePoint::rep> ticks_;
};

}  // namespace gateway_sim
