/*
 * Puts a character counter label inside long QLineEdit fields. Attach creates at most one counter
 * per field and finds it again by its object name. Watch installs an application-wide filter that
 * calls Attach on every line edit that gains the focus. Each counter follows its field's
 * textChanged signal and, through its own event filter, the field's focus, read-only and resize
 * events. Refresh sets the text, colour and visibility and widens the field's right text margin,
 * and Place keeps the label at the right edge, centred vertically.
 */
#include "platform/widgets/TcTextLimit.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace {

const char* const kCounterName = "lblTextLimit";
// A field left at this maximum counts as having no limit and gets no counter.
constexpr int kNoLimit = 32767; // QLineEdit's own maximum
constexpr int kGap = 4;

// Attaches counters to the fields that take the focus.
class FocusWatcher : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                TcTextLimit::Attach(field);
        // Never consumes the event, so the field still gets its focus.
        return false;
    }
};

} // namespace

TcTextLimit* TcTextLimit::Attach(QLineEdit* field)
{
    // Only limits from kLongField (50) up to 32766 qualify; a limit of 20, or the untouched 32767,
    // returns nullptr.
    if (!field || field->isReadOnly() || field->maxLength() < kLongField || field->maxLength() >= kNoLimit)
        return nullptr;
    // The object name lets a repeated Attach, as happens on every focus under Watch, return the
    // counter that already exists.
    if (auto* counter = field->findChild<TcTextLimit*>(QLatin1String(kCounterName), Qt::FindDirectChildrenOnly))
        return counter;
    return new TcTextLimit(field);
}

std::unique_ptr<QObject> TcTextLimit::Watch()
{
    // The filter lasts as long as the caller keeps the returned object; destroying it removes it
    // from the application's filters.
    auto watcher = std::make_unique<FocusWatcher>();
    qApp->installEventFilter(watcher.get());
    return watcher;
}

// The field's own right margin is saved before the counter changes it, so Refresh always widens
// from, or goes back to, that value.
TcTextLimit::TcTextLimit(QLineEdit* field) : QLabel(field), m_field(field), m_rightMargin(field->textMargins().right())
{
    setObjectName(QLatin1String(kCounterName));
    // Clicks pass through the label to the field underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    // A font sized in pixels reports -1 here and keeps its size.
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.85);
        setFont(small);
    }
    setToolTip(QStringLiteral("Не более %1 знаков").arg(field->maxLength()));
    connect(field, &QLineEdit::textChanged, this, &TcTextLimit::Refresh);
    field->installEventFilter(this);
    Refresh();
}

bool TcTextLimit::eventFilter(QObject* watched, QEvent* event)
{
    // A field being destroyed loses its focus in QWidget's destructor, when it
    // is a QLineEdit no more (the cast fails) and must not be read.
    if (watched == m_field && qobject_cast<QLineEdit*>(watched) != nullptr) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ReadOnlyChange:
            Refresh();
            break;
        case QEvent::Resize:
            Place();
            break;
        default:
            break;
        }
    }
    return false;
}

void TcTextLimit::Refresh()
{
    const int limit = m_field->maxLength();
    const int length = static_cast<int>(m_field->text().size());
    // Full when the length reaches the limit, for example "255 / 255".
    const bool full = length >= limit;
    setText(QStringLiteral("%1 / %2").arg(length).arg(limit));
    setStyleSheet(full ? QStringLiteral("color: #b3261e;") : QStringLiteral("color: #6b7785;"));
    // Shown while the field has the focus, and at any time once it is full.
    const bool shown = !m_field->isReadOnly() && (m_field->hasFocus() || full);
    setVisible(shown);
    QMargins margins = m_field->textMargins();
    // Example: an original margin of 2 and a counter 40 px wide with a gap of 4 give a right
    // margin of 46, so typed text stops before the label.
    margins.setRight(shown ? m_rightMargin + sizeHint().width() + kGap : m_rightMargin);
    m_field->setTextMargins(margins);
    Place();
}

void TcTextLimit::Place()
{
    const QSize size = sizeHint();
    move(m_field->width() - size.width() - kGap, (m_field->height() - size.height()) / 2);
    resize(size);
}
