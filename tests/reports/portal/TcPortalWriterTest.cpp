/*
 * Checks TcPortalWriter against QXmlStreamWriter set to two-space auto formatting after a
 * hand-written XML declaration. Each Steps value describes the same document twice, once as writer
 * calls and once as stream-writer calls. ByReport and ByReference run these into buffers whose
 * bytes must match. The texts cover empty values, escaping, line breaks, control and non-BMP
 * characters, and already-escaped entities. Further tests cover output larger than the writer's
 * pieces and a device that fails partway through.
 */
#include "reports/portal/TcPortalWriter.h"

#include "base/TcXmlText.h"
#include "support/FailingDevice.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamWriter>

#include <functional>

namespace {

// The same steps taken on the report's writer and on QXmlStreamWriter with
// the formatting the report has always had.
struct Steps
{
    // The two callbacks must describe one document; only the reference receives text already
    // stripped of controls.
    std::function<void(TcPortalWriter&)> report;
    std::function<void(QXmlStreamWriter&)> reference;
};

QByteArray ByReport(const Steps& steps)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TcPortalWriter writer(&buffer);
    steps.report(writer);
    // Finish() runs before the buffer is read. Its output must equal the reference's, where
    // writeEndDocument closes the elements still open.
    writer.Finish();
    EXPECT_FALSE(writer.HasError());
    return buffer.data();
}

QByteArray ByReference(const Steps& steps)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The declaration is written by hand, so the expected bytes begin with exactly this line.
    buffer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    steps.reference(xml);
    xml.writeEndDocument();
    return buffer.data();
}

const QStringList& Texts()
{
    // Built once and shared by every call.
    static const QStringList texts{
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("ООО \"Тундра & Ко\" 'Север' <С> > a"),
        QStringLiteral("line\nbreak\r\nand\ttab"),
        QStringLiteral("ctl\x01\x1F end"),
        QString::fromUcs4(U"emoji \U0001F600 and ß €"),
        QStringLiteral("&amp; already &#10;"),
    };
    return texts;
}

// Nested elements, attributes, empty and escaped texts, an element left
// empty and elements left open: byte for byte what QXmlStreamWriter writes.
TEST(TcPortalWriterTest, SameTextAsQXmlStreamWriter)
{
    for (const QString& text : Texts()) {
        SCOPED_TRACE(text.toStdString());
        // WithoutControls is applied only on the reference side, so the writer must itself leave
        // out what WithoutControls removes, in attributes and texts alike.
        const QString clean = TcXmlText::WithoutControls(text);
        const Steps steps{
            [&](TcPortalWriter& w) {
                w.Start(QStringLiteral("ROOT"));
                w.Attribute(QStringLiteral("A"), text);
                w.Attribute(QStringLiteral("B"), QStringLiteral("1"));
                w.Start(QStringLiteral("INFO"));
                w.Text(QStringLiteral("T"), text);
                w.Text(QStringLiteral("EMPTY"), QString());
                w.Start(QStringLiteral("BARE"));
                w.End();
                w.Start(QStringLiteral("DEEP"));
                w.Start(QStringLiteral("DEEPER"));
                // Two decimals: -12.5 must come out as "-12.50".
                w.Fixed(QStringLiteral("F"), -12.5, 2);
                w.End();
                w.Integer(QStringLiteral("I"), 42);
                w.End();
                w.End();
                // OPEN and its parent ROOT stay open until Finish().
                w.Start(QStringLiteral("OPEN"));
                w.Boolean(QStringLiteral("B"), true);
            },
            [&](QXmlStreamWriter& x) {
                x.writeStartElement(QStringLiteral("ROOT"));
                x.writeAttribute(QStringLiteral("A"), clean);
                x.writeAttribute(QStringLiteral("B"), QStringLiteral("1"));
                x.writeStartElement(QStringLiteral("INFO"));
                x.writeTextElement(QStringLiteral("T"), clean);
                x.writeTextElement(QStringLiteral("EMPTY"), QString());
                x.writeStartElement(QStringLiteral("BARE"));
                x.writeEndElement();
                x.writeStartElement(QStringLiteral("DEEP"));
                x.writeStartElement(QStringLiteral("DEEPER"));
                x.writeTextElement(QStringLiteral("F"), QStringLiteral("-12.50"));
                x.writeEndElement();
                x.writeTextElement(QStringLiteral("I"), QStringLiteral("42"));
                x.writeEndElement();
                x.writeEndElement();
                x.writeStartElement(QStringLiteral("OPEN"));
                x.writeTextElement(QStringLiteral("B"), QStringLiteral("true"));
            },
        };
        EXPECT_EQ(ByReport(steps).toStdString(), ByReference(steps).toStdString());
    }
}

// Larger than the pieces it passes on, the text still arrives whole.
TEST(TcPortalWriterTest, LongDocumentInPieces)
{
    // 20000 rows, each with an ampersand to escape, make a document larger than the pieces the
    // writer passes on.
    const Steps steps{
        [](TcPortalWriter& w) {
            w.Start(QStringLiteral("ROOT"));
            for (int i = 0; i < 20000; ++i)
                w.Text(QStringLiteral("ROW"), QString::number(i) + QStringLiteral(" & Ко"));
        },
        [](QXmlStreamWriter& x) {
            x.writeStartElement(QStringLiteral("ROOT"));
            for (int i = 0; i < 20000; ++i)
                x.writeTextElement(QStringLiteral("ROW"), QString::number(i) + QStringLiteral(" & Ко"));
        },
    };
    EXPECT_EQ(ByReport(steps).toStdString(), ByReference(steps).toStdString());
}

TEST(TcPortalWriterTest, DeviceThatFailsSetsTheError)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // The buffer receives bytes only through the failing wrapper, which the test expects to stop
    // accepting after 100 bytes.
    const auto failing = FailingDevice::After(100)(file);
    TcPortalWriter writer(failing.get());
    writer.Start(QStringLiteral("ROOT"));
    // 10000 rows ensure the writer hands on far more than the 100 bytes the device accepts.
    for (int i = 0; i < 10000; ++i)
        writer.Text(QStringLiteral("ROW"), QString::number(i));
    writer.Finish();
    // The failure is reported through HasError() once Finish() has run.
    EXPECT_TRUE(writer.HasError());
    // The first piece did not fit: only the bytes within the budget arrived.
    EXPECT_EQ(file.data().size(), 100);
}

} // namespace
