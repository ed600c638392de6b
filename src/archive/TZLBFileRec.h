#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

enum TFileStatus : quint8 { fsCompressed = 0, fsStored = 1 };

enum TFileCompressionLevel : quint8 { fcNone = 0, fcFastest = 1, fcDefault = 2, fcMaximum = 3 };

// One 532-byte entry record of the registry, little-endian:
// name (256), path (256), osize (4), csize (4), start (4), CRC (4),
// Status (1), CompressionLevel (1), two zero bytes. The name and the path are
// each a length byte followed by that many characters in the ANSI code page,
// the rest of the field zero. A record holds the raw field bytes, so whatever
// was read is written back unchanged.
struct TZLBFileRec
{
    static constexpr int Size = 532;
    static constexpr int TextFieldSize = 256;

    QByteArray name = QByteArray(TextFieldSize, '\0');
    QByteArray path = QByteArray(TextFieldSize, '\0');
    quint32 osize = 0;
    quint32 csize = 0;
    quint32 start = 0;
    quint32 CRC = 0;
    quint8 Status = fsCompressed;
    quint8 CompressionLevel = 0;

    QString Name() const;
    QString Path() const;
    void SetName(const QString& text);
    void SetPath(const QString& text);

    QByteArray ToBytes() const;
    // Reads the first Size bytes.
    static TZLBFileRec FromBytes(const QByteArray& bytes);

    // A text as it reads back after being stored in a text field: in the
    // ANSI code page, cut to 255 bytes.
    static QString StoredForm(const QString& text);

private:
    static QByteArray TextField(const QString& text);
    static QString FieldText(const QByteArray& field);
};
