/*
 * Records each message under a mutex and answers from preset buttons: OK/Cancel questions get
 * m_okCancel, both yes/no kinds get m_yesNo, and every other kind gets mrOk.
 */
#include "base/log/TErRecordingBackend.h"

int TErRecordingBackend::Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* /*owner*/,
                              TErRisk risk)
{
    const std::lock_guard lock(m_mutex);
    // Entry lists text before caption, the reverse of Show's parameters, so the brace order here
    // matters.
    m_entries.push_back({kind, text, caption, risk});
    switch (kind) {
    case TErMessageKind::OkCancel:
        return m_okCancel;
    case TErMessageKind::YesNo:
    case TErMessageKind::YesNoWarning:
        return m_yesNo;
    default:
        return TErMessage::mrOk;
    }
}

void TErRecordingBackend::SetOkCancelAnswer(int answer)
{
    const std::lock_guard lock(m_mutex);
    m_okCancel = answer;
}

void TErRecordingBackend::SetYesNoAnswer(int answer)
{
    const std::lock_guard lock(m_mutex);
    m_yesNo = answer;
}

std::vector<TErRecordingBackend::Entry> TErRecordingBackend::Entries() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries;
}

QStringList TErRecordingBackend::Texts() const
{
    const std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const Entry& entry : m_entries)
        texts << entry.text;
    return texts;
}

void TErRecordingBackend::Clear()
{
    const std::lock_guard lock(m_mutex);
    // Only the recorded entries go; the preset answers stay until they are set again.
    m_entries.clear();
}
