#pragma once

#include <QString>
#include <QXmlStreamWriter>

class QIODevice;

// The XML text of the federal-portal report: the declaration exactly as the
// portal's reader expects it (version "1.0", encoding "utf-8", no byte-order
// mark), elements indented by nesting level, all data as element text.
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
    // Closes every open element.
    void Finish();
    // A write to the device failed; the device tells why.
    bool HasError() const { return m_xml.hasError(); }

private:
    QXmlStreamWriter m_xml;
};
