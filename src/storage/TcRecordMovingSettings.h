#pragma once

#include <QString>

// The settings of reordering rows by dragging them, installation-wide in
// TcLocalConfig: whether it is allowed at all ("0" forbids it, anything else
// or no value allows it) and whether its explanation was shown already
// (then rows move without it).
class TcRecordMovingSettings
{
public:
    static const QString& AllowKey();  // "allow_record_moving"
    static const QString& SilentKey(); // "grids_record_moving_silent"

    static bool Allowed();
    static bool Silent();
    // The explanation has been shown: later moves are silent.
    static void SetSilent();
};
