#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QToolButton;
class QWidget;
class TcPageControl;

// The main window's commands: the page control with its four pages and the
// main menu that the first page opens. Each command is one signal, raised by
// its button and by its menu item alike.
class TcMainRibbon : public QObject
{
    Q_OBJECT

public:
    explicit TcMainRibbon(QWidget* owner);

    TcPageControl* Pages() const { return m_pages; }
    QMenu* MainMenu() const { return m_menu; }
    // The button of a command by its object name, e.g. "btnXmlExport".
    QToolButton* Button(const QString& objectName) const;

Q_SIGNALS:
    void Coefficients();
    void OrgManager();
    void ObjectManager();
    void Permits();
    void XmlExport();
    void ExcelExport();
    void ReportFolder();
    void Update();
    void Settings();
    void Help();
    void About();
    void Exit();
    // A mouse click on the page control or a change of page.
    void Touched();

private:
    void CreatePages();
    void CreateMenu();
    void AddCommand(int page, const QString& name, const QString& caption, const QString& hint, int icon,
                    void (TcMainRibbon::*command)());

    QWidget* m_owner;
    TcPageControl* m_pages;
    QMenu* m_menu;
};
