#include "forms/text_box.h"

#include "forms/runtime.h"
#include "forms/widgets.h"

#include <QSignalBlocker>

namespace forms {

void TextBox::Create(Container& parent, double left, double top, double width, double height, bool multiLine,
                     bool border) {
    m_multi = multiLine;
    m_maxLength = 0;
    QWidget* w;
    if (multiLine) {
        auto* e = new PlainTextWidget();
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
        e->document()->setDocumentMargin(1);
        e->setTabChangesFocus(true);  // Tab moves on through the tab order, as in every box
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
            if (Change) dispatch(Change);
        });
        w = e;
    } else {
        auto* e = new LineWidget(border);
        QObject::connect(e, &QLineEdit::textEdited, e, [this] {
            if (Change) dispatch(Change);
        });
        w = e;
    }
    w->setFont(toQFont(Font()));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 255));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    w->setPalette(pal);
    attach(parent, w, left, top, width, height);
}

QString TextBox::Text() const {
    if (auto* e = qobject_cast<QLineEdit*>(m_widget.data())) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(m_widget.data())) {
        QString t = e->toPlainText();
        t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        return t;
    }
    return QString();
}

void TextBox::Text(const QString& s) {
    QString t = m_maxLength > 0 && !m_multi ? leftChars(s, m_maxLength) : s;
    if (auto* e = qobject_cast<QLineEdit*>(m_widget.data())) {
        if (e->text() == t) return;
        QSignalBlocker b(e);
        e->setText(t);
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(m_widget.data())) {
        QSignalBlocker b(e);
        QString plain = t;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        e->setPlainText(plain);
    } else {
        return;
    }
    if (!inLayout() && Change) Change();
}

void TextBox::MaxLength(int n) {
    m_maxLength = n;
    if (auto* e = dynamic_cast<LineWidget*>(m_widget.data())) e->setMaxChars(n);
}

void TextBox::BackColor(const QColor& c) {
    if (!m_widget) return;
    QPalette pal = m_widget->palette();
    pal.setColor(QPalette::Base, c);
    m_widget->setPalette(pal);
}

void TextBox::SetFont(const Font& f) {
    if (m_widget) m_widget->setFont(toQFont(f));
}

}  // namespace forms
