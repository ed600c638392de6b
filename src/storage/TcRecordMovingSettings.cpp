/*
 * Reads and writes the two installation-wide flags through TcLocalConfig, each call going to the
 * table. A missing row reads as empty text, so Allowed is true and Silent false until a value is
 * stored.
 */
#include "storage/TcRecordMovingSettings.h"

#include "storage/TcLocalConfig.h"

const QString& TcRecordMovingSettings::AllowKey()
{
    static const QString key = QStringLiteral("allow_record_moving");
    return key;
}

const QString& TcRecordMovingSettings::SilentKey()
{
    static const QString key = QStringLiteral("grids_record_moving_silent");
    return key;
}

bool TcRecordMovingSettings::Allowed()
{
    return TcLocalConfig::GetVal(AllowKey()) != QStringLiteral("0");
}

bool TcRecordMovingSettings::Silent()
{
    return TcLocalConfig::GetVal(SilentKey()) == QStringLiteral("1");
}

void TcRecordMovingSettings::SetSilent()
{
    TcLocalConfig::SetVal(SilentKey(), QStringLiteral("1"));
}
