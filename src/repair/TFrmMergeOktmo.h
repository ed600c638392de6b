#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// Merges the OKTMO sections of one quarter that have come to share a code
// (TcOktmoMerge) as it is created, then lists what it merged.
class TFrmMergeOktmo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmMergeOktmo(QWidget* owner);

    const QStringList& Lines() const { return m_lines; }

private:
    QStringList m_lines;
    QListWidget* lstMerged = nullptr;
};
