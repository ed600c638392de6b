#pragma once

#include <QString>
#include <QStringList>

// OKTMO sections of a quarter and the classifier look-ups of their codes.
// A new section copies the quarter's keys and coefficient set, starts with
// every amount at 0 and with the budget classification code of the
// payment; its name is "Объект" for the quarter's first section and
// "Объект" followed by its number for the next ones.
class TcCreateOktmo
{
public:
    // The OKATO code of a section whose OKTMO code has none.
    static QString NoOkato() { return QStringLiteral("00000000000"); }
    static QString Kbk() { return QStringLiteral("04811201000010000120"); }
    // The eighteen amounts of a section, all 0 when it is created.
    static const QStringList& AmountColumns();

    // The OKTMO classifier has the code.
    static bool OktmoKnown(const QString& oktmo);
    // The first OKATO code the OKTMO classifier gives the code, in ascending
    // order; NoOkato when it is empty.
    static QString OkatoOf(const QString& oktmo);
    // The OKATO classifier has the code.
    static bool OkatoKnown(const QString& okato);
    // "name; settlement" of the OKATO classifier row; empty when there is none.
    static QString OkatoPlace(const QString& okato);

    // The quarter has a section with the OKTMO code.
    static bool Exists(int quarterId, const QString& oktmo);
    // The name the quarter's next section gets.
    static QString NextName(int quarterId);
    // Inserts the section with the codes, its territory name and place read
    // from the classifiers; returns its [id_object]. Raises TcError when the
    // quarter does not exist. The caller checks Exists first.
    static int Create(int quarterId, const QString& oktmo, const QString& okato);
};
