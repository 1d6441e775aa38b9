// Lets a start-up benchmark time a program from outside: once the watched window has painted
// for the first time, the probe prints one line and ends the process at once.
//
//   first-paint resident-kb <kB>
//
// The resident size is the process's own (VmRSS) at that moment. The probe is on only when the
// environment variable ONDAPOST_EXIT_AT_FIRST_PAINT is set, so a normal start never sees it.
#pragma once

class QWidget;

namespace ondapost::ui {

inline constexpr char kExitAtFirstPaintVariable[] = "ONDAPOST_EXIT_AT_FIRST_PAINT";
inline constexpr char kFirstPaintMarker[] = "first-paint";

// Watches `window` when the variable is set; does nothing otherwise.
void WatchFirstPaint(QWidget* window);

}  // namespace ondapost::ui
