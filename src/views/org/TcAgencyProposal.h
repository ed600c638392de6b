#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class TcOktmoField;

// Proposes the organisation's territorial body of Rosprirodnadzor from its
// region, which the first digits of its OKTMO code tell. Only the bodies
// whose own name names their regions are known; for the others, and for a
// body the reference database lacks, nothing is proposed and the user
// chooses (a wrong body would go into the reports).
//
// Made a child of an agency list, it keeps the list on the body of the
// field's region while the user has not chosen one: at once, and after each
// choice of a code; a region without a known body brings back what the list
// showed at first ("не определен", or none). A list showing a body other than
// "не определен" counts as chosen, and so does any choice the user makes in
// the list.
class TcAgencyProposal : public QObject
{
    Q_OBJECT

public:
    // [rpn].[id] of "Территориальный орган не определен".
    static constexpr int Undefined = 36;

    TcAgencyProposal(QComboBox* agencies, TcOktmoField* oktmo);

    // The [rpn].[id] of the body for the code; 0 when none is known.
    static int ForOktmo(const QString& oktmo);
    // The OKTMO code prefixes of the regions whose body is known.
    static QStringList KnownRegions();

private:
    void Propose(const QString& oktmo);

    QComboBox* m_agencies;
    int m_initialIndex;
    bool m_chosen;
};
