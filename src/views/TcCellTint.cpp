/*
 * Maps each tint to a fixed background colour, a shade darker on the current row, and wraps it
 * with black text in a CellLook.
 */
#include "views/TcCellTint.h"

QColor TcCellTint::Color(Tint tint, bool current)
{
    static const QColor normal[] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xCF, 0xFF, 0xBC), QColor(0xFD, 0xFE, 0xA8),
                                    QColor(0xD1, 0xEB, 0xFF), QColor(0xFF, 0xB4, 0x78)};
    static const QColor currentRow[] = {QColor(0xE6, 0xE6, 0xE6), QColor(0xB6, 0xE6, 0xA3), QColor(0xE4, 0xE5, 0x8F),
                                        QColor(0xB8, 0xD2, 0xE6), QColor(0xE6, 0x9B, 0x5F)};
    // Both tables follow the enum's order, so the tint indexes them directly; each current-row
    // colour is the normal one with every channel lowered by 0x19, e.g. white 0xFF becomes 0xE6.
    return current ? currentRow[tint] : normal[tint];
}

CellLook TcCellTint::Look(Tint tint, bool current)
{
    CellLook look;
    look.background = Color(tint, current);
    // The text is black on every tint.
    look.foreground = Qt::black;
    return look;
}
