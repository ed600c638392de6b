/*
 * Writes each message as one line on standard error and then hands it to TErRecordingBackend,
 * whose answer is the one returned.
 */
#include "base/log/TErConsoleBackend.h"

#include <cstdio>

namespace {

const char* KindName(TErMessageKind kind)
{
    switch (kind) {
    case TErMessageKind::Info:
        return "Info";
    case TErMessageKind::Warning:
        return "Warning";
    case TErMessageKind::Error:
        return "Error";
    case TErMessageKind::OkCancel:
        return "OkCancel";
    case TErMessageKind::YesNo:
    // Both yes/no kinds print the same name.
    case TErMessageKind::YesNoWarning:
        return "YesNo";
    }
    // Reached only for a value outside the listed kinds.
    return "Message";
}

} // namespace

int TErConsoleBackend::Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner,
                            TErRisk risk)
{
    const QByteArray line = QByteArray(KindName(kind)) + ": " + text.toUtf8() + "\n";
    std::fputs(line.constData(), stderr);
    // Flushed at once, so the line is out even if the program stops soon after.
    std::fflush(stderr);
    return TErRecordingBackend::Show(kind, caption, text, owner, risk);
}
