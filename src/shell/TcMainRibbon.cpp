/*
 * Builds the main window's ribbon: a TcPageControl whose first tab is tied to a menu, followed by
 * three tabs of command buttons. Buttons and menu items connect to the same TcMainRibbon member
 * functions, so a command runs the same slot whichever way it is reached. Other code finds a
 * button by its object name through Button, and clicks on the pages are passed on as Touched.
 */
#include "shell/TcMainRibbon.h"

#include "platform/widgets/TcPageControl.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace {

// The menu items carry four leading blanks, as the buttons' captions carry
// their own spacing: the texts are the program's.
QString MenuText(const char* text)
{
    return QStringLiteral("    ") + QString::fromUtf8(text);
}

} // namespace

// The page control and the menu are created as children of the owner widget, not of the ribbon, so
// the owner frees them.
TcMainRibbon::TcMainRibbon(QWidget* owner)
    : QObject(owner), m_owner(owner), m_pages(new TcPageControl(owner)), m_menu(new QMenu(owner))
{
    m_pages->setObjectName(QStringLiteral("pcMain"));
    m_menu->setObjectName(QStringLiteral("mnuMain"));
    CreateMenu();
    CreatePages();
    connect(m_pages, &TcPageControl::Clicked, this, &TcMainRibbon::Touched);
}

QToolButton* TcMainRibbon::Button(const QString& objectName) const
{
    // findChild searches recursively, so a button is found on any page. A name not used in
    // CreatePages gives null.
    return m_pages->findChild<QToolButton*>(objectName);
}

void TcMainRibbon::CreatePages()
{
    // The blanks around the captions widen the tabs on screen; they are trimmed for the accessible
    // names below.
    const int menuPage = m_pages->AddPage(QStringLiteral("tabMenu"), QStringLiteral("  Tundravis      "));
    m_pages->SetMenuPage(menuPage, m_menu);

    const int data = m_pages->AddPage(QStringLiteral("tabData"), QStringLiteral("   Данные   "));
    // The hints break their lines with <br> tags.
    AddCommand(data, QStringLiteral("btnFactors"), QStringLiteral("Коэффициенты"),
               QStringLiteral("Коэффициенты экологической значимости,<br>особо охраняемых природных территорий, "
                              "воздуха городов,<br>взвешенных веществ"),
               QStyle::SP_FileDialogDetailedView, &TcMainRibbon::Coefficients);
    AddCommand(data, QStringLiteral("btnOrgManager"), QStringLiteral("Менеджер организаций"), QString(),
               QStyle::SP_DirHomeIcon, &TcMainRibbon::OrgManager);
    AddCommand(data, QStringLiteral("btnPromManager"), QStringLiteral("Менеджер объектов"),
               QStringLiteral("Управление объектами организации:<br>cоздание / удаление промплощадок, выпусков, "
                              "объектов НВ<br>Сопоставление экземпляров объектов (отчетов) с объектами"),
               QStyle::SP_DirIcon, &TcMainRibbon::ObjectManager);
    AddCommand(data, QStringLiteral("btnSertificates"), QStringLiteral("Разрешения и лимиты"),
               QStringLiteral("Управление разрешениями на выбросы загрязняющих веществ<br>в атмосферу "
                              "стационарными источниками загрязнения, <br>сбросы загрязняющих веществ в водные "
                              "объекты<br>и лимитами на размещение отходов"),
               QStyle::SP_FileDialogContentsView, &TcMainRibbon::Permits);

    const int reports = m_pages->AddPage(QStringLiteral("tabReports"), QStringLiteral("   Отчеты   "));
    AddCommand(reports, QStringLiteral("btnXmlExport"), QStringLiteral("Экспорт в XML"),
               QStringLiteral("Создание электронного XML отчета"), QStyle::SP_FileIcon, &TcMainRibbon::XmlExport);
    AddCommand(reports, QStringLiteral("btnExcelExport"), QStringLiteral("Экспорт в Excel"),
               QStringLiteral("Создание отчета в MS Excel для распечатки"), QStyle::SP_DialogSaveButton,
               &TcMainRibbon::ExcelExport);
    AddCommand(reports, QStringLiteral("btnReportFolder"), QStringLiteral("Каталог с отчетами"),
               QStringLiteral("Открыть каталог с отчетами (XML и Excel)"), QStyle::SP_DirOpenIcon,
               &TcMainRibbon::ReportFolder);

    const int service = m_pages->AddPage(QStringLiteral("tabService"), QStringLiteral("   Сервис   "));
    AddCommand(service, QStringLiteral("btnUpdate"), QStringLiteral("Обновление"),
               QStringLiteral("Обновление программы через Интернет"), QStyle::SP_BrowserReload, &TcMainRibbon::Update);
    AddCommand(service, QStringLiteral("btnSettings"), QStringLiteral("Настройка"),
               QStringLiteral("Настройки программы"), QStyle::SP_FileDialogListView, &TcMainRibbon::Settings);
    AddCommand(service, QStringLiteral("btnHelp"), QStringLiteral("Справка"),
               QStringLiteral("Документация на программу в формате Adobe Reader (Acrobat Reader)"),
               QStyle::SP_DialogHelpButton, &TcMainRibbon::Help);
    AddCommand(service, QStringLiteral("btnAbout"), QStringLiteral("О программе"),
               QStringLiteral("Информация о программе Tundravis"), QStyle::SP_MessageBoxInformation,
               &TcMainRibbon::About);

    // The data tab is current at start, not the menu tab.
    m_pages->setCurrentIndex(data);
    // The blanks around the tabs' captions are spacing on screen; a screen reader reads the words.
    for (int page = 0; page < m_pages->count(); ++page)
        m_pages->tabBar()->setAccessibleTabName(page, m_pages->tabText(page).trimmed());
}

// icon holds a QStyle::StandardPixmap value and is cast back here. The picture comes from the
// application style, so it follows the platform's look.
void TcMainRibbon::AddCommand(int page, const QString& name, const QString& caption, const QString& hint, int icon,
                              void (TcMainRibbon::*command)())
{
    const QIcon picture = QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon));
    QToolButton* button = m_pages->AddCommand(page, name, caption, hint, picture);
    // command is a pointer to a member taking no arguments; Qt drops clicked's bool when
    // connecting.
    connect(button, &QToolButton::clicked, this, command);
}

void TcMainRibbon::CreateMenu()
{
    // add creates an item with the padded text in the given menu and connects its triggered signal
    // to the command.
    const auto add = [this](QMenu* menu, const char* text, void (TcMainRibbon::*command)()) {
        QAction* action = menu->addAction(MenuText(text));
        connect(action, &QAction::triggered, this, command);
    };
    add(m_menu, "Менеджер организаций", &TcMainRibbon::OrgManager);
    add(m_menu, "Менеджер объектов", &TcMainRibbon::ObjectManager);
    add(m_menu, "Коэффициенты", &TcMainRibbon::Coefficients);
    add(m_menu, "Разрешения и лимиты", &TcMainRibbon::Permits);
    // The reports submenu repeats the Reports tab's commands, with the report folder placed after
    // a separator.
    QMenu* reports = m_menu->addMenu(MenuText("Отчеты"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    add(reports, "Экспорт в XML", &TcMainRibbon::XmlExport);
    add(reports, "Экспорт в Excel", &TcMainRibbon::ExcelExport);
    reports->addSeparator();
    add(reports, "Каталог с отчетами", &TcMainRibbon::ReportFolder);
    m_menu->addSeparator();
    add(m_menu, "Настройка", &TcMainRibbon::Settings);
    add(m_menu, "Справка", &TcMainRibbon::Help);
    add(m_menu, "О программе", &TcMainRibbon::About);
    m_menu->addSeparator();
    add(m_menu, "Выход", &TcMainRibbon::Exit);
    // The menu is a popup: the window itself carries the shortcut.
    QAction* exit = m_menu->actions().constLast();
    exit->setShortcut(QKeySequence::Quit);
    exit->setShortcutContext(Qt::WindowShortcut);
    // Added to the window with the window shortcut context, the shortcut works while the menu is
    // closed; the action keeps the menu as its parent.
    m_owner->addAction(exit);
}
