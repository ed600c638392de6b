/*
 * Thin wrapper over QXmlStreamWriter on a caller's device: the constructor puts the XML
 * declaration straight on the device, then Start, Attribute and the typed element writers build
 * the tree, with numbers and flags turned into text by TcReportFormat, and Finish closes whatever
 * is still open.
 */
#include "reports/portal/TcAdicomWriter.h"

#include "reports/TcReportFormat.h"

#include <QIODevice>

TcAdicomWriter::TcAdicomWriter(QIODevice* device) : m_xml(device)
{
    // QXmlStreamWriter would write encoding="UTF-8"; the declaration goes out
    // as the report has always carried it.
    device->write("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(2);
}

void TcAdicomWriter::Start(const QString& name)
{
    m_xml.writeStartElement(name);
}

void TcAdicomWriter::End()
{
    m_xml.writeEndElement();
}

void TcAdicomWriter::Attribute(const QString& name, const QString& value)
{
    // Valid only right after Start, before any child or text of that element is written.
    m_xml.writeAttribute(name, value);
}

void TcAdicomWriter::Text(const QString& name, const QString& value)
{
    m_xml.writeTextElement(name, value);
}

void TcAdicomWriter::Integer(const QString& name, qint64 value)
{
    Text(name, TcReportFormat::Integer(value));
}

void TcAdicomWriter::Boolean(const QString& name, bool value)
{
    Text(name, TcReportFormat::Boolean(value));
}

void TcAdicomWriter::Fixed(const QString& name, double value, int decimals)
{
    Text(name, TcReportFormat::Fixed(value, decimals));
}

void TcAdicomWriter::Finish()
{
    m_xml.writeEndDocument();
}
