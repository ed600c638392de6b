#pragma once

#include <QString>

// The text typed into a number cell of the site grids as it is taken: the
// separator that is not the system's becomes the system's, then doubled
// separators typed by mistake collapse, a fixed number of passes long (the
// air grid has always made 11, the others 21; kept as they were, so a long
// run of separators gives the same text it always gave).
class TcDecimalInput
{
public:
    static constexpr int AirPasses = 11;
    static constexpr int OtherPasses = 21;

    static QString Normalize(const QString& text, int passes);
};
