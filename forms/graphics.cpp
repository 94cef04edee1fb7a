/*
 * Provides pictures loaded by resource name, the fixed colours of the windows, and the conversion
 * of a layout font to a Qt font. LoadPicture only notes the name and shares one data block among
 * its callers; pixmap() decodes into that block when the image is first needed.
 */
#include "forms/graphics.h"

#include "forms/values.h"

#include <QFile>
#include <QHash>

#include <cmath>

namespace forms {

Picture::Picture(QPixmap pm) {
    auto d = std::make_shared<Data>();
    d->pixmap = std::move(pm);
    d->decoded = true;
    m_p = std::move(d);
}

const QPixmap* Picture::pixmap() const {
    if (!m_p) return nullptr;
    if (!m_p->decoded) {
        m_p->pixmap = QPixmap(m_p->resource);
        m_p->decoded = true;
    }
    return &m_p->pixmap;
}

Picture LoadPicture(const QString& resource) {
    static QHash<QString, Picture> cache;
    auto it = cache.find(resource);
    if (it != cache.end()) return *it;
    // A missing resource is reported here, at the load, and does not enter the cache.
    if (!QFile::exists(resource)) Raise(errPathFileAccess, QStringLiteral("File not found: ") + resource);
    auto d = std::make_shared<Picture::Data>();
    d->resource = resource;
    Picture p;
    p.m_p = std::move(d);
    cache.insert(resource, p);
    return p;
}

QColor RGB(int r, int g, int b) { return QColor(r, g, b); }

namespace SystemColor {
QColor ButtonFace() { return QColor(212, 208, 200); }
QColor ButtonText() { return QColor(0, 0, 0); }
QColor WindowText() { return QColor(0, 0, 0); }
}  // namespace SystemColor

namespace {
// The layouts' sans fonts are all drawn in the packaged one, which has their widths; any
// other name is asked of the system as it is.
QString familyFor(const QString& name) {
    if (name == QLatin1String("MS Sans Serif") || name == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    return name;
}
}  // namespace

QFont toQFont(const Font& f) {
    QFont q(familyFor(f.Name));
    q.setStyleHint(QFont::SansSerif);
    // Pixel sizes keep text independent of the screen's resolution: 12 points become 16 pixels,
    // and 10 points become 13.33, rounded to 13.
    q.setPixelSize(static_cast<int>(std::lround(f.Size * 96.0 / 72.0)));
    q.setBold(f.Bold);
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

}  // namespace forms
