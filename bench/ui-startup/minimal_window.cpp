// The yardstick of the start-up benchmark: the smallest Qt Widgets main window, of the program's
// size, started and probed exactly as the program is.
#include <QApplication>
#include <QMainWindow>

#include "ui/first_paint_probe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(760, 540);
    ondapost::ui::WatchFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
