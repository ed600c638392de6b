#include "reports/portal/TcPortalWriter.h"

#include "base/TcXmlText.h"
#include "reports/TcReportFormat.h"

#include <QIODevice>

TcPortalWriter::TcPortalWriter(QIODevice* device) : m_xml(device)
{
    // QXmlStreamWriter would write encoding="UTF-8"; the declaration goes out
    // as the report has always carried it.
    device->write("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(2);
}

void TcPortalWriter::Start(const QString& name)
{
    m_xml.writeStartElement(name);
}

void TcPortalWriter::End()
{
    m_xml.writeEndElement();
}

void TcPortalWriter::Attribute(const QString& name, const QString& value)
{
    m_xml.writeAttribute(name, TcXmlText::WithoutControls(value));
}

void TcPortalWriter::Text(const QString& name, const QString& value)
{
    m_xml.writeTextElement(name, TcXmlText::WithoutControls(value));
}

void TcPortalWriter::Integer(const QString& name, qint64 value)
{
    Text(name, TcReportFormat::Integer(value));
}

void TcPortalWriter::Boolean(const QString& name, bool value)
{
    Text(name, TcReportFormat::Boolean(value));
}

void TcPortalWriter::Fixed(const QString& name, double value, int decimals)
{
    Text(name, TcReportFormat::Fixed(value, decimals));
}

void TcPortalWriter::Finish()
{
    m_xml.writeEndDocument();
}
