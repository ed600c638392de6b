/*
 * Holds the findings of one cascade run. There are four quarters, and each keeps its own messages
 * plus waste records in a hash, with Keys recording the order in which the kinds were first met.
 * Every recording call sets Problems. BuildTree turns quarters 1 to Quarter into the warnings
 * tree, and the static helpers make the text of its nodes.
 */
#include "calc/cascade/TWasteCascadeResult.h"

#include "base/TcError.h"

namespace {
constexpr int kWasteTextLength = 50;
}

// Assigning a fresh object resets every field, the quarters and the tree included, before the site
// is set.
void TWasteCascadeResult::Init(int siteId)
{
    *this = TWasteCascadeResult();
    SiteId = siteId;
}

TWasteCascadeResult::TQuarter& TWasteCascadeResult::QuarterAt(int quarter)
{
    // The non-const form reuses the const one, so the range check lives in one place; a number
    // outside 1 to 4 throws TcError.
    return const_cast<TQuarter&>(static_cast<const TWasteCascadeResult*>(this)->QuarterAt(quarter));
}

const TWasteCascadeResult::TQuarter& TWasteCascadeResult::QuarterAt(int quarter) const
{
    if (quarter < 1 || quarter > QuarterCount)
        throw TcError(QStringLiteral("Квартала с номером %1 нет").arg(quarter));
    return m_quarters[quarter - 1];
}

TWasteCascadeResult::TSubstance& TWasteCascadeResult::Substance(int quarter, const QString& key,
                                                                const TSubstance& fields)
{
    TQuarter& q = QuarterAt(quarter);
    // An existing record is returned untouched, so fields passed later for the same key are
    // ignored and Keys gains no duplicate.
    if (!q.Substances.contains(key)) {
        q.Keys << key;
        q.Substances.insert(key, fields);
    }
    return q.Substances[key];
}

void TWasteCascadeResult::AddQuarterWarning(int quarter, const QString& message)
{
    Problems = true;
    QuarterAt(quarter).Messages << message;
}

void TWasteCascadeResult::AddError(TSubstance& substance, const QString& message)
{
    Problems = true;
    substance.Errors << message;
}

void TWasteCascadeResult::SetErrorLine(const QString& line)
{
    Problems = true;
    ErrorLine = line;
    ReportText = line;
}

void TWasteCascadeResult::BuildTree()
{
    Tree.clear();
    // Only quarters up to the run's Quarter are walked, so records in later quarters never reach
    // the tree.
    for (int i = 1; i <= Quarter; ++i) {
        const TQuarter& q = QuarterAt(i);
        TNode node{QuarterNodeText(i, static_cast<int>(q.Messages.size())), q.Messages, {}};
        // Walking Keys rather than the hash keeps children in first-met order, since QHash order
        // is unspecified.
        for (const QString& key : q.Keys) {
            const TSubstance& substance = q.Substances[key];
            if (!substance.Errors.isEmpty())
                node.Children.push_back(TNode{WasteNodeText(substance), substance.Errors, {}});
        }
        // A quarter with no messages of its own and no waste kind with errors yields no node.
        if (!node.Children.empty() || !node.Messages.isEmpty())
            Tree.push_back(std::move(node));
    }
}

QString TWasteCascadeResult::QuarterNodeText(int quarter, int messages)
{
    return Counted(messages) + QString::number(quarter) + QStringLiteral(" квартал.");
}

QString TWasteCascadeResult::WasteNodeText(const TSubstance& substance)
{
    QString text = Counted(static_cast<int>(substance.Errors.size())) + substance.Fkko + QStringLiteral(" (")
                   + substance.Name;
    // The prefix counts toward the 50. Example: "[ 2 ] " plus code and name totalling 60
    // characters keeps the first 50, trims trailing blanks and appends " ...", then the closing
    // parenthesis.
    if (text.length() > kWasteTextLength)
        text = text.left(kWasteTextLength).trimmed() + QStringLiteral(" ...");
    return text + QLatin1Char(')');
}

QString TWasteCascadeResult::Report(const TNode& node)
{
    QString report;
    // Only the node's own messages are joined; its children's are not included.
    for (const QString& message : node.Messages)
        report += message + QStringLiteral("\n\r");
    return report;
}

QString TWasteCascadeResult::Counted(int messages)
{
    return messages > 0 ? QStringLiteral("[ ") + QString::number(messages) + QStringLiteral(" ] ") : QString();
}
