#pragma once

#include "base/log/TErMessage.h"

#include <QStringList>

#include <mutex>
#include <vector>

// Records every message and answers with preset buttons. Thread-safe, since
// the export thread may warn while the GUI thread reads.
class TErRecordingBackend : public TErMessageBackend
{
public:
    struct Entry
    {
        TErMessageKind kind;
        QString text;
        QString caption;
        TErRisk risk = TErRisk::Safe;
    };

    int Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner, TErRisk risk) override;

    void SetOkCancelAnswer(int answer);
    void SetYesNoAnswer(int answer);
    std::vector<Entry> Entries() const;
    QStringList Texts() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    int m_okCancel = TErMessage::mrOk;
    int m_yesNo = TErMessage::mrYes;
};
