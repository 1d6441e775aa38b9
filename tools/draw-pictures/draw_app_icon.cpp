// Draws the program's launcher icon for the hicolor theme: "ondapost.svg" and
// "ondapost_<size>.png" at 16, 22, 24, 32, 48, 64, 128 and 256 pixels, into the current folder.
// The picture is the send picture of the navigation tree (a mobile phone with a green arrow
// leaving it), described once below and written both as SVG and through QPainter, so the two
// forms cannot drift apart. Run once after changing it: build target `ondapost_draw_app_icon`,
// then run it with QT_QPA_PLATFORM=offscreen from resources/icons.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <vector>

namespace {

// One filled shape on the 32 x 32 grid: a rounded rectangle or a closed polygon.
struct Shape {
    QRectF rect;        // used when `points` is empty
    double radius = 0;  // corner radius of `rect`
    std::vector<QPointF> points;
    QColor fill;
    QColor stroke;  // invalid: no outline
    double strokeWidth = 0;
};

std::vector<Shape> Picture() {
    const QColor outline(40, 48, 64);
    std::vector<Shape> shapes;
    shapes.push_back({QRectF(3, 2, 15, 28), 3, {}, QColor(70, 80, 100), outline, 1.5});
    shapes.push_back({QRectF(6, 6, 9, 11), 0, {}, QColor(150, 210, 250), outline, 1.5});
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            shapes.push_back({QRectF(6 + col * 3.2, 19.5 + row * 3.2, 2.2, 2.2),
                              0,
                              {},
                              QColor(220, 225, 230),
                              QColor(),
                              0});
        }
    }
    shapes.push_back({QRectF(),
                      0,
                      {{14, 12}, {22, 12}, {22, 6}, {31, 15}, {22, 24}, {22, 18}, {14, 18}},
                      QColor(60, 180, 70),
                      QColor(20, 100, 30),
                      1.5});
    return shapes;
}

QString Number(double value) {
    return QString::number(value, 'g', 6);
}

bool SaveSvg(const QString& path, const std::vector<Shape>& shapes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 32 32\">\n";
    for (const Shape& shape : shapes) {
        const QString paint =
            QStringLiteral("fill=\"%1\"").arg(shape.fill.name()) +
            (shape.stroke.isValid() ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                                          .arg(shape.stroke.name(), Number(shape.strokeWidth))
                                    : QString());
        if (shape.points.empty()) {
            out << "  <rect x=\"" << Number(shape.rect.x()) << "\" y=\"" << Number(shape.rect.y())
                << "\" width=\"" << Number(shape.rect.width()) << "\" height=\""
                << Number(shape.rect.height()) << "\"";
            if (shape.radius > 0)
                out << " rx=\"" << Number(shape.radius) << "\"";
            out << " " << paint << "/>\n";
        } else {
            QStringList points;
            for (const QPointF& point : shape.points)
                points << Number(point.x()) + QLatin1Char(',') + Number(point.y());
            out << "  <polygon points=\"" << points.join(QLatin1Char(' ')) << "\" " << paint
                << " stroke-linejoin=\"miter\"/>\n";
        }
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

bool SavePng(const QString& path, int size, const std::vector<Shape>& shapes) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    for (const Shape& shape : shapes) {
        painter.setPen(shape.stroke.isValid() ? QPen(shape.stroke, shape.strokeWidth)
                                              : QPen(Qt::NoPen));
        painter.setBrush(shape.fill);
        if (shape.points.empty()) {
            painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
        } else {
            painter.drawPolygon(shape.points.data(), static_cast<int>(shape.points.size()));
        }
    }
    painter.end();
    return image.save(path);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const std::vector<Shape> shapes = Picture();
    bool saved = SaveSvg(QStringLiteral("ondapost.svg"), shapes);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        saved = SavePng(QStringLiteral("ondapost_%1.png").arg(size), size, shapes) && saved;
    return saved ? 0 : 1;
}
