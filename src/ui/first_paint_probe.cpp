#include "ui/first_paint_probe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ondapost::ui {
namespace {

// VmRSS of /proc/self/status in kB; 0 when it cannot be read.
long ResidentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    long kilobytes = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kilobytes = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}

class FirstPaintProbe : public QObject {
  public:
    explicit FirstPaintProbe(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: the paint in progress and the flush of the window's backing store end
            // first. The process then ends at once, whatever dialog or nested loop runs: a
            // benchmark only wants the start-up, and nothing is being written at this point.
            QTimer::singleShot(0, this, [] {
                std::printf("%s resident-kb %ld\n", kFirstPaintMarker, ResidentKilobytes());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool seen_ = false;
};

}  // namespace

void WatchFirstPaint(QWidget* window) {
    if (qEnvironmentVariableIsSet(kExitAtFirstPaintVariable)) {
        new FirstPaintProbe(window);
    }
}

}  // namespace ondapost::ui
