/*
 * Routes every message box of the program through one shared backend that a mutex guards. Info,
 * Warning and Error throw away the button the backend returns, while the question forms pass it
 * back. Most calls use the fixed caption, and the caption overloads hand theirs straight to the
 * backend. Backend() installs a recording backend on first use, so calls made before SetBackend
 * still get an answer.
 */
#include "base/log/TErMessage.h"

#include "base/log/TErRecordingBackend.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::shared_ptr<TErMessageBackend> g_backend;

// Shared by the fixed-caption calls; Info, Warning and Error rely on its Safe default for the
// risk.
int Show(TErMessageKind kind, const QString& text, QObject* owner, TErRisk risk = TErRisk::Safe)
{
    return TErMessage::Backend()->Show(kind, TErMessage::Caption(), text, owner, risk);
}

} // namespace

QString TErMessage::Caption()
{
    return QStringLiteral("Tundravis: Расчет платы за НВОС");
}

void TErMessage::Info(const QString& text, QObject* owner)
{
    Show(TErMessageKind::Info, text, owner);
}

void TErMessage::Warning(const QString& text, QObject* owner)
{
    Show(TErMessageKind::Warning, text, owner);
}

void TErMessage::Error(const QString& text, QObject* owner)
{
    Show(TErMessageKind::Error, text, owner);
}

int TErMessage::OkCancel(const QString& text, QObject* owner, TErRisk risk)
{
    return Show(TErMessageKind::OkCancel, text, owner, risk);
}

int TErMessage::YesNo(const QString& text, QObject* owner, TErRisk risk)
{
    return Show(TErMessageKind::YesNo, text, owner, risk);
}

int TErMessage::YesNo(const QString& text, const QString& caption, QObject* owner, TErRisk risk)
{
    return Backend()->Show(TErMessageKind::YesNo, caption, text, owner, risk);
}

int TErMessage::YesNoWarning(const QString& text, const QString& caption, QObject* owner, TErRisk risk)
{
    return Backend()->Show(TErMessageKind::YesNoWarning, caption, text, owner, risk);
}

void TErMessage::SetBackend(std::shared_ptr<TErMessageBackend> backend)
{
    // Swapping under the lock: a caller that already took the old pointer from Backend() keeps
    // that backend alive until its Show returns.
    const std::lock_guard lock(g_mutex);
    g_backend = std::move(backend);
}

// Without an installed backend nothing may block on a box nobody sees, so the
// messages are recorded and answered with the recording backend's presets.
std::shared_ptr<TErMessageBackend> TErMessage::Backend()
{
    const std::lock_guard lock(g_mutex);
    if (!g_backend)
        g_backend = std::make_shared<TErRecordingBackend>();
    // Returning a copy of the pointer releases the lock before Show runs, so a backend showing a
    // modal box does not hold the mutex.
    return g_backend;
}
