#pragma once

#include <QIcon>
#include <QPointer>
#include <QTabWidget>

class QMenu;
class QToolButton;

// The command strip at the top of the main window: pages of tool buttons
// (text under the icon, rich-text hints). One page may be a menu page:
// selecting it pops its menu under the tab and selects the previous page
// again, so it never stays current. Page captions are shown as given, blanks
// included. Keyboard: Tab reaches the tab bar and then the current page's
// buttons; the arrow keys and Ctrl+Tab change pages, the menu page included.
class TcPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TcPageControl(QWidget* parent = nullptr);

    // Index of the new page, whose widget carries the object name.
    int AddPage(const QString& objectName, const QString& caption);
    // A button on the page, after its other buttons; its accessible name is
    // the caption. The caller connects its clicked signal.
    QToolButton* AddCommand(int page, const QString& objectName, const QString& caption, const QString& hint,
                            const QIcon& icon = {});
    // The menu is not owned.
    void SetMenuPage(int page, QMenu* menu);
    int MenuPage() const;
    QMenu* PageMenu() const;

Q_SIGNALS:
    // A mouse click on the control, or a change of page made with the mouse
    // or by the program. A change made from the keyboard leaves the focus on
    // the control, so the user can go on with the keyboard.
    void Clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PageChanged(int index);
    void SelectQuietly(int index);
    int FirstOrdinaryPage() const;
    void PopMenu(bool fromKeyboard);

    int m_menuPage = -1;
    QPointer<QMenu> m_menu;
    int m_previousPage = -1;
    bool m_quiet = false;
    bool m_keyboard = false;
};
