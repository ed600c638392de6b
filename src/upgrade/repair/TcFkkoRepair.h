#pragma once

#include "upgrade/repair/TUndefinedFkko.h"
#include "upgrade/repair/TcFkkoCandidate.h"

#include <QVector>

// The data side of the waste code repair: the old waste codes that the
// conversion to the new catalogue left without a code, the candidates for
// each, and writing the codes the user chose.
class TcFkkoRepair
{
public:
    // What choosing a new code for an old one offers.
    enum class Choice {
        Catalogue,  // no candidate: the whole catalogue
        Unexpected, // one candidate, which the conversion takes itself
        Candidates, // several: one of them
    };

    static QVector<TUndefinedFkko> List();

    static int CandidateCount(const QString& oldCode);
    static Choice ChoiceFor(const QString& oldCode);
    // The candidates in the reference database's order; the first is the
    // one preselected.
    static QVector<TcFkkoCandidate> Candidates(const QString& oldCode);

    static bool Complete(const QVector<TUndefinedFkko>& items);
    static QString IncompleteMessage()
    {
        return QStringLiteral("Прежде чем продолжить, необходимо заполнить столбец ФККО-2014");
    }
    static QString UnexpectedMessage()
    {
        return QStringLiteral(
            "Произошла неизвестная ошибка при обновлении кодов ФККО. Пожалуйста, сообщите нам об этом.");
    }

    // Writes each item's code into the waste rows, limits and custom wastes
    // with its old code (and the new title into the catalogue rows), then the
    // codes of the custom wastes into the rows that use them, in one
    // transaction. The marker goes once no old code is left without a new
    // one. The data connection is reopened after. Returns false, writing
    // nothing, when an item has no code.
    static bool Save(const QVector<TUndefinedFkko>& items);

private:
    static QString OldName(const QString& oldCode);
    static int Count(const QString& table, const QString& oldCode);
    static void SaveItem(const TUndefinedFkko& item);
    static void CopyCustomCodes();
};
