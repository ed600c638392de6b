#pragma once

#include <QString>

#include <functional>

// Refills a site's rows from the permits bound to it (the site views'
// "Заполнить по разрешениям" / "Заполнить по лимитам"): the site's rows are
// removed and one row is added per substance or waste kind of the permits
// that cover the site's quarter, in the order the permit rows were created,
// once each. The rows are added by the view's row model (its add operation,
// silent), which takes the permitted amounts from the bound permits. The
// view asks and shows; this class reads, decides and deletes.
class TcPermitRowFill
{
public:
    // One row to add: a classifier id for air and water; for waste a
    // catalogue code, or a user-defined code's id with isCustom set.
    struct TPermitSubstance
    {
        int substanceId = -1;
        QString fkko;
        int customId = -1;
        bool isCustom = false;
    };
    using TAdder = std::function<void(const TPermitSubstance&)>;

    // The site and the kind of its NV section (1 air, 3 water, 4 waste);
    // any other kind raises TcError.
    explicit TcPermitRowFill(int promId);

    int Kind() const { return m_kind; }
    // The warning that stops the fill: the site has no permits, or its
    // permits hold no substance. Empty when the fill may go on.
    QString Check() const;
    // The question to ask before the site's rows are removed; empty when
    // the site has no rows.
    QString ReplaceQuestion() const;
    // Removes every row of the site; the view reloads its rows afterwards.
    void RemoveRows() const;
    // Calls add for each permit substance the site has no row of yet; the
    // adder must store the row before it returns, which is what keeps a
    // substance of two permits from being added twice.
    void Fill(const TAdder& add) const;

private:
    // The tables and texts of one kind of site.
    struct TKind;
    static const TKind& KindOf(int kind);

    static int Count(const QString& sql);
    void FillSubstances(const TAdder& add) const;
    void FillWaste(const TAdder& add) const;
    // The classifier row of a code (of the name when the permit row has no
    // code): the one of the site's report year when the classifier has
    // rates of several years, else the first.
    int ClassifierId(const QString& classifier, const QString& code, const QString& permitName, QString* name) const;

    int m_promId;
    int m_kind;
    const TKind* m_tables;
};
