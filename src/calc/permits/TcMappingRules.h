#pragma once

#include "base/log/TErMessageBackend.h"

#include <QList>
#include <QString>

class QObject;

// The rules by which the permit manager binds a permit to the current site
// and unbinds it. Each operation does the database part itself and returns
// what the manager must show and do next; it shows nothing. At most two
// permits may be bound to a site; a permit must cover at least one day of
// the site's quarter; two bound permits that begin on the same date are
// allowed with a warning, since the older one is then cut to nothing.
class TcMappingRules
{
public:
    struct TMessage
    {
        TErMessageKind kind = TErMessageKind::Info;
        QString text;
    };

    struct TOutcome
    {
        // To be shown in this order, before anything else.
        QList<TMessage> messages;
        // A binding was added or removed and the day counts recounted: the
        // site's permit display must be reloaded.
        bool changed = false;
        // Unbinding the only permit: the manager opens the removal dialog,
        // which may clear the site's amounts, and then calls RemoveCleared.
        bool openRemoveDialog = false;
        // The manager reloads its list of permits after every operation.
        bool reloadList = true;

        void ShowMessages(QObject* owner = nullptr) const;
    };

    // Caption of the manager's button that applies the permits to the rows.
    static const QString& ApplyCaption();

    // Binds the permit to the site unless a rule refuses it.
    static TOutcome Connect(int certId, int promId);
    // Unbinds the permit; with a single binding only asks for the removal
    // dialog and changes nothing.
    static TOutcome Disconnect(int certId, int promId, const QString& applyCaption = ApplyCaption());
    // The removal dialog's part: clears the permitted and the actual amounts
    // of the site's rows as asked, unbinds and recounts, in one transaction.
    static void RemoveCleared(int certId, int promId, bool clearLimits, bool clearFacts);

private:
    static void ClearAmounts(int promId, bool clearLimits, bool clearFacts);
};
