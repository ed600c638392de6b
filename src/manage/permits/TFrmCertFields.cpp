/*
 * Builds the shared form of permit date, number, validity period and comment, and checks it before
 * the subclass's Save writes anything. The select button's callback runs Validate, and Refuse
 * reports each failure and moves the focus. The getters read the widgets on every call, so
 * Validate and TypedFields always see what is typed now. SetFields fills the widgets from given
 * values.
 */
#include "manage/permits/TFrmCertFields.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TcDateEdit.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
TcDateEdit* DateField(QWidget* parent, const char* name)
{
    auto* field = new TcDateEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// An empty field yields a null QDate, so Validate treats an untyped date like a malformed one.
QDate Typed(const TcDateEdit* field)
{
    return field->IsEmpty() ? QDate() : field->Date();
}
}

TFrmCertFields::TFrmCertFields(QWidget* owner, const QString& className, const QString& caption) : QDialog(owner)
{
    setObjectName(className);
    setWindowTitle(caption);
    // CreateControls runs in the base constructor, so subclasses can call SetFields from their own
    // constructors.
    CreateControls();
}

void TFrmCertFields::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_edtDate = DateField(this, "edtDate");
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_edtDate);
    dateRow->addStretch(1);
    auto* lblDate = new QLabel(QStringLiteral("&Дата:"), this);
    lblDate->setBuddy(m_edtDate);
    form->addRow(lblDate, dateRow);

    m_edtNumber = new QLineEdit(this);
    m_edtNumber->setObjectName(QStringLiteral("edtNumber"));
    // The editor itself stops typing past NumberLength characters, so the value needs no length
    // check in Validate.
    m_edtNumber->setMaxLength(NumberLength);
    auto* lblNumber = new QLabel(QStringLiteral("&Номер:"), this);
    lblNumber->setBuddy(m_edtNumber);
    form->addRow(lblNumber, m_edtNumber);

    m_edtBegin = DateField(this, "edtBegin");
    m_edtEnd = DateField(this, "edtEnd");
    auto* period = new QHBoxLayout;
    auto* lblBegin = new QLabel(QStringLiteral("&с"), this);
    lblBegin->setBuddy(m_edtBegin);
    auto* lblEnd = new QLabel(QStringLiteral("п&о"), this);
    lblEnd->setBuddy(m_edtEnd);
    period->addWidget(lblBegin);
    period->addWidget(m_edtBegin);
    period->addSpacing(8);
    period->addWidget(lblEnd);
    period->addWidget(m_edtEnd);
    period->addStretch(1);
    form->addRow(QStringLiteral("Срок действия:"), period);

    m_edtComment = new QLineEdit(this);
    m_edtComment->setObjectName(QStringLiteral("edtComment"));
    m_edtComment->setMaxLength(CommentLength);
    auto* lblComment = new QLabel(QStringLiteral("&Комментарий:"), this);
    lblComment->setBuddy(m_edtComment);
    form->addRow(lblComment, m_edtComment);
    layout->addLayout(form);
    layout->addStretch(1);

    // This callback is the only path to Save, and it reaches Save only after every check passes.
    m_buttons = new TcDialogButtons(this, QStringLiteral("Выбрать"), QStringLiteral("btnSelect"), [this] {
        if (Validate())
            Save();
    });
    layout->addWidget(m_buttons);
    setMinimumWidth(460);
}

bool TFrmCertFields::Refuse(const QString& text, QWidget* field)
{
    TErMessage::Error(text, this);
    field->setFocus();
    // Returns false so that Validate can return Refuse's result directly.
    return false;
}

bool TFrmCertFields::Validate()
{
    if (!PermitDate().isValid())
        return Refuse(QStringLiteral("Дата разрешения (лимита) введена некорректно"), m_edtDate);
    if (!Begin().isValid())
        return Refuse(QStringLiteral("Дата начала срока действия введена некорректно"), m_edtBegin);
    if (!End().isValid())
        return Refuse(QStringLiteral("Дата окончания срока действия введена некорректно"), m_edtEnd);
    // Equal dates are refused too. A period from 1 January to 1 January fails, and 1 January to 2
    // January passes.
    if (Begin() >= End())
        return Refuse(
            QStringLiteral("Дата окончания срока действия разрешения (лимита) должна быть позже даты начала срока"),
            m_edtEnd);
    // A number made only of spaces counts as empty, but Number and TypedFields still pass the text
    // on untrimmed.
    if (Number().trimmed().isEmpty())
        return Refuse(QStringLiteral("Укажите номер разрешения (лимита)"), m_edtNumber);
    return true;
}

QDate TFrmCertFields::PermitDate() const
{
    return Typed(m_edtDate);
}

QDate TFrmCertFields::Begin() const
{
    return Typed(m_edtBegin);
}

QDate TFrmCertFields::End() const
{
    return Typed(m_edtEnd);
}

QString TFrmCertFields::Number() const
{
    return m_edtNumber->text();
}

TcPermitOps::TFields TFrmCertFields::TypedFields() const
{
    // The braces fill TFields in its declaration order, so this order must follow that struct's
    // member order.
    return {PermitDate(), Number(), Begin(), End(), Comment()};
}

QString TFrmCertFields::Comment() const
{
    return m_edtComment->text();
}

void TFrmCertFields::SetFields(const QDate& date, const QString& number, const QDate& begin, const QDate& end,
                               const QString& comment)
{
    m_edtDate->SetDate(date);
    m_edtNumber->setText(number);
    m_edtBegin->SetDate(begin);
    m_edtEnd->SetDate(end);
    m_edtComment->setText(comment);
}
