#pragma once

#include <QObject>
#include <QString>

// Every message box of the program goes through TErMessage. The box itself is
// drawn by a backend: the GUI installs one that shows real boxes; headless code
// (tests, the command line) installs one that records or prints the message and
// answers a preset button. Without a backend, messages go to the recording one.
// YesNoWarning is a yes/no question drawn as a warning (before removing data).
enum class TErMessageKind { Info, Warning, Error, OkCancel, YesNo, YesNoWarning };

// A question whose "Да" (or "ОК") destroys data is Destructive: its box
// offers "Нет" (or "Отмена") as the default, so that Enter keeps the data.
enum class TErRisk { Safe, Destructive };

class TErMessageBackend
{
public:
    virtual ~TErMessageBackend() = default;
    // Shows one message and returns the button pressed (TErMessage::mrOk ...).
    virtual int Show(TErMessageKind kind, const QString& caption, const QString& text, QObject* owner,
                     TErRisk risk) = 0;
};
