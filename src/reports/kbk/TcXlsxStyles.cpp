/*
 * Appends a cell format to a workbook's styles part by editing its XML as text, so nothing outside
 * the cellXfs element changes. It finds the opening cellXfs tag with any namespace prefix and
 * counts the xf elements up to the closing tag, which gives the new format's index. It then
 * inserts the new xf before the closing tag and rewrites the count attribute.
 */
#include "reports/kbk/TcXlsxStyles.h"

#include "base/TcError.h"

#include <QRegularExpression>
#include <QString>

int TcXlsxStyles::AddNumberFormat(QByteArray& styles, int numberFormat)
{
    QString xml = QString::fromUtf8(styles);
    // The captured prefix (for example "x:") is reused so the closing tag and the new xf match the
    // part's own prefix.
    static const QRegularExpression start(QStringLiteral("<((?:[A-Za-z_][\\w.-]*:)?)cellXfs\\b[^>]*>"));
    const QRegularExpressionMatch opening = start.match(xml);
    if (!opening.hasMatch() || opening.captured(0).endsWith(QLatin1String("/>")))
        throw TcError(QStringLiteral("В стилях книги Excel нет форматов ячеек"));
    const QString prefix = opening.captured(1);
    const qsizetype inner = opening.capturedEnd(0);
    const qsizetype end = xml.indexOf(QStringLiteral("</") + prefix + QStringLiteral("cellXfs>"), inner);
    if (end < 0)
        throw TcError(QStringLiteral("В стилях книги Excel нет форматов ячеек"));

    const QRegularExpression xf(QStringLiteral("<") + QRegularExpression::escape(prefix) + QStringLiteral("xf\\b"));
    // The index is the number of existing xf elements: with three formats the new one gets index
    // 3. "xf\b" does not match "xfId", because there is no word boundary there.
    const int index = static_cast<int>(xml.mid(inner, end - inner).count(xf));
    xml.insert(end, QStringLiteral("<%1xf numFmtId=\"%2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                                   "applyNumberFormat=\"1\"/>")
                        .arg(prefix)
                        .arg(numberFormat));
    // Only an existing count attribute is rewritten; without one the tag stays as it was.
    static const QRegularExpression count(QStringLiteral("\\bcount=\"\\d+\""));
    QString tag = opening.captured(0);
    tag.replace(count, QStringLiteral("count=\"%1\"").arg(index + 1));
    // The opening tag lies before the insertion point, so its captured positions are still valid
    // here.
    xml.replace(opening.capturedStart(0), opening.capturedLength(0), tag);
    styles = xml.toUtf8();
    return index;
}
