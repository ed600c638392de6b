#pragma once

#include "base/log/TErMessage.h"
#include "base/log/TErRecordingBackend.h"

#include <memory>

// Records the messages of one test in a backend of its own and puts the
// previous backend back afterwards; `->` reaches the recording.
class RecordedMessages
{
public:
    RecordedMessages() : m_previous(TErMessage::Backend()) { TErMessage::SetBackend(m_recording); }
    ~RecordedMessages() { TErMessage::SetBackend(m_previous); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    TErRecordingBackend* operator->() const { return m_recording.get(); }

private:
    std::shared_ptr<TErRecordingBackend> m_recording = std::make_shared<TErRecordingBackend>();
    std::shared_ptr<TErMessageBackend> m_previous;
};
