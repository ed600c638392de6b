#pragma once

#include <QString>

// Putting a finished file in place of another without a moment in which
// neither exists: a rename over the old file, which the file system does in
// one step. Failures raise TcIoError naming the file and the system's reason.
class TcFileReplace
{
public:
    // Renames from to to, replacing a file already at to.
    static void Rename(const QString& from, const QString& to);
    // Copies from to to + ".part", then renames that over to; a failed copy
    // leaves no ".part" file behind.
    static void Copy(const QString& from, const QString& to);
    // Swaps the two entries (files or folders) in one step. Returns false,
    // changing nothing, where the system or the file system cannot do that.
    static bool Exchange(const QString& first, const QString& second);
    // Removes the file when it exists.
    static void Remove(const QString& path);
};
