#pragma once

#include "base/TcError.h"

#include <QString>

#include <exception>

class JetError;

// An engine error turned into what the user is told: logged with its
// statement (the user's text never shows SQL), and, when another program
// held the file locked, the text saying so.
class TcDbFailure
{
public:
    // Logs the error with `statement` and returns the error to raise.
    static TcDbError Logged(const JetError& error, const QString& statement);

    // The text to show for an error that reached a window's handling: an
    // engine error (which nobody has logged yet) is logged first; the
    // program's own errors give their message.
    static QString Report(const std::exception& error);
};
