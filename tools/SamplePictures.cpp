/*
 * Draws numbered landscapes with QPainter from gradients, paths and random numbers.
 * DrawSamplePicture paints a scene and then its caption on a colour canvas, and converts the
 * result at the end. DrawScene takes the scene and the light from the picture's number and seeds
 * one SceneRandom with it. The drawing helpers share that generator, so adding, dropping or moving
 * a draw changes what follows in the same picture. They work mostly in fractions of the picture's
 * size, with y growing downwards, and paint over each other from back to front.
 */
#include "tools/SamplePictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace quillmere {

// The position in this list, counted from 1 by make-sample-library, is the number that selects
// scene, light and random seed. Inserting a picture in the middle therefore changes the look of
// those after it, while adding one at the end does not.
std::vector<SamplePicture> SamplePictureList() {
    return {
        {{800, 600}, false, false},  {{1024, 768}, false, false}, {{1920, 1080}, false, false},
        {{640, 480}, true, false},   {{2560, 1600}, false, true}, {{720, 1280}, false, false},
        {{2400, 500}, false, false}, {{1280, 720}, false, true},  {{400, 300}, false, false},
        {{1024, 768}, true, true},   {{1366, 768}, false, false}, {{1600, 1200}, false, false},
    };
}

namespace {

// The light of one scene: the sky from its top to the horizon, the sun's colour, and the colours
// of the land from the farthest ridge to the nearest.
struct Daylight {
    QColor zenith;
    QColor horizon;
    QColor sun;
    QColor farLand;
    QColor nearLand;
};

// Dawn, midday, dusk, a clear evening, a grey morning and a moonlit night: every scene keeps its
// darkest parts clearly above black, so that a picture's edge never melts into the show's black.
const std::array<Daylight, 6> Lights = {{
    {QColor(70, 110, 180), QColor(250, 190, 150), QColor(255, 235, 200), QColor(150, 140, 170),
     QColor(50, 60, 80)},
    {QColor(40, 110, 210), QColor(190, 225, 250), QColor(255, 255, 235), QColor(140, 170, 190),
     QColor(40, 90, 60)},
    {QColor(60, 50, 120), QColor(255, 140, 80), QColor(255, 210, 120), QColor(140, 80, 110),
     QColor(45, 35, 60)},
    {QColor(20, 60, 120), QColor(120, 200, 210), QColor(255, 250, 220), QColor(90, 130, 150),
     QColor(30, 55, 70)},
    {QColor(120, 135, 150), QColor(220, 225, 225), QColor(255, 255, 250), QColor(160, 170, 175),
     QColor(70, 85, 80)},
    {QColor(18, 28, 60), QColor(60, 90, 140), QColor(235, 240, 255), QColor(55, 70, 105),
     QColor(30, 40, 65)},
}};

// Moves from `a` at t = 0 to `b` at t = 1, channel by channel: 150 to 50 at t = 0.25 gives 125.
// Callers keep t within 0 to 1, outside of which a channel could leave its range. The result is
// opaque, since alpha is not carried over.
QColor Mix(const QColor& a, const QColor& b, double t) {
    const auto channel = [t](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * t));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// A picture's own random numbers: the same for the same picture on every machine (the engine's
// sequence is fixed by the standard; the mapping to [0, 1) is ours).
class SceneRandom {
public:
    // The seed is the product in 32 bits: it wraps, and the pictures depend on its value.
    explicit SceneRandom(int number)
        : engine(static_cast<std::mt19937::result_type>(static_cast<std::uint32_t>(number) *
                                                        2654435761u)) {}
    // Keeps the upper 24 of 32 bits, which a double holds exactly. The largest result is (2^24 -
    // 1) / 2^24, so 1 is never reached. The standard's own distributions may differ between
    // libraries, hence the division by hand.
    double Next() { return static_cast<double>(engine() >> 8) / static_cast<double>(1u << 24); }
    double Between(double low, double high) { return low + (high - low) * Next(); }

private:
    std::mt19937 engine;
};

// A ridge line across the width: heights (fractions of the picture's height) by midpoint
// displacement, `roughness` the first displacement, halved at each finer level.
std::vector<double> RidgeLine(SceneRandom& random, double level, double roughness) {
    // One more than a power of two: the step goes 256, 128, ... 2 and each span has an exact
    // middle. With another count the halving would miss points, which would then stay at `level`.
    constexpr int Points = 257;
    std::vector<double> heights(Points, level);
    // Both ends are set first, because the first middle is computed from them.
    heights.front() = level + random.Between(-roughness, roughness);
    heights.back() = level + random.Between(-roughness, roughness);
    for (int step = Points - 1; step > 1; step /= 2) {
        for (int start = 0; start + step < Points; start += step) {
            const int middle = start + step / 2;
            // Uses the two neighbours that coarser levels have already settled, so the levels must
            // run from coarse to fine.
            heights[middle] = (heights[start] + heights[start + step]) / 2 +
                              random.Between(-roughness, roughness);
        }
        // Finer levels move the line less: from 0.12 the displacement goes to 0.066 and then
        // 0.0363. A larger factor gives more jagged ridges. Nothing clamps the heights.
        roughness *= 0.55;
    }
    return heights;
}

// Closes the ridge into an area: up from the bottom left corner, along the line, down to the
// bottom right corner. The points are spread evenly over the whole width, which needs at least two
// of them, or `last` would be 0 and the division fail.
QPainterPath LandBelow(const std::vector<double>& ridge, QSizeF size) {
    QPainterPath land;
    land.moveTo(0, size.height());
    const double last = static_cast<double>(ridge.size() - 1);
    for (std::size_t i = 0; i < ridge.size(); ++i)
        land.lineTo(size.width() * static_cast<double>(i) / last, size.height() * ridge[i]);
    land.lineTo(size.width(), size.height());
    land.closeSubpath();
    return land;
}

void DrawSky(QPainter& painter, QSizeF size, const Daylight& light, double horizon) {
    // The gradient ends at the horizon, but the fill covers the whole picture; below the horizon
    // the last colour simply continues. Scenes rely on this, as the sky is what first gives every
    // pixel of the canvas a value.
    QLinearGradient sky(0, 0, 0, size.height() * horizon);
    sky.setColorAt(0, light.zenith);
    sky.setColorAt(1, light.horizon);
    painter.fillRect(QRectF(QPointF(0, 0), size), sky);
}

void DrawSun(QPainter& painter, QSizeF size, const Daylight& light, QPointF where) {
    // The shorter side sets the size, so the sun stays round and in proportion in a 2400x500
    // panorama as in an upright picture.
    const double unit = std::min(size.width(), size.height());
    QRadialGradient glow(where, unit * 0.35);
    QColor centre = light.sun;
    QColor halo = light.sun;
    halo.setAlpha(90);
    QColor edge = light.sun;
    edge.setAlpha(0);
    // The stops are fractions of the glow's radius. In an 800x600 picture that radius is 210
    // pixels: solid to about 25, down to the halo's alpha of 90 at 42, then fading out to nothing
    // at the rim, so no circle shows against the sky.
    glow.setColorAt(0, centre);
    glow.setColorAt(0.12, centre);
    glow.setColorAt(0.2, halo);
    glow.setColorAt(1, edge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(where, unit * 0.35, unit * 0.35);
}

void DrawClouds(QPainter& painter, QSizeF size, SceneRandom& random, double horizon, int count) {
    const double unit = std::min(size.width(), size.height());
    painter.setPen(Qt::NoPen);
    for (int cloud = 0; cloud < count; ++cloud) {
        // Keeps cloud centres in the upper sky, from 0.08 of the height down to three quarters of
        // the way to the horizon.
        const QPointF centre(random.Between(0, size.width()),
                             random.Between(0.08, horizon * 0.75) * size.height());
        const double width = unit * random.Between(0.15, 0.4);
        for (int puff = 0; puff < 7; ++puff) {
            // Puffs scatter far more sideways than up and down, which gives a long, flat cloud.
            // They are translucent, so the cloud grows denser where they overlap.
            const QPointF at = centre + QPointF(random.Between(-width, width) * 0.8,
                                                random.Between(-width, width) * 0.12);
            const double radius = width * random.Between(0.25, 0.5);
            QRadialGradient soft(at, radius);
            soft.setColorAt(0, QColor(255, 255, 255, 120));
            soft.setColorAt(1, QColor(255, 255, 255, 0));
            painter.setBrush(soft);
            painter.drawEllipse(at, radius, radius * 0.55);
        }
    }
}

// Ridges from far to near, each a little darker and nearer the colour of the foreground.
void DrawRidges(QPainter& painter, QSizeF size, const Daylight& light, SceneRandom& random,
                double top, int count) {
    for (int layer = 0; layer < count; ++layer) {
        // Runs from 0 for the farthest ridge to 1 for the nearest. A single ridge counts as
        // nearest, which also avoids dividing by zero.
        const double depth = count == 1 ? 1.0 : static_cast<double>(layer) / (count - 1);
        // Nearer ridges sit lower: with top 0.4 and four layers the levels are 0.4, 0.51, 0.62 and
        // 0.73. As each land area reaches the bottom of the picture, painting from far to near is
        // what leaves the distant ridges visible above the near ones.
        const double level = top + (1.0 - top) * 0.55 * depth;
        // The roughness falls from 0.12 for the farthest ridge to 0.06 for the nearest.
        const auto ridge = RidgeLine(random, level, 0.12 * (1.0 - 0.5 * depth));
        QLinearGradient shade(0, size.height() * (level - 0.1), 0, size.height());
        shade.setColorAt(0, Mix(light.farLand, light.nearLand, depth));
        shade.setColorAt(1, Mix(light.farLand, light.nearLand, std::min(1.0, depth + 0.3)));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPath(LandBelow(ridge, size));
    }
}

// Water below the horizon: the sky's colours mirrored and darkened, with the sun's glitter.
void DrawWater(QPainter& painter, QSizeF size, const Daylight& light, SceneRandom& random,
               double horizon, double sunX) {
    const QRectF water(0, size.height() * horizon, size.width(), size.height() * (1 - horizon));
    QLinearGradient mirror(0, water.top(), 0, water.bottom());
    mirror.setColorAt(0, Mix(light.horizon, light.nearLand, 0.25));
    mirror.setColorAt(1, Mix(light.zenith, light.nearLand, 0.45));
    // Opaque, so it hides whatever was painted below the horizon, such as the foot of the hills or
    // the lower part of the sun's glow.
    painter.fillRect(water, mirror);
    QColor glitter = light.sun;
    for (int line = 0; line < 60; ++line) {
        const double depth = random.Next();
        // Squaring the depth crowds the lines towards the horizon: a depth of 0.5 lands a quarter
        // of the way down. Lines farther down are longer, stray more to the sides and are fainter,
        // with alpha going from 180 to 70.
        const double y = water.top() + water.height() * depth * depth;
        const double half = size.width() * (0.01 + 0.08 * depth) * random.Between(0.3, 1.0);
        const double x = sunX + random.Between(-1, 1) * size.width() * 0.06 * (0.3 + depth);
        glitter.setAlpha(static_cast<int>(70 + 110 * (1 - depth)));
        painter.setPen(QPen(glitter, std::max(1.0, size.height() / 500.0)));
        painter.drawLine(QPointF(x - half, y), QPointF(x + half, y));
    }
}

void DrawStars(QPainter& painter, QSizeF size, SceneRandom& random, double horizon) {
    painter.setPen(Qt::NoPen);
    // One star for every 4000 pixels keeps the density alike at all sizes: 230 at 1280x720 and 518
    // at 1920x1080.
    const int count = static_cast<int>(size.width() * size.height() / 4000);
    for (int star = 0; star < count; ++star) {
        const QPointF at(random.Between(0, size.width()),
                         random.Between(0, horizon * 0.9) * size.height());
        painter.setBrush(QColor(255, 255, 240, static_cast<int>(random.Between(60, 230))));
        // Stars grow with pictures taller than 900 pixels; below that the factor stays at 1, so
        // they do not shrink out of sight.
        const double radius = random.Between(0.4, 1.4) * std::max(1.0, size.height() / 900.0);
        painter.drawEllipse(at, radius, radius);
    }
}

// Soft curtains of light in a night sky.
void DrawAurora(QPainter& painter, QSizeF size, SceneRandom& random, double horizon) {
    painter.setPen(Qt::NoPen);
    for (int band = 0; band < 3; ++band) {
        QPainterPath curtain;
        const double base = size.height() * horizon * random.Between(0.35, 0.7);
        const double phase = random.Between(0, 6.28);
        const double rise = size.height() * random.Between(0.12, 0.25);
        curtain.moveTo(0, base);
        // The lower edge runs from left to right and the upper edge back from right to left, so
        // the closed path is a band and not a crossed figure. The edges have different wave
        // counts, 1.5 and 1.2 over the width, which varies the band's height.
        for (int i = 0; i <= 64; ++i) {
            const double x = size.width() * i / 64.0;
            curtain.lineTo(x, base + std::sin(i / 64.0 * 6.28 * 1.5 + phase) * rise * 0.4);
        }
        for (int i = 64; i >= 0; --i) {
            const double x = size.width() * i / 64.0;
            curtain.lineTo(x, base - rise + std::sin(i / 64.0 * 6.28 * 1.2 + phase) * rise * 0.3);
        }
        curtain.closeSubpath();
        // Spans 1.4 times `rise`. The light is strongest at 0.6 of that, a little above `base`,
        // and fades to nothing both ways. The stars, painted earlier, show through it.
        QLinearGradient glow(0, base - rise, 0, base + rise * 0.4);
        glow.setColorAt(0, QColor(120, 255, 190, 0));
        glow.setColorAt(0.6, QColor(90, 240, 160, 70));
        glow.setColorAt(1, QColor(60, 200, 180, 0));
        painter.setBrush(glow);
        painter.drawPath(curtain);
    }
}

// Rolling dunes: smooth crests, a lit side and a shaded one.
void DrawDunes(QPainter& painter, QSizeF size, const Daylight& light, SceneRandom& random) {
    for (int dune = 0; dune < 4; ++dune) {
        const double depth = dune / 3.0;
        // Each dune starts a tenth of the height lower than the one before, from 0.62 to 0.92, and
        // covers its foot.
        const double level = 0.62 + 0.1 * dune;
        const double phase = random.Between(0, 6.28);
        const double waves = random.Between(1.0, 2.2);
        QPainterPath sand;
        sand.moveTo(0, size.height());
        for (int i = 0; i <= 128; ++i) {
            const double x = i / 128.0;
            // The second, smaller wave runs 2.3 times as fast, so the crests do not repeat evenly.
            // Together the waves move the line by at most 0.08 of the height. They are subtracted
            // because y grows downwards.
            const double y = level - 0.06 * std::sin(x * 6.28 * waves + phase) -
                             0.02 * std::sin(x * 6.28 * waves * 2.3 + phase * 1.7);
            sand.lineTo(size.width() * x, size.height() * y);
        }
        sand.lineTo(size.width(), size.height());
        sand.closeSubpath();
        QLinearGradient shade(0, 0, size.width(), 0);
        // Nearer dunes take on more of the foreground colour, from 0.3 of it to 0.6.
        const QColor warm = Mix(QColor(230, 170, 110), light.nearLand, 0.3 + 0.3 * depth);
        shade.setColorAt(0, warm);
        shade.setColorAt(1, warm.darker(130));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPath(sand);
    }
}

// Morning mist lying between the ridges.
void DrawMist(QPainter& painter, QSizeF size, double from, double to) {
    // The gradient covers exactly the filled strip and is transparent at both its ends, so the
    // strip has no visible border. `from` must be above `to`, that is, the smaller number.
    QLinearGradient mist(0, size.height() * from, 0, size.height() * to);
    mist.setColorAt(0, QColor(255, 255, 255, 0));
    mist.setColorAt(0.5, QColor(255, 255, 255, 45));
    mist.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRectF(0, size.height() * from, size.width(), size.height() * (to - from)),
                     mist);
}

void DrawScene(QPainter& painter, QSizeF size, int number) {
    SceneRandom random(number);
    // Scene and light repeat with different periods, 5 and 6, so a pair comes back only after 30
    // numbers. Picture 6 is the sea in the first light, picture 7 the lake in the second.
    const Daylight& light = Lights[static_cast<std::size_t>(number) % Lights.size()];
    // Drawn before the scene is chosen, so every scene has used one random number by then. Moving
    // it into the cases would change the pictures.
    const double sunX = size.width() * random.Between(0.2, 0.8);
    switch (number % 5) {
    case 0: // mountains
        DrawSky(painter, size, light, 0.7);
        DrawSun(painter, size, light, QPointF(sunX, size.height() * 0.35));
        DrawClouds(painter, size, random, 0.6, 4);
        DrawRidges(painter, size, light, random, 0.4, 4);
        break;
    case 1: // the sea at sunrise or sunset
        DrawSky(painter, size, light, 0.62);
        DrawClouds(painter, size, random, 0.62, 5);
        // Painted over the clouds, so the glow brightens them. The disc stays just above the
        // horizon at 0.62, and the water painted next hides the part of the glow that hangs below
        // it.
        DrawSun(painter, size, light, QPointF(sunX, size.height() * 0.55));
        DrawWater(painter, size, light, random, 0.62, sunX);
        break;
    case 2: // a lake under hills
        DrawSky(painter, size, light, 0.55);
        DrawSun(painter, size, light, QPointF(sunX, size.height() * 0.25));
        DrawRidges(painter, size, light, random, 0.35, 2);
        // Must come between the ridges it veils and the water: it ends at 0.66, just above the
        // shore at 0.68.
        DrawMist(painter, size, 0.5, 0.66);
        DrawWater(painter, size, light, random, 0.68, sunX);
        break;
    case 3: // night: stars and northern lights over the hills
        // The night scene takes the moonlit entry whatever its number gives, since stars and
        // aurora need a dark sky.
        DrawSky(painter, size, Lights[5], 0.75);
        DrawStars(painter, size, random, 0.75);
        DrawAurora(painter, size, random, 0.75);
        DrawRidges(painter, size, Lights[5], random, 0.6, 3);
        break;
    default: // dunes
        DrawSky(painter, size, light, 0.65);
        DrawSun(painter, size, light, QPointF(sunX, size.height() * 0.3));
        DrawDunes(painter, size, light, random);
        break;
    }
}

// The picture's number and size, small in the lower left corner, on a dim plate.
void DrawCaption(QPainter& painter, QSize size, int number, const SamplePicture& picture) {
    QFont font("DejaVu Sans");
    // A fortieth of the shorter side, kept between 11 and 22 pixels: 800x600 gives 15, 400x300
    // would give 7 and gets 11, 2560x1600 would give 40 and gets 22.
    font.setPixelSize(std::clamp(std::min(size.width(), size.height()) / 40, 11, 22));
    painter.setFont(font);
    QString caption =
        QString("%1  \u00b7  %2 x %3").arg(number).arg(size.width()).arg(size.height());
    if (picture.greyscale)
        caption += "  grey";
    if (picture.progressive)
        caption += "  progressive";
    const QFontMetrics metrics(font);
    const int margin = metrics.height() / 2;
    const QRect text = metrics.boundingRect(caption);
    // The plate ends one margin above the lower edge and starts one margin from the left. It is
    // wider than the text by a margin on both sides, and the text is later centred in it, so it
    // needs no position of its own.
    const QRect plate(margin, size.height() - margin - text.height() - margin,
                      text.width() + 2 * margin, text.height() + margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 100));
    painter.drawRoundedRect(plate, margin / 2.0, margin / 2.0);
    painter.setPen(QColor(255, 255, 255, 230));
    painter.drawText(plate, Qt::AlignCenter, caption);
}

} // namespace

QImage DrawSamplePicture(const SamplePicture& picture, int number) {
    // A new QImage holds undefined pixels; the sky painted first by the scene fills them all.
    // Greyscale pictures are painted in colour too and turned grey by the conversion at the end.
    QImage canvas(picture.size, QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawScene(painter, QSizeF(picture.size), number);
    DrawCaption(painter, picture.size, number, picture);
    // Painting has to be finished before the canvas is read for the conversion.
    painter.end();
    return canvas.convertToFormat(picture.greyscale ? QImage::Format_Grayscale8
                                                    : QImage::Format_RGB888);
}

} // namespace quillmere
