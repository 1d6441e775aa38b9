// Draws the advert pictures: the shipped ones (resources/RuntimeImg/Advert_XX_N.bmp, 400 x 60,
// Windows bitmaps as the Banners file names them) and the built-in advert (advert_147.png),
// each also at twice the size for HiDPI screens ("<name>@2x.png" beside it, 800 x 120).
// Run once after changing a drawing: build target `ondapost_draw_adverts`, then run it with
// QT_QPA_PLATFORM=offscreen and the source tree's root as its argument; a second argument
// names a folder that receives PNG copies to look at.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Every drawing uses this 400 x 60 grid; Draw multiplies the image size by its scale and scales
// the painter by the same factor, so the coordinates below serve the 800 x 120 copy unchanged.
constexpr int kWidth = 400;
constexpr int kHeight = 60;

// One picture's text, colours and glyph: top and bottom are the gradient colours at the upper and
// lower edge, and accent tints the glyph and, darkened, the frame.
struct Advert {
    const char* file;  // under resources/RuntimeImg, or src/ui/update/adverts for the built-in one
    const char* headline;
    const char* detail;
    QColor top;
    QColor bottom;
    QColor accent;
    // Any value other than 0 or 1 reaches the default branch in Draw and gives the globe.
    int glyph;  // 0 phone, 1 card, 2 globe
};

// The phone spans x 18 to 42 and its bubble reaches x 66, all inside the light circle Draw centres
// at (36, 30) and short of the text, which starts at x 82.
void DrawPhone(QPainter& p, QColor accent) {
    p.setPen(QPen(QColor(30, 30, 40), 1.5));
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(QRectF(18, 8, 24, 44), 4, 4);
    p.setBrush(accent.lighter(170));
    p.drawRect(QRectF(21, 13, 18, 28));
    p.setBrush(QColor(30, 30, 40));
    p.drawEllipse(QPointF(30, 46), 2, 2);
    // A speech bubble with three dots: a message leaving.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(40, 6, 26, 17), 6, 6);
    bubble.moveTo(44, 22);
    bubble.lineTo(41, 28);
    bubble.lineTo(50, 22);
    p.setBrush(Qt::white);
    p.setPen(QPen(accent.darker(130), 1.5));
    // simplified() merges the rounded box and the tail triangle into one outline, so the stroke
    // does not draw the seam between them.
    p.drawPath(bubble.simplified());
    p.setBrush(accent.darker(130));
    p.setPen(Qt::NoPen);
    // Dots at x 47, 53 and 59, evenly inside the bubble that runs from x 40 to 66.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(47 + 6 * i, 14.5), 1.8, 1.8);
}

void DrawCard(QPainter& p, QColor accent) {
    p.setPen(QPen(QColor(30, 30, 40), 1.5));
    p.setBrush(accent.lighter(150));
    p.drawRoundedRect(QRectF(12, 14, 50, 32), 4, 4);
    p.setBrush(QColor(40, 40, 50));
    p.drawRect(QRectF(12, 20, 50, 6));
    p.setBrush(QColor(240, 200, 80));
    p.drawRoundedRect(QRectF(17, 31, 10, 8), 2, 2);
    // A plus sign: credits added.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // A plus 10 units across centred at (50, 38), in the lower right of the card that spans x 12
    // to 62 and y 14 to 46.
    p.drawLine(QPointF(50, 33), QPointF(50, 43));
    p.drawLine(QPointF(45, 38), QPointF(55, 38));
}

void DrawGlobe(QPainter& p, QColor accent) {
    // The same centre as Draw's light circle, so the globe of radius 21 sits inside it with 13
    // units to spare.
    const QPointF centre(36, 30);
    p.setPen(QPen(QColor(30, 30, 40), 1.5));
    p.setBrush(accent.lighter(160));
    p.drawEllipse(centre, 21, 21);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent.darker(140), 1.2));
    // The narrow ellipse draws the curved meridians; the four straight lines are the equator, two
    // parallels at y 19 and 41, and the vertical axis.
    p.drawEllipse(centre, 9, 21);
    p.drawLine(QPointF(15, 30), QPointF(57, 30));
    p.drawLine(QPointF(19, 19), QPointF(53, 19));
    p.drawLine(QPointF(19, 41), QPointF(53, 41));
    p.drawLine(QPointF(36, 9), QPointF(36, 51));
}

// The drawing is made on the 400 x 60 grid; `scale` 2 draws it for HiDPI screens.
QImage Draw(const Advert& advert, int scale) {
    // RGB32 has no alpha channel; the gradient fill below covers the whole image, so no pixel
    // keeps its undefined starting value.
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    QPainter p(&image);
    // Scaling before any drawing keeps every later coordinate, pen width and font size in grid
    // units.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient background(0, 0, 0, kHeight);
    background.setColorAt(0, advert.top);
    background.setColorAt(1, advert.bottom);
    p.fillRect(QRect(0, 0, kWidth, kHeight), background);
    // A light band behind the picture, and a thin frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(36, 30), 34, 34);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(advert.accent.darker(150), 1));
    // The half-unit offset puts a 1-wide pen on pixel centres at scale 1, and a 2-wide pen on
    // pixel edges at scale 2, so at both scales the frame fills exactly the outer ring.
    p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));

    switch (advert.glyph) {
        case 0:
            DrawPhone(p, advert.accent);
            break;
        case 1:
            DrawCard(p, advert.accent);
            break;
        default:
            DrawGlobe(p, advert.accent);
            break;
    }

    // Pixel sizes are also in grid units: the headline is 19 px high at scale 1 and 38 px at scale
    // 2.
    QFont headline(QStringLiteral("DejaVu Sans"));
    headline.setPixelSize(19);
    headline.setBold(true);
    p.setFont(headline);
    // A faint black copy shifted one unit down and right, drawn first, gives the white headline a
    // drop shadow.
    p.setPen(QColor(0, 0, 0, 70));
    // Text starts at x 82, clear of the glyph circle, and stops 10 units before the right edge:
    // width 400 - 92 = 308.
    const QRectF headlineBox(82, 6, kWidth - 92, 28);
    p.drawText(headlineBox.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(advert.headline));
    p.setPen(Qt::white);
    p.drawText(headlineBox, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(advert.headline));

    QFont detail(QStringLiteral("DejaVu Sans"));
    detail.setPixelSize(12);
    p.setFont(detail);
    p.setPen(QColor(255, 255, 255, 235));
    p.drawText(QRectF(82, 33, kWidth - 92, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(advert.detail));
    p.end();
    return image;
}

// main draws each entry at scales 1 and 2; the path's extension decides the format of the scale-1
// file.
const Advert kAdverts[] = {
    {"resources/RuntimeImg/Advert_FR_1.bmp", "Vos SMS depuis votre PC",
     "Tapez, envoyez : Ondapost-PC fait le reste.", QColor(40, 110, 200), QColor(20, 60, 140),
     QColor(60, 140, 230), 0},
    {"resources/RuntimeImg/Advert_FR_2.bmp", "Rechargez votre compte",
     "En ligne, par carte, en quelques secondes.", QColor(40, 160, 90), QColor(20, 100, 55),
     QColor(60, 190, 110), 1},
    {"resources/RuntimeImg/Advert_FR_3.bmp", "Nouveau : 70 pays !",
     "Vos SMS vont maintenant partout dans le monde.", QColor(235, 130, 30), QColor(180, 70, 20),
     QColor(250, 160, 60), 2},
    {"resources/RuntimeImg/Advert_EN_1.bmp", "Text from your PC",
     "Type it, send it: Ondapost-PC does the rest.", QColor(40, 110, 200), QColor(20, 60, 140),
     QColor(60, 140, 230), 0},
    {"resources/RuntimeImg/Advert_EN_2.bmp", "Top up your account",
     "Online, by card, in a few seconds.", QColor(40, 160, 90), QColor(20, 100, 55),
     QColor(60, 190, 110), 1},
    {"resources/RuntimeImg/Advert_EN_3.bmp", "New: 70 countries!",
     "Your texts now reach the whole world.", QColor(235, 130, 30), QColor(180, 70, 20),
     QColor(250, 160, 60), 2},
    {"src/ui/update/adverts/advert_147.png", "Ondapost-PC", "SMS, ORVEL - www.orvel.com",
     QColor(90, 90, 110), QColor(50, 50, 70), QColor(120, 130, 160), 0},
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ondapost_draw_adverts <source root> [png folder]\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Advert& advert : kAdverts) {
        const QImage image = Draw(advert, 1);
        const QImage twice = Draw(advert, 2);
        const QString path = root.filePath(QString::fromLatin1(advert.file));
        const QFileInfo file(path);
        const QString twicePath =
            file.dir().filePath(file.completeBaseName() + QStringLiteral("@2x.png"));
        // Bitmaps keep their .bmp name and BMP format; the built-in advert and every @2x copy are
        // PNG.
        const bool bitmap = path.endsWith(QStringLiteral(".bmp"));
        // The first failed save ends the run with status 1, and adverts written before it stay on
        // disk.
        if (!image.save(path, bitmap ? "BMP" : "PNG") || !twice.save(twicePath, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        // Preview copies are always PNG whatever the source format, and their save results are not
        // checked.
        if (argc > 2) {
            const QDir looks(QString::fromLocal8Bit(argv[2]));
            image.save(looks.filePath(file.completeBaseName() + QStringLiteral(".png")), "PNG");
            twice.save(looks.filePath(QFileInfo(twicePath).fileName()), "PNG");
        }
    }
    return 0;
}
