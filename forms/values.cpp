#include "forms/values.h"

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

}  // namespace forms
