#pragma once

#include <QString>

// Why a file could not be read or written, in Russian, for the messages the
// user sees. The system and Qt give their reasons in English ("No space left
// on device"), whatever the user's language.
class TcIoReason
{
public:
    // The reason of a system error code (errno): ENOSPC says the disk is full.
    static QString OfCode(int code);
    // A system's reason as Qt or the C library give it in English, or the
    // database engine's for a full or failing disk, in Russian; any other
    // text (one already in Russian, a library's own) as it is.
    static QString OfText(const QString& text);
};
