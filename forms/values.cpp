/*
 * Reads numbers out of text, rounds them to whole ones and reports failures by throwing
 * RuntimeError through Raise. Val and CDbl share one scanner, which returns how many characters it
 * used: Val ignores what follows them, while CDbl accepts only blanks there. Nothing here keeps
 * state between calls.
 */
#include "forms/values.h"

#include <cmath>

namespace forms {

QString ErrorText(int number) {
    switch (number) {
    case errInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case errOverflow: return QStringLiteral("Overflow");
    case errSubscript: return QStringLiteral("Subscript out of range");
    case errTypeMismatch: return QStringLiteral("Type mismatch");
    case errBadRecordLength: return QStringLiteral("Bad record length");
    case errPathFileAccess: return QStringLiteral("Path/File access error");
    case errControlArrayElement: return QStringLiteral("Control array element doesn't exist");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void Raise(int number) { throw RuntimeError{number, ErrorText(number)}; }
void Raise(int number, const QString& description) { throw RuntimeError{number, description}; }

// ---------------------------------------------------------------------------------------

namespace {

bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Scans a decimal number at text[i...]: sign, digits, point, digits, exponent.
// Returns the number of characters used (0 when there is no number).
int scanNumber(const QString& t, int i, double* out) {
    const int start = i;
    const int n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0;
    // isDigit also accepts digits of other scripts; the bound of 128 keeps to 0 to 9.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i].unicode() < 128 && t[i].isDigit()) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" are numbers, "-" and "." are not.
    if (digits == 0) return 0;
    int end = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        int j = i + 1;
        if (j < n && (t[j] == '+' || t[j] == '-')) ++j;
        int ed = 0;
        while (j < n && t[j].unicode() < 128 && t[j].isDigit()) {
            ++j;
            ++ed;
        }
        // An exponent mark without digits stays unread: "12e" uses two characters, so Val gives 12
        // and CDbl raises a type mismatch.
        if (ed > 0) end = j;
    }
    QString s = t.mid(start, end - start);
    s.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    double v = s.toDouble(&ok);
    // A number too large for a double is an overflow however it is used; one too small is 0.
    if (std::isinf(v)) Raise(errOverflow);
    if (!ok) v = 0;
    *out = v;
    return end - start;
}

}  // namespace

double Val(const QString& text) {
    int i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    double v = 0;
    return scanNumber(text, i, &v) ? v : 0.0;
}

double CDbl(const QString& text) {
    int i = 0;
    const int n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    double v = 0;
    int used = scanNumber(text, i, &v);
    if (used == 0) Raise(errTypeMismatch);
    i += used;
    while (i < n && isBlank(text[i])) ++i;
    if (i != n) Raise(errTypeMismatch);
    return v;
}

// So 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }  // default mode: to nearest even

std::int32_t CLng(double v) {
    double r = RoundHalfEven(v);
    // Negating the range test catches NaN too, since its comparisons are false. The check follows
    // the rounding: 2147483647.5 becomes 2147483648 and overflows, while -2147483648.5 becomes
    // -2147483648 and fits.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(errOverflow);
    return static_cast<std::int32_t>(r);
}

}  // namespace forms
