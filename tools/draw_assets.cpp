// Draws every picture of the game's layouts into PNG files. Run by hand
// (QT_QPA_PLATFORM=offscreen draw_assets OUTDIR) to refresh assets/; the
// build only compiles the PNGs that this writes.
//
// All randomness comes from fixed seeds and all text from the DejaVu fonts,
// so a rerun on the same Qt gives the same pictures.
#include "board_places.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QColor kPanelTan(200, 144, 96);
const QColor kBoardTan(200, 150, 100);
constexpr double kPi = 3.14159265358979323846;

class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed) {}
    double uniform() {  // 0 .. 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t state_;
};

QString outDir;
bool failed = false;

void save(const QImage& img, const char* name) {
    const QString path = outDir + "/" + name;
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

QImage opaque(int w, int h, const QColor& fill) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QImage transparent(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// PNG writer keeps 24-bit colour only for an image without an alpha channel.
QImage rgb24(const QImage& img) { return img.convertToFormat(QImage::Format_RGB888); }

QFont dejavu(int pixelSize, bool bold) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void requireDejaVu() {
    QFont f = dejavu(20, true);
    QFontInfo info(f);
    if (info.family() != "DejaVu Sans") {
        std::fprintf(stderr, "DejaVu Sans not found (got %s); install fonts-dejavu-core\n", qPrintable(info.family()));
        std::exit(1);
    }
}

// Lays out text glyph by glyph with a small tilt and bounce per letter, as a
// sign painter's letters never sit quite on one line. The result is scaled
// and centred into box.
//
// arch lifts the middle letters (in ems) and turns each along the curve;
// stretch lets the letters grow taller than wide, up to that factor, to fill
// a box that is higher than the word alone would be.
QPainterPath handLettered(const QString& text, bool bold, double tiltDeg, double bounce, const QRectF& box,
                          uint32_t seed, double spacing = 0.0, double arch = 0.0, double stretch = 1.0) {
    Rng rng(seed);
    // A large em keeps the outlines smooth; the result is scaled down anyway.
    const QFont font = dejavu(100, bold);
    QFontMetricsF fm(font);
    QPainterPath all;
    double total = 0;
    for (QChar ch : text) total += fm.horizontalAdvance(ch) + spacing * 100;
    double x = 0;
    for (QChar ch : text) {
        QPainterPath glyph;
        glyph.addText(x, 0, font, QString(ch));
        const double adv = fm.horizontalAdvance(ch);
        const QRectF gb = glyph.boundingRect();
        const double u = total > 0 ? (x + adv / 2) / total : 0.5;  // 0..1 along the word
        const double lift = arch * 100 * std::sin(kPi * u);
        const double turn = -std::atan(arch * kPi * std::cos(kPi * u) * 100 / total) * 180 / kPi;
        QTransform t;
        const QPointF c(x + adv / 2, -fm.ascent() * 0.35);
        t.translate(c.x(), c.y() - lift + rng.range(-bounce, bounce) * 100);
        t.rotate(turn + rng.range(-tiltDeg, tiltDeg));
        t.translate(-c.x(), -c.y());
        if (!gb.isEmpty()) all.addPath(t.map(glyph));
        x += adv + spacing * 100;
    }
    all.setFillRule(Qt::WindingFill);
    const QRectF b = all.boundingRect();
    const double sx = std::min(box.width() / b.width(), box.height() / b.height());
    const double sy = std::min(box.height() / b.height(), sx * stretch);
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(sx, sy);
    fit.translate(-b.center().x(), -b.center().y());
    return fit.map(all);
}

// Soft-edged alpha mask by three box blurs (close to a Gaussian).
void blurAlpha(std::vector<float>& a, int w, int h, int r) {
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < w) s += a[y * w + xx];
                }
                tmp[y * w + x] = s / (2 * r + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h) s += tmp[yy * w + x];
                }
                a[y * w + x] = s / (2 * r + 1);
            }
    }
}

// A glow of one colour around a shape: the shape widened by a stroke, blurred,
// and laid down gain times stronger than the blur alone would be.
QImage glow(const QSize& size, const QPainterPath& shape, const QColor& colour, double strokeWidth, int blur,
            double gain) {
    QImage mask = transparent(size.width(), size.height());
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawPath(shape);
    }
    const int w = size.width(), h = size.height();
    std::vector<float> a(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[y * w + x] = qAlpha(mask.pixel(x, y)) / 255.0f;
    if (blur > 0) blurAlpha(a, w, h, blur);
    QImage out = transparent(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float v = std::min(1.0f, a[y * w + x] * static_cast<float>(gain));
            QColor c = colour;
            c.setAlphaF(v);
            out.setPixelColor(x, y, c);
        }
    return out;
}

// A rough, darker rim a few pixels wide, thinning into loose speckles.
void speckledEdge(QImage& img, uint32_t seed, int width = 3) {
    Rng rng(seed);
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            const double roll = rng.uniform();
            const double shade = rng.uniform();
            QColor base = img.pixelColor(x, y);
            double dark = 0;
            if (d + rng.range(-0.8, 0.8) < width - 0.5)
                dark = 0.45 + 0.3 * shade;
            else if (roll < 0.45 * std::exp(-(d - width) / 1.6))
                dark = 0.2 + 0.35 * shade;
            else if (roll > 0.985)
                dark = 0.1 + 0.15 * shade;  // a few flecks over the whole field
            if (dark > 0)
                img.setPixelColor(x, y,
                                  QColor::fromRgbF(base.redF() * (1 - dark * 0.9), base.greenF() * (1 - dark),
                                                   base.blueF() * (1 - dark)));
        }
}

// ---------------------------------------------------------------- board

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, 1.0);
}

// A painted disc lit from the upper left, with a thin dark outline and a
// little shadow to lift it off the board.
void shadedDisc(QPainter& p, const QPointF& c, double diameter, const QColor& colour) {
    const double r = diameter / 2;
    QRadialGradient shadow(c + QPointF(1.2, 1.6), r + 1.5);
    shadow.setColorAt(0.8, QColor(40, 20, 0, 110));
    shadow.setColorAt(1.0, QColor(40, 20, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(1.2, 1.6), r + 1.5, r + 1.5);

    QRadialGradient g(c + QPointF(-r * 0.4, -r * 0.45), diameter * 0.95);
    g.setColorAt(0.0, mix(colour, Qt::white, 0.55));
    g.setColorAt(0.35, colour);
    g.setColorAt(1.0, mix(colour, Qt::black, 0.35));
    p.setBrush(g);
    p.setPen(QPen(QColor(50, 25, 10), 1.1));
    p.drawEllipse(c, r - 0.55, r - 0.55);
}

QImage drawBoard() {
    using namespace board_places;
    QImage img = opaque(378, 378, kBoardTan);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Faint brush marks so the ground reads as paint, not as a flat fill.
    Rng rng(0xB0A4Du);
    for (int i = 0; i < 260; ++i) {
        const QPointF a(rng.range(0, 378), rng.range(0, 378));
        const double ang = rng.range(-0.3, 0.3);
        const double len = rng.range(6, 22);
        const bool light = rng.uniform() < 0.5;
        p.setPen(QPen(light ? QColor(225, 180, 130, 28) : QColor(150, 100, 55, 24), rng.range(1.0, 2.5), Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(a, a + QPointF(std::cos(ang) * len, std::sin(ang) * len));
    }

    // The cross: a slightly lighter field with a black outline.
    QPainterPath cross;
    cross.addRect(QRectF(9, 139, 359, 99));
    cross.addRect(QRectF(139, 9, 99, 359));
    cross.setFillRule(Qt::WindingFill);
    cross = cross.simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 170, 120));
    p.drawPath(cross);
    p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cross);

    // Nests: black discs on a soft shadow.
    const QPointF nests[4] = {{69.5, 69.5}, {307.5, 69.5}, {307.5, 307.5}, {69.5, 307.5}};
    for (const QPointF& c : nests) {
        QRadialGradient sh(c + QPointF(3, 4), 67);
        sh.setColorAt(0.80, QColor(30, 15, 0, 150));
        sh.setColorAt(1.0, QColor(30, 15, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sh);
        p.drawEllipse(c + QPointF(3, 4), 67, 67);
        p.setBrush(Qt::black);
        p.drawEllipse(c, 59, 59);
    }

    auto centre = [](const Place& pl) { return QPointF(pl.left + 13.0, pl.top + 13.0); };

    // The track that joins the ring squares, and each home stretch in its colour.
    const QColor strong[4] = {QColor(225, 25, 25), QColor(30, 70, 225), QColor(25, 170, 40), QColor(245, 210, 0)};
    const QColor light[4] = {QColor(255, 150, 150), QColor(150, 195, 255), QColor(160, 235, 150),
                             QColor(255, 245, 150)};
    QPainterPath track;
    track.moveTo(centre(ring[0]));
    for (int i = 1; i <= 40; ++i) track.lineTo(centre(ring[i % 40]));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 75, 35, 150), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(track);
    for (int pl = 0; pl < 4; ++pl) {
        QPainterPath stretch;
        stretch.moveTo(centre(ring[start_square[pl] - 1]));
        for (int k = 0; k < 4; ++k) stretch.lineTo(centre(home[pl][k]));
        stretch.lineTo(centre(goal));
        p.setPen(QPen(mix(strong[pl], Qt::black, 0.2), 4.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(stretch);
    }

    const QColor peach(255, 214, 170);
    for (int j = 1; j <= 40; ++j) {
        const int start = (j - 1) % 10 == 0 ? (j - 1) / 10 : -1;
        if (start >= 0)
            shadedDisc(p, centre(ring[j - 1]), 30, light[start]);
        else
            shadedDisc(p, centre(ring[j - 1]), 26, peach);
    }
    for (int pl = 0; pl < 4; ++pl)
        for (int k = 0; k < 4; ++k) shadedDisc(p, centre(home[pl][k]), 26, strong[pl]);

    // The goal: four quarters in the players' colours, each facing its own
    // home stretch, under a glaze and a dark rim.
    const QPointF g = centre(goal);
    const double r = 19;
    {
        QRadialGradient sh(g + QPointF(1.5, 2), r + 3);
        sh.setColorAt(0.8, QColor(30, 15, 0, 140));
        sh.setColorAt(1.0, QColor(30, 15, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sh);
        p.drawEllipse(g + QPointF(1.5, 2), r + 3, r + 3);
    }
    const QRectF gr(g.x() - r, g.y() - r, 2 * r, 2 * r);
    // Qt's angles run anticlockwise from three o'clock, in 1/16 degree.
    const int startAngle[4] = {135, 45, -45, 225};  // red W, blue N, green E, yellow S
    p.setPen(Qt::NoPen);
    for (int pl = 0; pl < 4; ++pl) {
        p.setBrush(strong[pl]);
        p.drawPie(gr, startAngle[pl] * 16, 90 * 16);
    }
    // Thin rays between the quarters and a painted star in the middle.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    for (int k = 0; k < 4; ++k) {
        const double a = (45 + 90 * k) * kPi / 180;
        p.drawLine(g, g + QPointF(std::cos(a) * r, -std::sin(a) * r));
    }
    QRadialGradient glaze(g + QPointF(-6, -7), 2 * r);
    glaze.setColorAt(0.0, QColor(255, 255, 255, 150));
    glaze.setColorAt(0.4, QColor(255, 255, 255, 10));
    glaze.setColorAt(1.0, QColor(0, 0, 0, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(glaze);
    p.drawEllipse(gr);
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5;
        const double rr = k % 2 == 0 ? 7.5 : 3.2;
        const QPointF pt = g + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (k == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setBrush(QColor(255, 250, 225));
    p.setPen(QPen(QColor(60, 30, 10), 1.0));
    p.drawPath(star);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(45, 20, 5), 2.2));
    p.drawEllipse(g, r - 1.1, r - 1.1);
    p.end();
    return rgb24(img);
}

// ---------------------------------------------------------------- panels

// Yellow letters with a white shine on their upper-left rims, a black
// outline and a black drop shadow.
void paintLogo(QImage& img, const QPainterPath& thin, double fatten) {
    // Fattening the outlines gives the plump strokes of a brush-lettered sign.
    QPainterPathStroker st;
    st.setWidth(fatten);
    st.setJoinStyle(Qt::RoundJoin);
    st.setCapStyle(Qt::RoundCap);
    QPainterPath letters = thin.united(st.createStroke(thin));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(Qt::black, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(Qt::black);
    p.drawPath(letters.translated(2.5, 3));
    p.setPen(outline);
    p.drawPath(letters);
    p.setClipPath(letters);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(letters);
    QLinearGradient fill(0, letters.boundingRect().top(), 0, letters.boundingRect().bottom());
    fill.setColorAt(0.0, QColor(255, 240, 60));
    fill.setColorAt(1.0, QColor(245, 175, 0));
    p.setBrush(fill);
    p.drawPath(letters.translated(2.0, 2.2));
    p.setClipping(false);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
}

QImage drawSidePanel() {
    QImage img = opaque(189, 378, kPanelTan);
    speckledEdge(img, 0x5A9E1u);
    const QPainterPath letters =
        handLettered("Purvane", true, 3.0, 0.02, QRectF(13, 10, 161, 60), 0x1060u, -0.01, 0.40, 1.8);
    paintLogo(img, letters, 2.4);
    return rgb24(img);
}

QImage drawTitleStrip() {
    QImage img = opaque(567, 32, kPanelTan);
    speckledEdge(img, 0x7171Eu);
    return rgb24(img);
}

QImage drawRule() {
    QImage img = opaque(153, 8, kPanelTan);
    Rng rng(0x21Eu);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Dabs along a gently wavering line, like a dry brush pulled across.
    for (int i = 0; i < 700; ++i) {
        const double x = rng.range(1, 152);
        const double y = 4.0 + 0.5 * std::sin(x / 17.0) + rng.range(-0.9, 0.9);
        const int a = static_cast<int>(rng.range(90, 230));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(static_cast<int>(rng.range(40, 90)), static_cast<int>(rng.range(20, 50)), 10, a));
        const double s = rng.range(0.5, 1.1);
        p.drawEllipse(QPointF(x, y), s, s * 0.8);
    }
    p.end();
    return rgb24(img);
}

// ---------------------------------------------------------------- die

QImage drawDie(int pips) {
    QImage img = transparent(50, 50);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(2.5, 2.5, 45, 45);
    QLinearGradient shade(face.topLeft(), face.bottomRight());
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(1.0, QColor(232, 232, 226));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(face, 7, 7);

    // The frame is gone over twice with a slightly unsteady hand.
    Rng rng(0xD1Eu + pips);
    for (int pass = 0; pass < 2; ++pass) {
        QPainterPath rim;
        const QRectF r =
            face.adjusted(rng.range(-0.5, 0.5), rng.range(-0.5, 0.5), rng.range(-0.5, 0.5), rng.range(-0.5, 0.5));
        rim.addRoundedRect(r, 7 + rng.range(-1, 1), 7 + rng.range(-1, 1));
        QPainterPath wobbly;
        for (const QPolygonF& poly : rim.toSubpathPolygons()) {
            QPolygonF q;
            const double ph = rng.range(0, 6.28);
            for (int i = 0; i < poly.size(); ++i) {
                const QPointF pt = poly[i];
                const double t = (pt.x() + pt.y()) / 9.0 + ph;
                q << pt + QPointF(0.45 * std::sin(t), 0.45 * std::cos(t * 1.3));
            }
            wobbly.addPolygon(q);
        }
        p.setPen(QPen(Qt::black, pass == 0 ? 2.2 : 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wobbly);
    }

    const double lo = 14, mid = 25, hi = 36;
    std::vector<QPointF> at;
    if (pips % 2 == 1) at.push_back({mid, mid});
    if (pips >= 2) {
        at.push_back({hi, lo});
        at.push_back({lo, hi});
    }
    if (pips >= 4) {
        at.push_back({lo, lo});
        at.push_back({hi, hi});
    }
    if (pips == 6) {
        at.push_back({lo, mid});
        at.push_back({hi, mid});
    }
    for (const QPointF& c : at) {
        QRadialGradient g(c + QPointF(-1, -1.2), 5.2);
        g.setColorAt(0.0, QColor(70, 70, 70));
        g.setColorAt(0.55, QColor(10, 10, 10));
        g.setColorAt(0.85, QColor(0, 0, 0, 230));
        g.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, 5.0, 5.0);
    }
    p.end();
    return img;
}

// ---------------------------------------------------------------- pieces

QImage drawPiece(const QColor& colour) {
    QImage img = transparent(26, 26);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(3, 3, 23, 23);
    g.setColorAt(0.0, colour);
    g.setColorAt(0.25, colour);
    g.setColorAt(1.0, kPanelTan);
    p.setBrush(g);
    p.setPen(QPen(Qt::black, 1.3));
    p.drawEllipse(QPointF(13, 13), 12.2, 12.2);
    // A small shine makes it read as a rounded counter.
    QRadialGradient shine(QPointF(9, 8.5), 5);
    shine.setColorAt(0.0, QColor(255, 255, 255, 170));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(9, 8.5), 5, 5);
    p.end();
    return img;
}

QImage drawPlus() {
    QImage img = transparent(9, 9);
    QPainter p(&img);
    // Pixel-exact: at this size antialiasing only smears the mark.
    // The shadow falls down and right in two steps, the far one lighter.
    const QRect bars[2] = {QRect(3, 0, 2, 7), QRect(0, 3, 7, 2)};
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : bars) p.fillRect(r.translated(2, 2), QColor(30, 15, 0, 120));
    for (const QRect& r : bars) p.fillRect(r.translated(1, 1), QColor(30, 15, 0, 230));
    p.fillRect(QRect(3, 0, 2, 7), Qt::white);
    p.fillRect(QRect(0, 3, 7, 2), Qt::white);
    p.end();
    return img;
}

// ---------------------------------------------------------------- strip buttons

// A title-strip button: black marks on tan; the highlighted picture puts a
// yellow glow behind the same marks.
QImage stripButton(int w, int h, const QPainterPath& fill, const QPainterPath& strokes, double strokeWidth, bool lit) {
    QImage img = opaque(w, h, kPanelTan);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        QPainterPath shape = fill;
        QPainterPathStroker st;
        st.setWidth(strokeWidth);
        st.setCapStyle(Qt::RoundCap);
        st.setJoinStyle(Qt::RoundJoin);
        shape.addPath(st.createStroke(strokes));
        shape.setFillRule(Qt::WindingFill);
        p.drawImage(0, 0, glow(img.size(), shape, QColor(255, 236, 40), 2.5, 2, 1.7));
        p.drawImage(0, 0, glow(img.size(), shape, QColor(255, 255, 150), 1.5, 1, 1.5));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(fill);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(strokes);
    p.end();
    return rgb24(img);
}

QPainterPath wobblyLine(const QPointF& a, const QPointF& b, double amp, uint32_t seed) {
    Rng rng(seed);
    QPainterPath path(a);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    const QPointF n(-d.y() / len, d.x() / len);
    const QPointF c1 = a + d / 3 + n * rng.range(-amp, amp);
    const QPointF c2 = a + d * 2 / 3 + n * rng.range(-amp, amp);
    path.cubicTo(c1, c2, b);
    return path;
}

void drawStripButtons() {
    const QPainterPath none;
    for (int lit = 0; lit < 2; ++lit) {
        const QPainterPath arkiv = handLettered("Arkiv", true, 4.0, 0.03, QRectF(4, 4.5, 33, 11.5), 0xA4C1u, 0.02);
        const QPainterPath om = handLettered("Om...", true, 4.0, 0.03, QRectF(4, 4.5, 31, 11.5), 0x0A1u, 0.02);
        QPainterPath under = wobblyLine({3.2, 14.6}, {9.8, 14.2}, 0.5, 0x3E1u);
        QPainterPath cross = wobblyLine({4.0, 5.0}, {12.2, 14.2}, 0.9, 0xE71u);
        cross.addPath(wobblyLine({12.0, 4.6}, {4.2, 14.0}, 0.9, 0xE72u));
        const char* n[4][2] = {{"arkiv0.png", "arkiv1.png"},
                               {"om0.png", "om1.png"},
                               {"mini0.png", "mini1.png"},
                               {"avsluta0.png", "avsluta1.png"}};
        save(stripButton(41, 20, arkiv, none, 1.0, lit), n[0][lit]);
        save(stripButton(39, 20, om, none, 1.0, lit), n[1][lit]);
        save(stripButton(13, 20, none, under, 2.0, lit), n[2][lit]);
        save(stripButton(16, 19, none, cross, 2.0, lit), n[3][lit]);
    }
}

// ---------------------------------------------------------------- banners

QImage drawGrattis(const QColor& colour) {
    QImage img = opaque(148, 46, Qt::black);
    const QPainterPath thin = handLettered("Grattis!", true, 3.0, 0.02, QRectF(11, 8, 126, 30), 0x6A77u, 0.08);
    // Widening by a round-joined stroke makes the heavy face heavier still and
    // rounds off its corners.
    QPainterPathStroker st;
    st.setWidth(0.8);
    st.setJoinStyle(Qt::RoundJoin);
    st.setCapStyle(Qt::RoundCap);
    const QPainterPath letters = thin.united(st.createStroke(thin));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, glow(img.size(), letters, colour, 5.0, 2, 2.4));
    p.drawImage(0, 0, glow(img.size(), letters, mix(colour, Qt::white, 0.35), 2.6, 0, 1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(letters);
    p.end();
    return rgb24(img);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_assets OUTDIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    requireDejaVu();

    save(drawBoard(), "board.png");
    save(drawSidePanel(), "side_panel.png");
    save(drawTitleStrip(), "title_strip.png");
    save(drawRule(), "rule.png");
    for (int k = 1; k <= 6; ++k) save(drawDie(k), qPrintable(QString("die%1.png").arg(k)));
    save(drawPiece(QColor(255, 0, 0)), "piece_red.png");
    save(drawPiece(QColor(0, 0, 255)), "piece_blue.png");
    save(drawPiece(QColor(0, 255, 0)), "piece_green.png");
    save(drawPiece(QColor(255, 255, 0)), "piece_yellow.png");
    save(drawPlus(), "plus.png");
    drawStripButtons();
    save(drawGrattis(QColor(255, 0, 0)), "grattis_red.png");
    save(drawGrattis(QColor(0, 176, 255)), "grattis_blue.png");
    save(drawGrattis(QColor(51, 255, 0)), "grattis_green.png");
    save(drawGrattis(QColor(255, 224, 0)), "grattis_yellow.png");
    return failed ? 1 : 0;
}
