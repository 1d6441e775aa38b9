// Misbehaviours of the web side, set per test.
//
// A fault names what it waits for: a command of the script ("Login", "SendSMS2"...; "" the
// probe), kDownloadTarget for every runtime file download, one download by its path
// ("/download/7.sms", any case), or kAnyWebTarget. It spoils one
// answer by default, or every matching answer until the plan is cleared. Of one kind, the
// oldest fault applies; when several kinds match, the first kind below wins.
//
//   kHttpStatus    the request is not run; the answer is the HTTP status `value` (e.g. 500)
//                  with a short error page.
//   kForceResult   the request is not run; the answer holds SMSRESULT `value` alone.
//   kMalformedXml  the request is run; its answer stops inside the SMSRESULT opening tag
//                  (kMalformedAnswer), so a reader finds no complete element.
//   kNoResult      the request is run; its answer loses the SMSRESULT element and keeps the
//                  others.
//
// Only kHttpStatus applies to downloads.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gateway_sim {

enum class WebFaultKind {
    kHttpStatus,
    kForceResult,
    kMalformedXml,
    kNoResult,
};

inline constexpr std::string_view kAnyWebTarget = "*";
inline constexpr std::string_view kDownloadTarget = "/download";
inline constexpr int kUntilClearedWeb = -1;
inline constexpr std::string_view kMalformedAnswer = "<HTML>\r\n<BODY>\r\n<SMSRES";

struct WebFault {
    WebFaultKind kind = WebFaultKind::kForceResult;
    std::string target{kAnyWebTarget};
    int value = 0;
    int times = 1;
};

class WebFaultPlan {
  public:
    void Add(const WebFault& fault);
    void Clear();
    // The fault that spoils the answer to a request of this target, counted once; nothing
    // when none waits for it.
    std::optional<WebFault> Take(std::string_view target);

  private:
    std::mutex mutex_;
    std::vector<WebFault> faults_;
};

}  // namespace gateway_sim
