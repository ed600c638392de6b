/*
 * A tab widget whose pages are rows of large tool buttons, one of whose tabs can act as a menu:
 * selecting that tab switches straight back to the previous page and pops a menu below the tab.
 * m_quiet marks selections the control makes itself, so PageChanged ignores them. m_keyboard marks
 * changes driven by keys, which move the focus to the tab bar and open the menu with its first
 * item active. m_previousPage remembers the last ordinary page to return to.
 */
#include "platform/widgets/TcPageControl.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

namespace {

constexpr int kIconSize = 32;

// The hint as read by a screen reader: its line breaks without markup.
QString PlainHint(const QString& hint)
{
    QString plain = hint;
    // For example, "Open<br>file" reads as "Open" and "file" on two lines; other markup stays as
    // it is.
    plain.replace(QStringLiteral("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    return plain;
}

} // namespace

TcPageControl::TcPageControl(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("TcPageControl"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Captions keep their blanks, so none may be cut short.
    tabBar()->setElideMode(Qt::ElideNone);
    tabBar()->setExpanding(false);
    tabBar()->installEventFilter(this);
    connect(this, &QTabWidget::currentChanged, this, &TcPageControl::PageChanged);
}

int TcPageControl::AddPage(const QString& objectName, const QString& caption)
{
    auto* page = new QWidget(this);
    page->setObjectName(objectName);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addStretch(1);
    const int index = addTab(page, caption);
    // A new page replaces the menu tab when that tab is the one showing.
    if (currentIndex() == m_menuPage) {
        SelectQuietly(index);
        m_previousPage = index;
    }
    return index;
}

QToolButton* TcPageControl::AddCommand(int page, const QString& objectName, const QString& caption, const QString& hint,
                                       const QIcon& icon)
{
    QWidget* holder = widget(page);
    if (!holder)
        return nullptr;
    auto* button = new QToolButton(holder);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setAccessibleName(caption);
    // Hints carry "<br>" line breaks, which a tool tip shows as rich text.
    button->setToolTip(hint);
    button->setAccessibleDescription(PlainHint(hint));
    button->setIcon(icon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    auto* layout = static_cast<QHBoxLayout*>(holder->layout());
    // Inserting before the last item keeps the trailing stretch last, so the buttons pack to the
    // left. The cast holds only for pages made by AddPage.
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

void TcPageControl::SetMenuPage(int page, QMenu* menu)
{
    m_menuPage = page;
    m_menu = menu;
    if (currentIndex() == page) {
        const int other = FirstOrdinaryPage();
        if (other >= 0)
            SelectQuietly(other);
        // m_previousPage becomes -1 when no other page exists, and PageChanged then falls back to
        // FirstOrdinaryPage.
        m_previousPage = other;
    }
}

int TcPageControl::MenuPage() const
{
    return m_menuPage;
}

QMenu* TcPageControl::PageMenu() const
{
    return m_menu;
}

bool TcPageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tabBar())
        return QTabWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // A press beside the tabs reaches mousePressEvent by itself.
        if (tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint()) >= 0)
            Q_EMIT Clicked();
    } else if (event->type() == QEvent::KeyPress && !m_keyboard) {
        // Delivered again, parents included, so a page change it makes is
        // known to come from the keyboard.
        m_keyboard = true;
        // The re-sent event passes this filter again, and the flag stops it from being re-sent
        // without end; returning true keeps the original event from being handled a second time.
        QCoreApplication::sendEvent(tabBar(), event);
        m_keyboard = false;
        event->accept();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

// Ctrl+Tab reaches the control from any of its children.
void TcPageControl::keyPressEvent(QKeyEvent* event)
{
    const bool keyboard = m_keyboard;
    m_keyboard = true;
    QTabWidget::keyPressEvent(event);
    // Restoring the saved value rather than false keeps the flag set when this runs inside the
    // filter's re-sent delivery.
    m_keyboard = keyboard;
}

void TcPageControl::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT Clicked();
    QTabWidget::mousePressEvent(event);
}

void TcPageControl::PageChanged(int index)
{
    // index is -1 once no tab is left.
    if (m_quiet || index < 0)
        return;
    const bool keyboard = m_keyboard;
    if (index == m_menuPage) {
        // The previous page counts only while it is still a tab other than the menu tab; otherwise
        // the first ordinary page is used.
        const bool hasPrevious = m_previousPage >= 0 && m_previousPage < count() && m_previousPage != m_menuPage;
        const int back = hasPrevious ? m_previousPage : FirstOrdinaryPage();
        if (back >= 0)
            SelectQuietly(back);
        if (keyboard)
            tabBar()->setFocus(Qt::TabFocusReason);
        PopMenu(keyboard);
        return;
    }
    m_previousPage = index;
    if (keyboard)
        tabBar()->setFocus(Qt::TabFocusReason);
    else
        Q_EMIT Clicked();
}

void TcPageControl::SelectQuietly(int index)
{
    const bool quiet = m_quiet;
    m_quiet = true;
    setCurrentIndex(index);
    m_quiet = quiet;
}

int TcPageControl::FirstOrdinaryPage() const
{
    for (int i = 0; i < count(); ++i) {
        if (i != m_menuPage)
            return i;
    }
    // For example, with the menu at index 0 the result is 1; it is -1 when the menu tab is the
    // only tab.
    return -1;
}

void TcPageControl::PopMenu(bool fromKeyboard)
{
    if (!m_menu)
        return;
    const QRect tab = tabBar()->tabRect(m_menuPage);
    // The menu opens one pixel below the menu tab's bottom-left corner, mapped to screen
    // coordinates.
    m_menu->popup(tabBar()->mapToGlobal(tab.bottomLeft() + QPoint(0, 1)));
    if (!fromKeyboard)
        return;
    // From the keyboard the first item is active at once, so the arrows and
    // Enter work without the mouse.
    for (QAction* action : m_menu->actions()) {
        if (!action->isSeparator() && action->isVisible() && action->isEnabled()) {
            m_menu->setActiveAction(action);
            break;
        }
    }
}
