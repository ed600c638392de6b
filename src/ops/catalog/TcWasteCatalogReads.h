#pragma once

#include <QString>

class DataSet;

// The lists of the waste catalogue window: the federal catalogue of the
// reference database, narrowed by its filter boxes and a hazard class, and
// the organisation's own wastes of the data database.
class TcWasteCatalogReads
{
public:
    // The catalogue for the texts of the boxes "Код", "Наименование" and
    // "Класс опасности" (a digit 1 to 5) under the class filter (-1 for
    // none). Every row carries its hazard class as [class_danger], empty for
    // a heading.
    static void OpenCatalogue(DataSet& list, const QString& code, const QString& title, int classFilter,
                              const QString& typedClass = QString());
    static QString CatalogueStatement(const QString& code, const QString& title, int classFilter,
                                      const QString& typedClass = QString());

    // Every custom waste ([custom_fkko]).
    static void OpenCustom(DataSet& list);
};
