// Pictures, colours and fonts: the values the controls draw with.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <memory>

namespace forms {

// A picture is a shared image value: one control taking another's picture shows the same
// image, and two pictures compare equal exactly when they are that same image.
class Picture {
public:
    Picture() = default;
    explicit Picture(QPixmap pm);
    // The image, decoded at its first use: a window's pictures cost nothing until it is drawn.
    const QPixmap* pixmap() const;
    bool operator==(const Picture& o) const { return m_p == o.m_p; }
    bool operator!=(const Picture& o) const { return m_p != o.m_p; }

private:
    friend Picture LoadPicture(const QString& resource);
    struct Data {
        QString resource;
        mutable QPixmap pixmap;
        mutable bool decoded = false;
    };
    std::shared_ptr<const Data> m_p;
};

// A picture of the layouts, from the compiled-in resources. The same name gives the same
// picture. A name that does not exist is a run-time error.
Picture LoadPicture(const QString& resource);

QColor RGB(int r, int g, int b);

namespace SystemColor {
QColor ButtonFace();
QColor ButtonText();
QColor WindowText();
}  // namespace SystemColor

// A font by its name, its size in points (at 96 dots per inch) and its weight.
struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25;
    bool Bold = false;
};
QFont toQFont(const Font& f);

}  // namespace forms
