// The status bar as the flows drive it: the status text, the progress bar and its cancel
// button, the part of the bar a send run gives to one message, the progress notices of the
// modem link and the line protocol, and whether a page runs a gateway exchange.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "app/person.h"
#include "platform/progress.h"

namespace ondapost::app {

class ProgramStatus {
  public:
    explicit ProgramStatus(Person& person) : person_(person) {}
    ProgramStatus(const ProgramStatus&) = delete;
    ProgramStatus& operator=(const ProgramStatus&) = delete;

    // Ignored while quitting; an empty text shows as " ".
    void SetStatus(int stringId);
    void SetStatus(const QString& text);
    // Ignored while quitting. Negative: hides the bar, the percentage and the cancel button.
    // Otherwise clamped to 100; the cancel button shows unless the value exceeds 99 or the
    // account dialog is open.
    void SetProgress(int percent);
    void SetAccountDialogOpen(bool open) { accountDialogOpen_ = open; }
    bool accountDialogOpen() const { return accountDialogOpen_; }
    // The part of the bar a send run gives to the current message (lower..upper percent).
    void SetProgressSubRange(int lower, int upper);
    // One progress notice of the modem link or the line protocol (the ProgressMessage).
    void OnProgressNotice(std::uint32_t code, std::string_view text);
    // A sink that hands every notice to OnProgressNotice (given to ConnectTeletel and Send).
    platform::ProgressSink ProgressNotices();

    // A page or dialog starts (true) or ends (false) a gateway exchange: the navigation tree
    // and the page are disabled meanwhile.
    void SetExchangeUnderWay(bool underWay);
    // The flag SetExchangeUnderWay leaves (the gateway client's own waits not included).
    bool ExchangeStarted() const { return exchangeUnderWay_; }

  private:
    Person& person_;
    bool accountDialogOpen_ = false;
    bool exchangeUnderWay_ = false;
    int subRangeLower_ = 0;
    int subRangeUpper_ = 100;
};

}  // namespace ondapost::app
