#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

// The program's icon, drawn rather than shipped as pictures: a blue sky over
// a snowy hill and a green band, as on the splash, without text so that it
// needs no font and stays legible at 16 pixels. The window icon and the
// desktop's theme icons (written at build time) come from the same drawing.
class TcAppIcon
{
public:
    // The sizes a desktop theme expects.
    static QList<int> Sizes();
    // The icon drawn at size × size pixels on a transparent background.
    static QImage Paint(int size);
    // Every size of Sizes() in one icon, for the windows.
    static QIcon Icon();
};
