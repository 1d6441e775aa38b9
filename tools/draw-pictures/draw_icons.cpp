// Draws the navigation tree's five pictures at 16 and 32 pixels into the current folder.
// Run once after changing a drawing: build target `ondapost_draw_icons`, then run it with
// QT_QPA_PLATFORM=offscreen from src/ui/icons.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled.
using Drawing = std::function<void(QPainter&)>;

// The outline colour of bodies and shapes; lines, the tick and the arrow set pens of their own.
const QColor kOutline(40, 48, 64);

// Everything is placed relative to `at` and multiplied by scale, so one figure serves at several
// sizes. The body is a cubic from (-8, 8) to (8, 8) whose controls at y -3 lift its top to y
// -0.25, closed along its base.
void Person(QPainter& p, QPointF at, double scale, QColor color) {
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(color);
    p.drawEllipse(at + QPointF(-4.5, -11) * scale, 9 * scale, 9 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-8, 8) * scale);
    body.cubicTo(at + QPointF(-8, -3) * scale, at + QPointF(8, -3) * scale,
                 at + QPointF(8, 8) * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// Uses the same shapes, coordinates and colours as Picture() in draw_app_icon.cpp; a change here
// is not carried over there.
void DrawSend(QPainter& p) {
    // A mobile phone with a green arrow leaving it.
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(70, 80, 100));
    p.drawRoundedRect(QRectF(3, 2, 15, 28), 3, 3);
    p.setBrush(QColor(150, 210, 250));
    p.drawRect(QRectF(6, 6, 9, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 225, 230));
    // A 3 x 3 keypad of keys 2.2 wide on a 3.2 pitch: columns start at x 6, 9.2 and 12.4, and the
    // last ends at 14.6, inside the screen's 6 to 15.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.drawRect(QRectF(6 + col * 3.2, 19.5 + row * 3.2, 2.2, 2.2));
        }
    }
    QPainterPath arrow;
    // The arrow starts at x 14, over the phone's right edge at 18, so it seems to leave the phone;
    // its tip at x 31 stays one unit inside the grid.
    arrow.moveTo(14, 12);
    arrow.lineTo(22, 12);
    arrow.lineTo(22, 6);
    arrow.lineTo(31, 15);
    arrow.lineTo(22, 24);
    arrow.lineTo(22, 18);
    arrow.lineTo(14, 18);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 100, 30), 1.5));
    p.setBrush(QColor(60, 180, 70));
    p.drawPath(arrow);
}

void DrawJournal(QPainter& p) {
    // A ruled notebook with a tick on its first line.
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(40, 90, 170));
    p.drawRoundedRect(QRectF(4, 2, 24, 28), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 18, 24));
    p.setPen(QPen(QColor(120, 140, 170), 2));
    for (int line = 0; line < 4; ++line) {
        const double y = 10 + line * 5;
        // Rows sit at y 10, 15, 20 and 25; the first starts at x 16 to leave room for the tick
        // drawn over x 10 to 15.
        p.drawLine(QPointF(line == 0 ? 16 : 11, y), QPointF(23, y));
    }
    p.setPen(QPen(QColor(30, 150, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(10, 9), QPointF(12, 12), QPointF(15, 6)}));
}

void DrawDirectory(QPainter& p) {
    // An address book: a card with its rings and one person.
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(240, 200, 90));
    p.drawRoundedRect(QRectF(5, 2, 23, 28), 2, 2);
    p.setBrush(QColor(250, 240, 215));
    p.drawRect(QRectF(10, 5, 15, 22));
    p.setBrush(QColor(140, 140, 150));
    for (int ring = 0; ring < 4; ++ring) {
        // The rings span x 2 to 8, across the cover's left edge at 5, spaced 6.2 apart from y 5.5.
        p.drawRoundedRect(QRectF(2, 5.5 + ring * 6.2, 6, 2.6), 1.2, 1.2);
    }
    // x 17.5 is the middle of the page, which runs from x 10 to 25.
    Person(p, QPointF(17.5, 19.5), 0.6, QColor(70, 130, 200));
}

void DrawGroups(QPainter& p) {
    // Three people.
    Person(p, QPointF(8.5, 19), 0.72, QColor(110, 170, 230));
    Person(p, QPointF(23.5, 19), 0.72, QColor(110, 170, 230));
    Person(p, QPointF(16, 23), 0.9, QColor(230, 120, 60));
}

void DrawSettings(QPainter& p) {
    // A gear.
    QPainterPath gear;
    const QPointF centre(16, 16);
    const int teeth = 8;
    // 32 points, four per tooth: for i % 4 of 0 and 1 the point lies on the outer radius 15, and
    // for 2 and 3 on the inner radius 11, giving 8 flat-topped teeth.
    for (int i = 0; i < teeth * 4; ++i) {
        // The half-step shift centres each tooth on a multiple of 45 degrees; points 0 and 1 fall
        // at -5.625 and 5.625 degrees.
        const double angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const double radius = (i % 4 == 0 || i % 4 == 1) ? 15 : 11;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (i == 0) {
            gear.moveTo(point);
        } else {
            gear.lineTo(point);
        }
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.5, 4.5);
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(QColor(140, 150, 165));
    // subtracted() cuts the hole out of the filled path, so the background shows through it and
    // the hole gets its own outline.
    p.drawPath(gear.subtracted(hole));
}

void Save(const char* name, const Drawing& drawing) {
    // Both sizes draw on the 32 grid; at 16 the painter halves every coordinate and pen width.
    for (const int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32);
        // Filled transparent first, because a new ARGB32 image holds undefined pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        drawing(painter);
        painter.end();
        // Files are named <name>_16.png and <name>_32.png; a failed save is not reported.
        image.save(QStringLiteral("%1_%2.png").arg(QLatin1String(name)).arg(size));
    }
}

// With a file name as argument: also writes the pictures enlarged four times side by side
// there, for looking at them.
void SaveSheet(const QString& path, const QStringList& names) {
    // Each picture gets a 200-wide cell: the 32 px file drawn at 128 (four times) on the left, and
    // the 16 px file drawn at 64 from x 136.
    QImage sheet(names.size() * 200, 140, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        // Reads back the files Save wrote to the current folder, so it must run after every Save
        // call.
        const QImage large(names[i] + QStringLiteral("_32.png"));
        const QImage small(names[i] + QStringLiteral("_16.png"));
        painter.drawImage(QRect(i * 200, 0, 128, 128), large);
        painter.drawImage(QRect(i * 200 + 136, 0, 64, 64), small);
    }
    painter.end();
    sheet.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Save("send", DrawSend);
    Save("journal", DrawJournal);
    Save("directory", DrawDirectory);
    Save("groups", DrawGroups);
    Save("settings", DrawSettings);
    if (argc > 1) {
        SaveSheet(QString::fromLocal8Bit(argv[1]),
                  {QStringLiteral("send"), QStringLiteral("journal"), QStringLiteral("directory"),
                   QStringLiteral("groups"), QStringLiteral("settings")});
    }
    return 0;
}
