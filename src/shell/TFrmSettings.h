#pragma once

#include "update/TProxySettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The modal dialog "Настройка": the warning and row-reordering switches, the
// acceptance of updates without a hash, and the proxy used for program
// updates, all installation settings of local_config. It ends with Accepted only when settings were written;
// "ОК" without any change ends with Rejected and writes nothing.
class TFrmSettings : public QDialog
{
    Q_OBJECT

public:
    TFrmSettings(QWidget* owner, int orgId);

    int OrgId() const { return orgId; }

private Q_SLOTS:
    void btnOkClick();
    void ProxyOptionsChange();

private:
    void CreateWidgets();
    QGroupBox* CreateProxyGroup();
    QCheckBox* AddSwitch(const char* objectName, const char* text, const QString& key);
    void LoadSettings();
    void SaveSettings();
    static QString SystemProxyCaption();
    bool ProxyIncomplete() const;
    TProxySettings ProxyToStore() const;
    void Changed();

    int orgId;
    bool changed = false;
    // The switches in the order of their settings.
    QList<QPair<QCheckBox*, QString>> switches;

    QCheckBox* chkAllowRecordMoving = nullptr;
    QGroupBox* grpProxy = nullptr;
    QCheckBox* chkProxySystem = nullptr;
    QCheckBox* chkProxyEnabled = nullptr;
    QLineEdit* txtProxyHost = nullptr;
    QLineEdit* txtProxyPort = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
