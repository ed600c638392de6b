#pragma once

#include <QDialog>

// The object manager: the organisation's fixed sites and the quarterly sites
// not bound to one, for every kind or for one territory and kind.
class TFrmPromManager : public QDialog
{
    Q_OBJECT

public:
    // An empty territory and kind -1 show the whole organisation.
    TFrmPromManager(QWidget* owner, const QString& oktmo, int typeNv, int orgId);

private:
    QString Caption() const;

    QString m_oktmo;
    int m_typeNv;
    int m_orgId;
};
