#pragma once

#include "calc/hierarchy/TcFixedProm.h"
#include "calc/hierarchy/TcPromTree.h"

#include <QString>

class DataSet;

// What the object manager and its dialogs read: the two trees, an NV
// section's kind and territory, a fixed site, and the lists their grids show.
class TcPromReads
{
public:
    // The kind ([type_nv].[num]), organisation and territory of an NV section.
    struct TSection
    {
        int kind = 0;
        int orgId = 0;
        QString oktmo;
    };

    static QList<TcPromTree::TKind> Dynamic(int orgId, const QString& oktmo, int typeNv);
    static QList<TcPromTree::TKind> Static(int orgId, const QString& oktmo, int typeNv);

    // Raises TcError when there is no such NV section.
    static TSection Section(int nvId);
    // Raises TcError when there is no such fixed site.
    static TcFixedProm::TFields Fixed(int fixedId);
    // The region of a territory code in the classifier, empty when unknown.
    static QString Region(const QString& oktmo);

    // The section's kind of fixed sites of its organisation and territory:
    // id, name, address and cnt, the number of the section's sites made
    // from each; the used ones last, then by name.
    static void OpenFixedSites(DataSet& set, int nvId, const TSection& section);
    // The quarterly sites bound to the fixed site: name, address, quarter,
    // year and id.
    static void OpenBoundSites(DataSet& set, int fixedId);
};
