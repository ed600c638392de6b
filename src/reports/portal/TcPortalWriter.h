#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;

// The XML text of the federal-portal report: the declaration exactly as the
// portal's reader expects it (version "1.0", encoding "utf-8", no byte-order
// mark), elements indented by two blanks per nesting level, all data as
// element text. The text is the one QXmlStreamWriter gives with automatic
// formatting, made here directly: a report of a million rows is millions of
// elements. It reaches the device in pieces of about 64 KB; a piece the
// device does not take sets HasError, and nothing more is written.
class TcPortalWriter
{
public:
    explicit TcPortalWriter(QIODevice* device);

    void Start(const QString& name);
    void End();
    void Attribute(const QString& name, const QString& value);
    // One element holding the text.
    void Text(const QString& name, const QString& value);
    void Integer(const QString& name, qint64 value);
    void Boolean(const QString& name, bool value);
    // The number with exactly that many decimals.
    void Fixed(const QString& name, double value, int decimals);
    // Closes every open element and hands on what is left.
    void Finish();
    // A write to the device failed; ErrorReason tells why, as the device and
    // the system told at that moment.
    bool HasError() const { return m_failed; }
    const QString& ErrorReason() const { return m_reason; }

private:
    void CloseStartTag();
    void Indent(qsizetype level);
    void Escaped(const QString& text, bool attribute);
    void Put(const char* text, qsizetype size);
    void Put(QLatin1StringView text) { Put(text.data(), text.size()); }
    void PutName(const QString& name);
    void Flush();
    void Write(const char* data, qsizetype size);

    QIODevice* m_device;
    std::vector<char> m_pending;
    qsizetype m_used = 0;
    QStringList m_open;
    bool m_inStartTag = false;
    // The element being closed holds elements, not only text.
    bool m_hadChildren = false;
    bool m_failed = false;
    QString m_reason;
};
