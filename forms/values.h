// The values the game state is made of: run-time errors, the checked whole-number types,
// the bounds-checked arrays and number conversion. Qt Core only, so that the state and the rules need no windows.
#pragma once

#include <QString>

#include <cstdint>
#include <limits>

namespace forms {

// ---------------------------------------------------------------------------------------
// Run-time errors. One type for every error the game can hit; none of the game's code
// catches it. Whatever reaches the event loop shows one message box and ends the program.

enum ErrorNumber {
    errInvalidCall = 5,
    errOverflow = 6,
    errSubscript = 9,
    errTypeMismatch = 13,
    errBadRecordLength = 59,
    errPathFileAccess = 75,
    errControlArrayElement = 340,
};

struct RuntimeError {
    int Number;
    QString Description;
};

// Standard text of an error number.
QString ErrorText(int number);
[[noreturn]] void Raise(int number);
[[noreturn]] void Raise(int number, const QString& description);

// ---------------------------------------------------------------------------------------
// Number conversion.

// Lenient: the leading decimal number of the text (blanks before it skipped), 0 if none.
// In both, a number beyond the range of a double is "Overflow"; one too small for it is 0.
double Val(const QString& text);
// Strict: the whole text must be a number (blanks around it allowed); anything else,
// the empty text included, is "Type mismatch".
double CDbl(const QString& text);
// Round half to even, then fit the width; outside the range is an overflow.
std::int32_t CLng(double v);
double RoundHalfEven(double v);

// ---------------------------------------------------------------------------------------
// Whole numbers of fixed width. Assigning a value outside the type's range is an overflow,
// as it is for the game's 8-, 16- and 32-bit variables.

template <class T>
class Checked {
public:
    Checked() = default;
    Checked(long long v) : m_v(check(v)) {}
    Checked& operator=(long long v) {
        m_v = check(v);
        return *this;
    }
    operator T() const { return m_v; }
    Checked& operator+=(long long d) { return *this = static_cast<long long>(m_v) + d; }
    Checked& operator-=(long long d) { return *this = static_cast<long long>(m_v) - d; }
    Checked& operator++() { return *this += 1; }
    Checked& operator--() { return *this -= 1; }

private:
    static T check(long long v) {
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            Raise(errOverflow);
        return static_cast<T>(v);
    }
    T m_v{};
};

using Byte = Checked<std::uint8_t>;
using Integer = Checked<std::int16_t>;
using Long = Checked<std::int32_t>;

// A flag is a 16-bit value holding -1 for true and 0 for false.
using Flag = Integer;
constexpr int True = -1;
constexpr int False = 0;

// ---------------------------------------------------------------------------------------
// Arrays with declared bounds; an index outside them is "Subscript out of range".

template <class T, int Lo, int Hi>
class Array {
public:
    T& operator()(long long i) {
        if (i < Lo || i > Hi) Raise(errSubscript);
        return m_a[i - Lo];
    }
    const T& operator()(long long i) const { return const_cast<Array*>(this)->operator()(i); }

private:
    T m_a[Hi - Lo + 1]{};
};

template <class T, int L1, int H1, int L2, int H2, int L3, int H3>
class Array3 {
public:
    T& operator()(long long i, long long j, long long k) {
        if (i < L1 || i > H1 || j < L2 || j > H2 || k < L3 || k > H3) Raise(errSubscript);
        return m_a[i - L1][j - L2][k - L3];
    }
    const T& operator()(long long i, long long j, long long k) const {
        return const_cast<Array3*>(this)->operator()(i, j, k);
    }

private:
    T m_a[H1 - L1 + 1][H2 - L2 + 1][H3 - L3 + 1]{};
};

}  // namespace forms
