/*
 * Builds the pieces that the organisation dialogs share and words their refusals of ИНН and КПП.
 * Field gives a named line edit capped at its column's length, and DigitField adds a digits-only
 * input with the same cap. AddSmallBusinessRow puts the flag and its help button into the caller's
 * layout and hands back the flag for the dialog to read and set.
 */
#include "views/org/TcOrgFormParts.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TcNumericInput.h"
#include "views/org/TFrmEditOrg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

// Only words a refusal that has already been made. Length is checked first, then all zeros, and
// any other ИНН gets the check-digit wording. An empty text has size 0 and gets the length
// wording; "0000000000" passes the length test and gets the zeros wording.
QString TcOrgFormParts::InnError(const QString& inn)
{
    const QString refused = QStringLiteral("ИНН введен неверно: ");
    if (inn.size() != 10 && inn.size() != 12)
        return refused + QStringLiteral("нужно 10 цифр (организация) или 12 цифр (физическое лицо)");
    if (inn.count(QLatin1Char('0')) == inn.size())
        return refused + QStringLiteral("номер не может состоять из одних нулей");
    return refused + QStringLiteral("не сходятся контрольные цифры, проверьте номер");
}

QString TcOrgFormParts::KppError()
{
    return QStringLiteral("КПП введен неверно: нужно 9 цифр");
}

QLineEdit* TcOrgFormParts::Field(const char* name, int maxLength, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(maxLength);
    return field;
}

QLineEdit* TcOrgFormParts::DigitField(const char* name, int maxLength, QWidget* parent)
{
    QLineEdit* field = Field(name, maxLength, parent);
    // The digit input is installed on the same maxLength that Field already set.
    TcNumericInput::InstallDigits(field, maxLength);
    return field;
}

QCheckBox* TcOrgFormParts::AddSmallBusinessRow(QBoxLayout* layout, QWidget* parent)
{
    auto* flag = new QCheckBox(QStringLiteral("Автоматическая установка лимитов в размере масс образования отходов"),
                               parent);
    flag->setObjectName(QStringLiteral("chkSmallBusiness"));
    auto* info = new QPushButton(QStringLiteral("Подробнее о функции..."), parent);
    info->setObjectName(QStringLiteral("btnSmallBusinessInfo"));
    // Not an auto-default button, so Enter in the dialog does not open the explanation.
    info->setAutoDefault(false);
    // The parent is the connection's context, so the handler is dropped together with the dialog.
    QObject::connect(info, &QPushButton::clicked, parent,
                     [parent] { TErMessage::Info(TFrmEditOrg::SmallBusinessInfo(), parent); });
    auto* row = new QHBoxLayout;
    row->addWidget(flag);
    row->addWidget(info);
    row->addStretch(1);
    layout->addLayout(row);
    return flag;
}
