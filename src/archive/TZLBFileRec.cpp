/*
 * Converts an entry record to and from its 532-byte form, and its two text fields to and from
 * text. A record keeps the raw 256-byte fields, which are encoded only when set and decoded only
 * when read.
 */
#include "archive/TZLBFileRec.h"

#include "archive/TZLBLittleEndian.h"
#include "base/TcAnsiCodePage.h"

namespace {
constexpr int kNameOffset = 0;
constexpr int kPathOffset = 256;
constexpr int kOsizeOffset = 512;
constexpr int kCsizeOffset = 516;
constexpr int kStartOffset = 520;
constexpr int kCrcOffset = 524;
constexpr int kStatusOffset = 528;
constexpr int kLevelOffset = 529;
} // namespace

QString TZLBFileRec::Name() const
{
    return FieldText(name);
}
QString TZLBFileRec::Path() const
{
    return FieldText(path);
}
void TZLBFileRec::SetName(const QString& text)
{
    name = TextField(text);
}
void TZLBFileRec::SetPath(const QString& text)
{
    path = TextField(text);
}

// Running text through a field and back gives it as a stored record will compare; for example, a
// name longer than 255 encoded bytes comes back cut to 255.
QString TZLBFileRec::StoredForm(const QString& text)
{
    return FieldText(TextField(text));
}

QByteArray TZLBFileRec::TextField(const QString& text)
{
    // Capping at 255 bytes leaves room for the length byte, and lets the length fit in it.
    const QByteArray encoded = TcAnsiCodePage::Encode(text).left(TextFieldSize - 1);
    QByteArray field(TextFieldSize, '\0');
    field[0] = static_cast<char>(encoded.size());
    // Bytes after the text stay zero, as the record layout requires.
    field.replace(1, encoded.size(), encoded);
    return field;
}

QString TZLBFileRec::FieldText(const QByteArray& field)
{
    // Guards the read of the length byte against an empty array.
    if (field.isEmpty())
        return QString();
    const int length = static_cast<quint8>(field.at(0));
    // A length of at most 255 after one length byte always fits a 256-byte field; mid clamps for a
    // shorter one.
    return TcAnsiCodePage::Decode(field.mid(1, length));
}

QByteArray TZLBFileRec::ToBytes() const
{
    QByteArray bytes(Size, '\0');
    // Each field goes into its fixed slot exactly as held, so bytes read by FromBytes are written
    // back unchanged.
    bytes.replace(kNameOffset, TextFieldSize, name);
    bytes.replace(kPathOffset, TextFieldSize, path);
    TZLBLittleEndian::Write32(bytes, kOsizeOffset, osize);
    TZLBLittleEndian::Write32(bytes, kCsizeOffset, csize);
    TZLBLittleEndian::Write32(bytes, kStartOffset, start);
    TZLBLittleEndian::Write32(bytes, kCrcOffset, CRC);
    bytes[kStatusOffset] = static_cast<char>(Status);
    bytes[kLevelOffset] = static_cast<char>(CompressionLevel);
    return bytes;
}

TZLBFileRec TZLBFileRec::FromBytes(const QByteArray& bytes)
{
    // A short input reads as if zero-padded, so no caller can read past it.
    const QByteArray padded = bytes.leftJustified(Size, '\0', true);
    TZLBFileRec rec;
    rec.name = padded.mid(kNameOffset, TextFieldSize);
    rec.path = padded.mid(kPathOffset, TextFieldSize);
    rec.osize = TZLBLittleEndian::Read32(padded, kOsizeOffset);
    rec.csize = TZLBLittleEndian::Read32(padded, kCsizeOffset);
    rec.start = TZLBLittleEndian::Read32(padded, kStartOffset);
    rec.CRC = TZLBLittleEndian::Read32(padded, kCrcOffset);
    // Status and level are kept as raw bytes, without checking them against the enums.
    rec.Status = static_cast<quint8>(padded[kStatusOffset]);
    rec.CompressionLevel = static_cast<quint8>(padded[kLevelOffset]);
    return rec;
}
