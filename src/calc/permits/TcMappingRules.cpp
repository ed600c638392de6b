/*
 * Applies the binding rules between permits and sites. Connect checks, in order, the binding
 * count, an existing binding, overlap with the quarter, and a shared start date; only then does it
 * write. Each write runs in one TcDataTransaction together with RecountPromMappings, so the stored
 * day counts follow the bindings. Messages are gathered in a TOutcome for the caller. Disconnect
 * hands the single-binding case to the caller's dialog, which later finishes through
 * RemoveCleared.
 */
#include "calc/permits/TcMappingRules.h"

#include "base/log/TErMessage.h"
#include "calc/permits/TSertificateModel.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"

namespace {
// Connect refuses once a site has this many bindings. Disconnect treats any lower count as the
// only-binding case.
constexpr int kMaxMappings = 2;

// The statements that clear the permitted and the actual amounts of a
// site's rows, by the kind of its NV section.
struct TClearStatements
{
    int kind;
    const char* limits;
    const char* facts;
};

// One entry per NV section kind (1, 3, 4). Each statement ends at "[id_prom] = ", and ClearAmounts
// appends the site id to it.
constexpr TClearStatements kClear[] = {
    {1, "update [atmosphere] set [ust_pdv] = 0, [ust_vsv] = 0 where [id_prom] = ",
     "update [atmosphere] set [fact_emmision] = 0 where [id_prom] = "},
    {3, "update [water] set [ust_pds] = 0, [ust_vss] = 0 where [id_prom] = ",
     "update [water] set [fact_dump] = 0 where [id_prom] = "},
    {4,
     "update [garbage] set [lim] = 0 where [id_prom] = ", "update [garbage] set [traff_formed] = 0 where [id_prom] = "},
};
}

void TcMappingRules::TOutcome::ShowMessages(QObject* owner) const
{
    // Messages are shown in list order. Warning goes through TErMessage::Warning, and every other
    // kind goes through Info.
    for (const TMessage& message : messages) {
        if (message.kind == TErMessageKind::Warning)
            TErMessage::Warning(message.text, owner);
        else
            TErMessage::Info(message.text, owner);
    }
}

const QString& TcMappingRules::ApplyCaption()
{
    // The function-local static is built once. It is also Disconnect's default, so the message
    // names the same caption as the button.
    static const QString caption = QStringLiteral("Применить и пересчитать");
    return caption;
}

TcMappingRules::TOutcome TcMappingRules::Connect(int certId, int promId)
{
    TOutcome outcome;
    // The count test runs before the already-bound test. On a site that already has two bindings,
    // even reconnecting one of its permits gets this Info message and nothing is written.
    if (TSertificateModel::MappingCount(promId) >= kMaxMappings) {
        outcome.messages.append(
            {TErMessageKind::Info, QStringLiteral("Допустим выбор не более двух разрешений (лимитов)")});
        return outcome;
    }
    // Already bound: the outcome has no message and changed stays false.
    if (TSertificateModel::IsMapped(certId, promId))
        return outcome;
    if (!TSertificateModel::Intersects(certId, promId)) {
        outcome.messages.append(
            {TErMessageKind::Warning,
             QStringLiteral("Срок действия разрешения (лимита) не захватывает квартал, к которому Вы применяете "
                            "разрешение (лимит). Выбор невозможен.")});
        return outcome;
    }
    // This only warns; the binding is still created below.
    if (TSertificateModel::HasEqualCert(certId, promId)) {
        outcome.messages.append(
            {TErMessageKind::Warning,
             QStringLiteral("К данной площадке уже подключено разрешение (лимит), дата начала действия которого "
                            "совпадает с датой начала действия подключаемого разрешения (лимита). Расчеты будут "
                            "выполняться некорректно.")});
    }
    // The lambda captures the ids by value. Creating the binding and recounting share one
    // transaction.
    TcDataTransaction::Run([=] {
        TSertificateModel::CreateMapping(certId, promId);
        TSertificateModel::RecountPromMappings(promId);
    });
    outcome.changed = true;
    return outcome;
}

TcMappingRules::TOutcome TcMappingRules::Disconnect(int certId, int promId, const QString& applyCaption)
{
    TOutcome outcome;
    // With zero or one binding nothing is removed here. The caller opens the removal dialog and
    // then calls RemoveCleared.
    if (TSertificateModel::MappingCount(promId) < kMaxMappings) {
        outcome.openRemoveDialog = true;
        return outcome;
    }
    // The line break is LF CR, as the permit manager has always written it.
    outcome.messages.append(
        {TErMessageKind::Warning, QStringLiteral("Вы отключили одно из двух разрешений (лимитов). \n\r"
                                                 "Для пересчета значений нажмите кнопку \"")
                                      + applyCaption + QLatin1Char('"')});
    TcDataTransaction::Run([=] {
        TSertificateModel::RemoveMapping(certId, promId);
        TSertificateModel::RecountPromMappings(promId);
    });
    outcome.changed = true;
    return outcome;
}

void TcMappingRules::RemoveCleared(int certId, int promId, bool clearLimits, bool clearFacts)
{
    TcDataTransaction::Run([=] {
        // Clearing runs before the binding is removed, all inside the same transaction as the
        // recount.
        ClearAmounts(promId, clearLimits, clearFacts);
        TSertificateModel::RemoveMapping(certId, promId);
        TSertificateModel::RecountPromMappings(promId);
    });
}

void TcMappingRules::ClearAmounts(int promId, bool clearLimits, bool clearFacts)
{
    // The kind is read from the site itself. If it matches no kClear entry, the loop runs nothing,
    // so the binding is removed with no amounts cleared.
    const int kind = TSertificateModel::PromKind(promId);
    for (const TClearStatements& clear : kClear) {
        if (clear.kind != kind)
            continue;
        if (clearLimits)
            TcDbHelper::Exec(QString::fromUtf8(clear.limits) + QString::number(promId));
        if (clearFacts)
            TcDbHelper::Exec(QString::fromUtf8(clear.facts) + QString::number(promId));
    }
}
