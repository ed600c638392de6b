#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The modal window "Справочная система", shown when no application opens the
// help file: it offers the download page of a PDF viewer (a build setting).
// "Загрузить Adobe Reader" opens the page in the browser and ends with
// Accepted; "Закрыть" ends with Rejected.
class TFrmHelpReader : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmHelpReader(QWidget* owner);

    static QString DownloadAddress();

private Q_SLOTS:
    void btnDownloadClick();

private:
    void CreateWidgets();

    QLabel* lblMessage = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnClose = nullptr;
};
