#include "forms/text_box.h"

#include "forms/runtime.h"
#include "forms/widgets.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace forms {

namespace {

// A single-line box, framed by the classic sunken edge in place of the style's frame. Its
// limit counts characters: Qt's own counts UTF-16 units and keeps half of an emoji.
class LineWidget : public QLineEdit {
public:
    explicit LineWidget(bool border);
    void setMaxChars(int n) { m_limit.max = n; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Cuts what an edit put in before the cursor down to the limit, as Qt's own limit cuts
    // an insertion, and never between the halves of a surrogate pair.
    class CharLimit : public QValidator {
    public:
        int max = 0;
        State validate(QString& text, int& pos) const override;
    };
    bool m_border;
    CharLimit m_limit;
};

// A multi-line box. X's primary selection, pasted with the middle button while no program
// owns it, comes with no formats at all, and Qt 6.4 reads the first of them.
class PlainTextWidget : public QPlainTextEdit {
protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

LineWidget::LineWidget(bool border) : m_border(border) {
    setFrame(false);
    setValidator(&m_limit);
    const int edge = border ? 2 : 0;
    setTextMargins(edge, edge, edge, edge);
}

void LineWidget::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    if (!m_border) return;
    QPainter p(this);
    sunkenEdge(p, rect());
}

int charCount(const QString& s, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i)
        if (!(s.at(i).isLowSurrogate() && i > from && s.at(i - 1).isHighSurrogate())) ++n;
    return n;
}
// The index `n` characters back from `i`, or 0 when there are fewer.
int charsBack(const QString& s, int i, int n) {
    while (n-- > 0 && i > 0) {
        --i;
        if (i > 0 && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate()) --i;
    }
    return i;
}

// `s` cut to its first `n` characters, counted in code points.
QString leftChars(const QString& s, int n) {
    int i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) i += s.at(i).isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
    return s.left(i);
}

QValidator::State LineWidget::CharLimit::validate(QString& text, int& pos) const {
    int excess = max > 0 ? charCount(text, 0, text.size()) - max : 0;
    if (excess <= 0) return Acceptable;
    const int cut = charsBack(text, pos, excess);
    excess -= charCount(text, cut, pos);
    text.remove(cut, pos - cut);
    pos = cut;
    if (excess > 0) text = leftChars(text, max);  // more than the edit added
    pos = std::min(pos, static_cast<int>(text.size()));
    return Acceptable;
}

bool PlainTextWidget::canInsertFromMimeData(const QMimeData* source) const {
    return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextWidget::insertFromMimeData(const QMimeData* source) {
    if (source && !source->formats().isEmpty()) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace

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
