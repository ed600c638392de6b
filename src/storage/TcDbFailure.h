#pragma once

#include "base/TcError.h"

#include <QString>

#include <exception>

class JetError;

// An error turned into what the user is told. Every error that reaches a
// window's handling is logged with its cause: an engine error with its
// statement, which the user's text never shows; a file locked by another
// program is named as such. A library's error (not the program's own) is
// told with a fixed text, its English words going to the log only.
class TcDbFailure
{
public:
    // Logs the error with `statement` and returns the error to raise.
    static TcDbError Logged(const JetError& error, const QString& statement);

    // Logs the error (an engine error that nobody has logged yet, the
    // program's own error, a library's) and returns the text to show.
    static QString Report(const std::exception& error);
    // The same for whatever was thrown, an object of no exception class too.
    static QString Report(const std::exception_ptr& error);

    // What the user is told of an error that is not the program's own.
    static QString ForeignText();
    static QString MemoryText();
};
