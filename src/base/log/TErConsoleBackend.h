#pragma once

#include "base/log/TErRecordingBackend.h"

// Prints every message to standard error, prefixed with its kind, and answers
// with preset buttons. Used by the command line.
class TErConsoleBackend : public TErRecordingBackend
{
public:
    int Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner, TErRisk risk) override;
};
