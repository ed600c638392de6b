/*
 * Builds the select statements of the three payment norms lists and opens them on the reference
 * database through TcListOpener. Each kind has a fixed whole-list statement and a filtered one
 * assembled by TcNormsStatement from the box texts. The texts are matched to columns by position;
 * a position the list lacks reads as an empty string, which adds no condition.
 */
#include "ops/catalog/TcNormsReads.h"

#include "ops/catalog/TcListOpener.h"
#include "ops/catalog/TcNormsStatement.h"

namespace {
using Blank = TcNormsStatement::Blank;

// The name box searches both name and note. The number, year and code boxes use Blank::Test, so a
// box of blanks still keeps only rows with a value there. clng sorts the text codes as numbers, so
// "10" follows "9".
QString AtmosphereFilter(const QStringList& texts)
{
    return TcNormsStatement(QStringLiteral("DirAtmosphere"))
        .Contains({QStringLiteral("code1")}, texts.value(0))
        .Contains({QStringLiteral("name"), QStringLiteral("note")}, texts.value(1))
        .ContainsNumber(QStringLiteral("PDV"), texts.value(2), Blank::Test)
        .ContainsNumber(QStringLiteral("VSV"), texts.value(3), Blank::Test)
        .Contains({QStringLiteral("year")}, texts.value(4), Blank::Test)
        .Contains({QStringLiteral("code")}, texts.value(5), Blank::Test)
        .Text(QStringLiteral("order by clng([code1]) asc"));
}

// Same layout as the atmosphere filter, but the name box searches the name column alone.
QString WaterFilter(const QStringList& texts)
{
    return TcNormsStatement(QStringLiteral("DirWater"))
        .Contains({QStringLiteral("code1")}, texts.value(0))
        .Contains({QStringLiteral("name")}, texts.value(1))
        .ContainsNumber(QStringLiteral("PDS"), texts.value(2), Blank::Test)
        .ContainsNumber(QStringLiteral("VSS"), texts.value(3), Blank::Test)
        .Contains({QStringLiteral("year")}, texts.value(4), Blank::Test)
        .Contains({QStringLiteral("code")}, texts.value(5), Blank::Test)
        .Text(QStringLiteral("order by clng([code1]) asc"));
}

// Every box here skips a blank entry, and the rows keep the order of their ids.
QString TransportFilter(const QStringList& texts)
{
    return TcNormsStatement(QStringLiteral("DirTransport"))
        .Contains({QStringLiteral("code_moscow")}, texts.value(0))
        .Contains({QStringLiteral("type_fuel")}, texts.value(1))
        .Contains({QStringLiteral("unit_measure")}, texts.value(2))
        .ContainsNumber(QStringLiteral("norm_pay"), texts.value(3))
        .Contains({QStringLiteral("year")}, texts.value(4))
        .Text(QStringLiteral("order by [id] asc"));
}
}

// Rows with a negative id never appear in a whole list; the transport list has no ordering clause.
QString TcNormsReads::AllStatement(Kind kind)
{
    switch (kind) {
    case Kind::Atmosphere:
        return QStringLiteral("select * from [DirAtmosphere] where [id]>-1 order by clng([code1]) asc");
    case Kind::Water:
        return QStringLiteral("select * from [DirWater] where [id]>-1 order by CInt([code1]) asc");
    case Kind::Transport:
        // Transport leaves the switch, so the return below also serves any value outside the enum.
        break;
    }
    return QStringLiteral("select * from [DirTransport] where [id]>-1");
}

QString TcNormsReads::FilterStatement(Kind kind, const QStringList& texts)
{
    switch (kind) {
    case Kind::Atmosphere:
        return AtmosphereFilter(texts);
    case Kind::Water:
        return WaterFilter(texts);
    case Kind::Transport:
        // As in AllStatement, any kind that is not atmosphere or water gets the transport filter.
        break;
    }
    return TransportFilter(texts);
}

void TcNormsReads::OpenAll(DataSet& list, Kind kind)
{
    TcListOpener::Reference(list, AllStatement(kind));
}

void TcNormsReads::OpenFiltered(DataSet& list, Kind kind, const QStringList& texts)
{
    TcListOpener::Reference(list, FilterStatement(kind, texts));
}
