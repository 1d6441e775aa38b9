// The picture of another program's X window, as the X server holds it: under Xvfb no window
// manager draws frames, so it is the window alone.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "shots.h"

namespace ondapost::shots {

int GrabWindow(const QString& id, const QString& file) {
    bool ok = false;
    const WId window = id.toULongLong(&ok, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ok || screen == nullptr) {
        std::fprintf(stderr, "screenshots: no window id or no screen\n");
        return 1;
    }
    const QPixmap picture = screen->grabWindow(window);
    if (picture.isNull() || !picture.save(file, "PNG")) {
        std::fprintf(stderr, "screenshots: could not grab %s into %s\n", qPrintable(id),
                     qPrintable(file));
        return 1;
    }
    std::printf("saved %s\n", qPrintable(file));
    return 0;
}

}  // namespace ondapost::shots
