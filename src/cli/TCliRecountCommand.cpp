/*
 * Recomputes the substance rows below one node of the hierarchy and the totals of the OKTMO
 * sections it affects. Run accepts either --level with --id or --quarter alone. It checks the
 * level range and that the node exists, then runs TcRecount::Recount and TcRecount::Okato for each
 * section from Sections inside one data transaction. RequireNode is public and static, and the
 * mappings and remove commands reuse it with the same level numbers 0 to 5.
 */
#include "cli/TCliRecountCommand.h"

#include "base/TcError.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/recount/TcRecount.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliUsageError.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"

namespace {
const QString kLevel = QStringLiteral("--level");
const QString kId = QStringLiteral("--id");
const QString kQuarter = QStringLiteral("--quarter");

// The levels as the messages name them, 0 to 5.
const char* const kLevelNames[] = {"организация", "год", "квартал", "раздел ОКТМО", "раздел НВ", "объект"};
}

QString TCliRecountCommand::Usage() const
{
    return QStringLiteral("  recount [--dir DIR] --level L --id N | --quarter N\n"
                          "      Recomputes the rows of air, transport, water and waste below node N of level L\n"
                          "      (0 organisation, 1 year, 2 quarter, 3 OKTMO section, 4 NV section, 5 site) and the\n"
                          "      totals of the OKTMO sections below it (for levels 4 and 5, of the section the node\n"
                          "      belongs to). --quarter N recounts quarter N, as --level 2 --id N.");
}

int TCliRecountCommand::Run(const QStringList& args, QTextStream&, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions() << kLevel << kId << kQuarter, {});
    parsed.RequireNoPositional();
    const bool quarter = parsed.Has(kQuarter);
    // Both forms together or neither form make the sides equal and are refused: "--quarter 3 --id
    // 5" gives true == true, and no option at all gives false == false. "--id" alone passes here
    // and is left to Integer(kLevel).
    if (quarter == (parsed.Has(kLevel) || parsed.Has(kId)))
        throw TCliUsageError(QStringLiteral("Укажите либо --level и --id, либо --quarter"));
    const int level = quarter ? TcNodeLevel::Quarter : parsed.Integer(kLevel);
    const int id = parsed.Integer(quarter ? kQuarter : kId);
    // Checked before the data is opened, so a bad level is a usage error; this also keeps
    // kLevelNames[level] in RequireNode in range.
    if (!TcNodeLevel::IsValid(level))
        throw TCliUsageError(QStringLiteral("Уровень должен быть от 0 до 5"));

    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireData();
    // Runs outside the transaction, so a missing node throws before the transaction starts.
    RequireNode(id, level);
    // The rows and the totals they give are stored together or not at all.
    TcDataTransaction::Run([&] {
        TcRecount::Recount(id, level);
        // Sections is queried inside the transaction, after Recount has run.
        for (int section : Sections(id, level))
            TcRecount::Okato(section);
    });
    return 0;
}

// For level 2 and id 7 this selects every object row whose HierarchyKey(2) column equals 7,
// ordered by key; for level 5 it reads the id_object of the node's own row, the one section the
// node lies in.
QList<int> TCliRecountCommand::Sections(int id, int level)
{
    // Sections lie below levels 0 to 3 and above levels 4 and 5.
    const QString sql = level <= TcNodeLevel::OktmoSection
                            ? QStringLiteral("select [id_object] from [object] where [")
                                  + TcNodeLevel::HierarchyKey(level) + QStringLiteral("] = ") + QString::number(id)
                                  + QStringLiteral(" order by [id_object]")
                            : QStringLiteral("select [id_object] from [") + TcNodeLevel::Table(level)
                                  + QStringLiteral("] where [") + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ")
                                  + QString::number(id);
    const auto query = TcDbHelper::Query(sql);
    QList<int> sections;
    // An empty result gives an empty list, and then Okato is never called.
    for (; !query->Eof(); query->Next())
        sections << query->FieldByName(QStringLiteral("id_object")).toInt();
    return sections;
}

void TCliRecountCommand::RequireNode(int id, int level)
{
    // Counts the rows of the level's own table whose own key equals the id; zero rows throws with
    // the level's number and name.
    if (TcDbHelper::Count(TcNodeLevel::Table(level), QStringLiteral("where [") + TcNodeLevel::OwnKey(level)
                                                         + QStringLiteral("] = ") + QString::number(id))
        == 0)
        throw TcError(QStringLiteral("Узел уровня %1 (%2) с ключом %3 не найден")
                          .arg(level)
                          .arg(QString::fromUtf8(kLevelNames[level]))
                          .arg(id));
}
