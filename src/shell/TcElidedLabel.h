#pragma once

#include <QLabel>

// A centred, word-wrapped label at most MaxHeight pixels high: the lines
// that do not fit are left out and the last shown line ends in an ellipsis.
// The full text is its tool tip. Empty, it is one pixel high.
class TcElidedLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int MaxHeight = 42;

    explicit TcElidedLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    QStringList FittingLines(int width) const;

    QString m_fullText;
};
