/*
 * Draws numbered test pictures in a range of shapes and sizes, using only arithmetic on the
 * picture's number and size, with no random source. SamplePictureList supplies the specifications,
 * and DrawSamplePicture paints one: background first, then the label over it, then a conversion to
 * the final pixel format. Lengths are mostly scaled from the shorter side, so the same drawing
 * code serves narrow and wide pictures. The progressive flag affects only the caption here; the
 * encoding is up to the caller.
 */
#include "tools/SamplePictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace quillmere {

// A caller that numbers the pictures by their place in this list, as make-sample-library does,
// gets other digits and colours for them if the order changes.
std::vector<SamplePicture> SamplePictureList() {
    return {
        {{800, 600}, false, false},  {{1024, 768}, false, false}, {{1920, 1080}, false, false},
        {{640, 480}, true, false},   {{2560, 1600}, false, true}, {{720, 1280}, false, false},
        {{2400, 500}, false, false}, {{1280, 720}, false, true},  {{400, 300}, false, false},
        {{1024, 768}, true, true},   {{1366, 768}, false, false}, {{1600, 1200}, false, false},
    };
}

namespace {

// Hues spread around the colour wheel by the golden angle, so neighbours always differ.
QColor Hue(int number, int offset, int saturation, int value) {
    // Numbers 1, 2 and 3 with offset 0 give 137, 274 and 51 (411 - 360). The remainder keeps the
    // hue in the 0 to 359 that fromHsv accepts.
    const int hue = (number * 137 + offset) % 360;
    return QColor::fromHsv(hue, saturation, value);
}

void DrawBackground(QPainter& painter, QSize size, int number) {
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, Hue(number, 0, 160, 250));
    sky.setColorAt(1, Hue(number, 60, 230, 90));
    painter.fillRect(QRect(QPoint(0, 0), size), sky);

    const int unit = std::min(size.width(), size.height());
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // The remainder keeps each centre inside the picture. At width 800 and number 1, the first
        // glow is at x = 114, and the third works out at 800 and wraps to 0. The differing factors
        // for x and y scatter the glows.
        const int x = (size.width() * (i * 3 + number) / 7) % size.width();
        const int y = (size.height() * (i * 5 + number * 2) / 9) % size.height();
        // With a shorter side of 600 the radius is 120, 170, 220 or 270.
        const int radius = unit / 5 + (unit / 12) * ((i + number) % 4);
        QRadialGradient glow(x, y, radius);
        QColor centre = Hue(number, 30 + i * 40, 140, 255);
        centre.setAlpha(150);
        // The same colour at zero opacity, so the glow fades out without a visible rim.
        QColor edge = centre;
        edge.setAlpha(0);
        glow.setColorAt(0, centre);
        glow.setColorAt(1, edge);
        painter.setBrush(glow);
        painter.drawEllipse(QPoint(x, y), radius, radius);
    }
    QPainterPath wave;
    // The curve runs from left to right near the bottom; the two lines after it take in the lower
    // corners, so the fill covers everything beneath.
    wave.moveTo(0, size.height() * 0.8);
    wave.cubicTo(size.width() * 0.3, size.height() * 0.65, size.width() * 0.6, size.height() * 0.95,
                 size.width(), size.height() * 0.75);
    wave.lineTo(size.width(), size.height());
    wave.lineTo(0, size.height());
    wave.closeSubpath();
    QColor ground = Hue(number, 180, 200, 120);
    ground.setAlpha(170);
    painter.setBrush(ground);
    painter.drawPath(wave);
}

void DrawLabel(QPainter& painter, QSize size, int number, const SamplePicture& picture) {
    const int unit = std::min(size.width(), size.height());
    const QRect area(QPoint(0, 0), size);
    QFont big("DejaVu Sans");
    big.setBold(true);
    // Sized in pixels, so the result does not depend on the screen's resolution setting. A shorter
    // side of 600 gives 330; 24 is the floor for tiny pictures.
    big.setPixelSize(std::max(24, unit * 11 / 20));
    painter.setFont(big);
    const QString text = QString::number(number);
    painter.setPen(QColor(0, 0, 0, 110));
    // The shadow has to be drawn before the white digits that cover most of it. At a shorter side
    // of 600 it is shifted by 12 pixels each way.
    painter.drawText(area.translated(unit / 60 + 2, unit / 60 + 2), Qt::AlignCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, text);

    QFont small("DejaVu Sans");
    small.setPixelSize(std::max(12, unit / 18));
    painter.setFont(small);
    QString caption = QString("%1 x %2").arg(size.width()).arg(size.height());
    if (picture.greyscale)
        caption += "  greyscale";
    if (picture.progressive)
        caption += "  progressive";
    // Lifts the caption off the lower edge, by 25 pixels when the shorter side is 600.
    const QRect bottom = area.adjusted(0, 0, 0, -unit / 24);
    painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignBottom, caption);
}

} // namespace

QImage DrawSamplePicture(const SamplePicture& picture, int number) {
    QImage canvas(picture.size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A new QImage starts with undefined pixels, so the background must come first: its gradient
    // fills the whole canvas.
    DrawBackground(painter, picture.size, number);
    DrawLabel(painter, picture.size, number, picture);
    // Painting must be finished before the canvas is converted.
    painter.end();
    // Both kinds are drawn in colour and converted once here, to one byte per pixel for greyscale
    // and three otherwise.
    return canvas.convertToFormat(picture.greyscale ? QImage::Format_Grayscale8
                                                    : QImage::Format_RGB888);
}

} // namespace quillmere
