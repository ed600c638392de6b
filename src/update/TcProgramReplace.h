#pragma once

#include <QString>
#include <QStringList>

// The companion updater's work: puts the executables downloaded into the
// working folder in place of the program's, keeping each previous one beside
// it (name + ".old") until the new program has started.
class TcProgramReplace
{
public:
    TcProgramReplace(const QString& workFolder, const QString& programFolder);

    // The executables the working folder holds: the program, and the
    // command line when it came along.
    QStringList Files() const;
    // Raises TcError after putting back whatever it had replaced; also when
    // the working folder has no program.
    void Replace();
    // Puts the previous executables back.
    void Restore();
    // Removes the previous executables.
    void Commit();

    static QString OldName(const QString& name);

private:
    QString WorkPath(const QString& name) const;
    QString ProgramPath(const QString& name) const;
    void ReplaceOne(const QString& name);

    QString m_work;
    QString m_program;
    QStringList m_replaced;
};
