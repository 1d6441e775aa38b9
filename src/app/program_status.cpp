/*
 * Turns the flows' requests and the link's progress notices into calls on the person's status text
 * and progress bar; once Quitting() is set, nothing more is shown. A link notice either carries
 * kNoticeStepFlag, and is then scaled into the sub-range given to the current message, or names a
 * connection stage, which sets both a status text and a fixed low percentage.
 */
#include "app/program_status.h"

#include <algorithm>

#include "app/fields/text_boundary.h"
#include "app/quitting.h"
#include "app/strings.h"

namespace ondapost::app {
namespace {

// Notice codes of the modem link and the line protocol.
constexpr std::uint32_t kNoticeFlag = 0x40000000;
// Connection stage notices: OnProgressNotice maps each one to a status text and a progress of 1 to
// 4 percent.
constexpr std::uint32_t kNoticeDialling = 0x40000000;
constexpr std::uint32_t kNoticeServiceSelecting = 0x40000001;
constexpr std::uint32_t kNoticeServiceWaiting = 0x40000002;
constexpr std::uint32_t kNoticeServiceConnected = 0x40000003;
constexpr std::uint32_t kNoticeStepFlag = 0x80000000;

}  // namespace

void ProgramStatus::SetStatus(int stringId) {
    SetStatus(Text(stringId));
}

void ProgramStatus::SetStatus(const QString& text) {
    if (Quitting())
        return;
    // The blank means the status line is never handed an empty text from here.
    person_.ShowStatus(text.isEmpty() ? QStringLiteral(" ") : text);
}

void ProgramStatus::SetProgress(int percent) {
    if (Quitting())
        return;
    if (percent < 0) {
        person_.ShowProgress(-1, false);
        return;
    }
    const int shown = std::min(percent, 100);
    // Cancel is offered only for 0 to 99. At 100 or more the bar is full: for example, 150 shows
    // as 100 with no cancel button.
    person_.ShowProgress(shown, percent <= 99 && !accountDialogOpen_);
}

void ProgramStatus::SetProgressSubRange(int lower, int upper) {
    subRangeLower_ = lower;
    subRangeUpper_ = upper;
}

void ProgramStatus::OnProgressNotice(std::uint32_t code, std::string_view text) {
    if ((code & kNoticeStepFlag) != 0) {
        // The low bits give the step out of ten, capped at 10. For example, with a sub-range of
        // 20..60, step 5 gives 20 + 40*5/10 = 40 percent.
        const int step = static_cast<int>(std::min<std::uint32_t>(code & ~kNoticeStepFlag, 10));
        SetProgress(subRangeLower_ + (subRangeUpper_ - subRangeLower_) * step / 10);
        return;
    }
    switch (code) {
        case kNoticeDialling: {
            // When the dialling notice has a text, it is converted from Windows-1252 and added in
            // brackets after the status.
            QString status = Text(ids::kDialling);
            if (!text.empty())
                status += QStringLiteral(" (") + FromWindows1252(text) + QStringLiteral(")");
            SetStatus(status);
            SetProgress(1);
            return;
        }
        case kNoticeServiceSelecting:
            SetStatus(ids::kServiceSelecting);
            SetProgress(2);
            return;
        case kNoticeServiceWaiting:
            SetStatus(ids::kServiceWaiting);
            SetProgress(3);
            return;
        case kNoticeServiceConnected:
            SetStatus(ids::kServiceConnected);
            SetProgress(4);
            return;
        default:
            // Other notices of the link (with kNoticeFlag) and everything else: nothing.
            (void)kNoticeFlag;
            return;
    }
}

platform::ProgressSink ProgramStatus::ProgressNotices() {
    return [this](std::uint32_t code, std::string_view text) { OnProgressNotice(code, text); };
}

void ProgramStatus::SetExchangeUnderWay(bool underWay) {
    exchangeUnderWay_ = underWay;
    person_.EnablePages(!underWay);
}

}  // namespace ondapost::app
