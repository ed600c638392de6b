#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The modal About box "О программе": the program's picture and name, the
// versions of the program, the reference database and the help, links to
// the support site and e-mail (build settings; a link left unset is not
// shown) and the update history.
class TFrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmAbout(QWidget* owner);

    static QString SupportSite();
    static QString SupportEmail();

private Q_SLOTS:
    void btnHistoryClick();
    void LinkActivated(const QString& link);

private:
    void CreateWidgets();
    QLabel* CreatePicture();
    QLabel* AddLabel(const char* objectName, const QString& text);
    QLabel* AddLink(const char* objectName, const QString& address, const QString& text);

    QWidget* pnlText = nullptr;
    QPushButton* btnHistory = nullptr;
    QPushButton* btnClose = nullptr;
};
