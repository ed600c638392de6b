/*
 * Returns the update archives' password as bytes, taken from the TUNDRAVIS_UPDATE_PASSWORD build
 * setting.
 */
#include "update/TcUpdatePassword.h"

QByteArray TcUpdatePassword::Value()
{
    return QByteArrayLiteral(TUNDRAVIS_UPDATE_PASSWORD);
}
