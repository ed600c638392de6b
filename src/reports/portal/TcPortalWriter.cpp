/*
 * Builds indented XML text by hand and sends it through a fixed 64 KB buffer to a device. Start,
 * Attribute, Text and End share a stack of open element names and two flags: m_inStartTag marks a
 * start tag still lacking its ">", so Attribute may follow it and End may close it as "/>", and
 * m_hadChildren decides whether a closing tag goes on its own indented line. Attribute must come
 * right after Start, while that tag is still open. Every byte passes through Put, and after the
 * first short write nothing more reaches the device.
 */
#include "reports/portal/TcPortalWriter.h"

#include "base/TcFileWrite.h"
#include "base/TcXmlText.h"
#include "reports/TcReportFormat.h"

#include <QIODevice>

#include <cerrno>
#include <cstring>

namespace {
constexpr qsizetype kPiece = 64 * 1024;
}

TcPortalWriter::TcPortalWriter(QIODevice* device) : m_device(device), m_pending(kPiece)
{
    // The declaration has no line end of its own, because every Start opens with one from Indent.
    Put(QLatin1StringView("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

// Most pieces are a few bytes: they are copied into a fixed buffer that goes
// to the device whole.
void TcPortalWriter::Put(const char* text, qsizetype size)
{
    // When the text does not fit the room left, the buffer goes out first; a text longer than a
    // whole piece, say 70000 bytes, then skips the now empty buffer and goes straight to the
    // device, so the byte order is kept.
    if (m_used + size > kPiece) {
        Flush();
        if (size > kPiece) {
            Write(text, size);
            return;
        }
    }
    std::memcpy(m_pending.data() + m_used, text, static_cast<size_t>(size));
    m_used += size;
}

void TcPortalWriter::Flush()
{
    Write(m_pending.data(), m_used);
    m_used = 0;
}

void TcPortalWriter::Write(const char* data, qsizetype size)
{
    // After a failure every later write is dropped, so the device never gets bytes after a gap; an
    // empty Flush gives size 0 and is skipped.
    if (m_failed || size <= 0)
        return;
    errno = 0;
    if (m_device->write(data, size) != size) {
        m_failed = true;
        // Taken now: the report goes on reading the database, whose calls
        // leave reasons of their own ("No such file or directory").
        m_reason = TcFileWrite::Reason(*m_device);
    }
}

// The report's element names are ASCII: copied as they are, without a
// conversion per element.
void TcPortalWriter::PutName(const QString& name)
{
    char ascii[64];
    // Names of up to 64 characters are tried as ASCII; the first character at or above 0x80 sets
    // length to -1, and such names, like longer ones, take the UTF-8 path below.
    if (name.size() <= qsizetype(sizeof ascii)) {
        qsizetype length = 0;
        for (const QChar c : name) {
            if (c.unicode() >= 0x80) {
                length = -1;
                break;
            }
            ascii[length++] = static_cast<char>(c.unicode());
        }
        if (length >= 0) {
            Put(ascii, length);
            return;
        }
    }
    const QByteArray bytes = name.toUtf8();
    Put(bytes.constData(), bytes.size());
}

void TcPortalWriter::Indent(qsizetype level)
{
    Put("\n", 1);
    // Two blanks per level: a depth of 3 gives a line end and six blanks.
    for (qsizetype i = 0; i < level; ++i)
        Put("  ", 2);
}

void TcPortalWriter::CloseStartTag()
{
    if (!m_inStartTag)
        return;
    Put(">", 1);
    m_inStartTag = false;
}

// The escapes of QXmlStreamWriter: <, >, & and " always, line ends and
// tabs in attribute values.
void TcPortalWriter::Escaped(const QString& text, bool attribute)
{
    qsizetype from = 0;
    // Writes the unescaped run from from up to to as UTF-8 in one piece instead of character by
    // character.
    const auto flushPlain = [&](qsizetype to) {
        if (to > from) {
            const QByteArray bytes = QStringView(text).mid(from, to - from).toUtf8();
            Put(bytes.constData(), bytes.size());
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char* replacement = nullptr;
        switch (c) {
        case u'<':
            replacement = "&lt;";
            break;
        case u'>':
            replacement = "&gt;";
            break;
        case u'&':
            replacement = "&amp;";
            break;
        case u'"':
            replacement = "&quot;";
            break;
        case u'\n':
            // Outside attributes, line ends and tabs stay as they are.
            replacement = attribute ? "&#10;" : nullptr;
            break;
        case u'\r':
            replacement = attribute ? "&#13;" : nullptr;
            break;
        case u'\t':
            replacement = attribute ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (replacement == nullptr)
            continue;
        // The plain run before the character goes out first, then the entity, and the next run
        // starts after it: "a<b" gives "a", "&lt;", and "b" from the final flushPlain.
        flushPlain(i);
        Put(QLatin1StringView(replacement));
        from = i + 1;
    }
    flushPlain(text.size());
}

void TcPortalWriter::Start(const QString& name)
{
    CloseStartTag();
    // The depth is taken before the push, so the root element gets no blanks.
    Indent(m_open.size());
    Put("<", 1);
    PutName(name);
    m_open << name;
    m_inStartTag = true;
    m_hadChildren = false;
}

void TcPortalWriter::End()
{
    if (m_open.isEmpty())
        return;
    const QString name = m_open.takeLast();
    if (m_inStartTag) {
        Put("/>", 2);
        m_inStartTag = false;
    } else {
        // A closing tag gets its own line only when the element held elements; one holding only
        // text closes on the same line, as in <A>x</A>.
        if (m_hadChildren)
            Indent(m_open.size());
        Put("</", 2);
        PutName(name);
        Put(">", 1);
    }
    // The element that holds this one now has a child.
    m_hadChildren = true;
}

void TcPortalWriter::Attribute(const QString& name, const QString& value)
{
    Put(" ", 1);
    PutName(name);
    Put("=\"", 2);
    Escaped(TcXmlText::WithoutControls(value), true);
    Put("\"", 1);
}

void TcPortalWriter::Text(const QString& name, const QString& value)
{
    Start(name);
    // Closing the start tag here makes an empty value give <A></A> rather than <A/>, since End
    // then sees no open start tag.
    CloseStartTag();
    Escaped(TcXmlText::WithoutControls(value), false);
    m_hadChildren = false;
    End();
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
    // Elements close innermost first, then a final line end and whatever is buffered go to the
    // device.
    while (!m_open.isEmpty())
        End();
    Put("\n", 1);
    Flush();
}
