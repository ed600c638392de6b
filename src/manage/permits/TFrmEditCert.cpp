/*
 * Loads an existing permit into the shared form and writes it back on Save. When TcPermitOps::Edit
 * returns true, it warns with EqualCertWarning that bound sites also have a permit starting the
 * same day.
 */
#include "manage/permits/TFrmEditCert.h"

#include "base/log/TErMessage.h"
#include "ops/permits/TcPermitReads.h"

TFrmEditCert::TFrmEditCert(QWidget* owner, int certId)
    : TFrmCertFields(owner, QStringLiteral("TFrmEditCert"), QStringLiteral("Изменение разрешения (лимита)")),
      m_certId(certId)
{
    Load();
}

QString TFrmEditCert::EqualCertWarning()
{
    return QStringLiteral("К площадкам, к которым подключено это разрешение (лимит) подключены также другие "
                          "разрешения (лимиты) дата начала действия которых совпадает с датой начала действия "
                          "подключаемого разрешения (лимита). Расчеты будут выполняться некорректно.");
}

void TFrmEditCert::Load()
{
    const std::optional<TcPermitOps::TFields> fields = TcPermitReads::Fields(m_certId);
    // When no fields come back, the form stays empty and Validate will refuse it.
    if (!fields)
        return;
    SetFields(fields->date, fields->number, fields->begin, fields->end, fields->comment);
}

void TFrmEditCert::Save()
{
    // The warning comes after the write, and the dialog closes with accept either way.
    if (TcPermitOps::Edit(m_certId, TypedFields()))
        TErMessage::Warning(EqualCertWarning(), this);
    accept();
}
