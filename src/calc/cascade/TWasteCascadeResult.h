#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What one run of the waste cascade found, kept for the results window: the
// run's period and names, the two header captions (or the error line when the
// site has no fixed object), for each quarter its own messages and, per waste
// key, the messages about that waste kind, the problems flag and the warnings
// tree built from them. Plain data: the cascade fills it, the window and the
// command line read it. Quarters are numbered 1 to 4.
class TWasteCascadeResult
{
public:
    // One waste kind of the current site as seen in one quarter.
    struct TSubstance
    {
        int Num = 0; // [id] of the current site's [garbage] row
        QString Name;
        QString Fkko;
        QStringList Errors;
    };

    struct TQuarter
    {
        QStringList Messages;
        // Waste keys in the order the kinds were first met.
        QStringList Keys;
        QHash<QString, TSubstance> Substances;
    };

    // A node of the warnings tree: a quarter with its waste kinds below it.
    struct TNode
    {
        QString Text;
        QStringList Messages;
        std::vector<TNode> Children;
    };

    static constexpr int QuarterCount = 4;

    int SiteId = 0;
    int QuarterId = 0;
    int OrgId = 0;
    int Year = 0;
    int Quarter = 0;
    bool SmallBusiness = false;
    int FixedId = -1;
    QString FixedName;
    QString SiteName;

    QString ObjectCaption;
    QString SiteCaption;
    // Set when the site is not tied to a fixed object; the run stops there.
    QString ErrorLine;
    // What the report box shows before a node is chosen.
    QString ReportText;
    bool Problems = false;
    std::vector<TNode> Tree;

    // Starts a run for the site: no problems, no texts, empty quarters.
    void Init(int siteId);

    TQuarter& QuarterAt(int quarter);
    const TQuarter& QuarterAt(int quarter) const;
    // The quarter's record of the waste key, added with the given fields when
    // it is not there yet.
    TSubstance& Substance(int quarter, const QString& key, const TSubstance& fields);

    // Records a problem: a message of the quarter, or of a waste kind.
    void AddQuarterWarning(int quarter, const QString& message);
    void AddError(TSubstance& substance, const QString& message);
    // The error line of a site without a fixed object, shown in the report box.
    void SetErrorLine(const QString& line);

    // One top node per quarter 1 .. Quarter that has messages or waste kinds
    // with messages, holding those kinds' nodes.
    void BuildTree();

    // "[ k ] " before the label when the node holds k > 0 messages; a waste
    // node's label is cut to 50 characters.
    static QString QuarterNodeText(int quarter, int messages);
    static QString WasteNodeText(const TSubstance& substance);
    // The report box text of a node: each message followed by LF and CR.
    static QString Report(const TNode& node);

private:
    static QString Counted(int messages);
    std::array<TQuarter, QuarterCount> m_quarters;
};
