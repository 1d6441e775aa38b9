// The desktop program.
#include <QApplication>

#include "ui/main_frame.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ondapost::ui::CMainFrame frame;
    frame.show();
    return QApplication::exec();
}
