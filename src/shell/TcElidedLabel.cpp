/*
 * Keeps the full text apart from the shown text. SetFullText and every resize call Relayout, which
 * breaks the text into lines for the current width with FittingLines. Relayout then fixes the
 * label's height to those lines plus its margins, capped at MaxHeight.
 */
#include "shell/TcElidedLabel.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

TcElidedLabel::TcElidedLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(false); // the lines are broken here, so that the last one can be elided
    // The panel's width decides the label's, never the text's length.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // One pixel high until text is set, the same height Relayout gives an empty text.
    setFixedHeight(1);
}

void TcElidedLabel::SetFullText(const QString& text)
{
    m_fullText = text;
    setToolTip(text);
    Relayout();
}

void TcElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Relayout();
}

void TcElidedLabel::Relayout()
{
    if (m_fullText.isEmpty()) {
        setText(QString());
        setFixedHeight(1);
        return;
    }
    // Using at least 1 keeps the line breaking working before the label has a width.
    const QStringList lines = FittingLines(std::max(1, contentsRect().width()));
    const QString shown = lines.join(QLatin1Char('\n'));
    // setText is called only when the shown text changes, so a resize that keeps the same lines
    // does not reset it.
    if (shown != text())
        setText(shown);
    const int height = static_cast<int>(lines.size()) * fontMetrics().lineSpacing() + contentsMargins().top()
                       + contentsMargins().bottom();
    setFixedHeight(std::min(MaxHeight, height));
}

QStringList TcElidedLabel::FittingLines(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    // For example, with zero margins and a line spacing of 16, (42-0)/16 allows 2 lines.
    const int maxLines = std::max(1, (MaxHeight - contentsMargins().top() - contentsMargins().bottom())
                                         / std::max(1, metrics.lineSpacing()));
    QTextLayout layout(m_fullText, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text, simplified onto one line and elided
        // on the right. So with 2 lines allowed, the second line ends in an ellipsis when more
        // text follows.
        if (static_cast<int>(lines.size()) == maxLines - 1) {
            lines << metrics.elidedText(m_fullText.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << m_fullText.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}
