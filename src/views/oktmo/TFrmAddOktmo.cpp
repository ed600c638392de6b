/*
 * Lets the user pick an OKTMO code and an OKATO code and creates the quarter's section from them.
 * The constructor builds the widgets, then proposes the organisation's own code. TakeOktmo sets
 * the OKTMO code and the OKATO code derived from it; TakeOkato replaces only the OKATO code.
 * Either one, on a known code, enables OK. btnOkClick then checks that an OKTMO code exists and is
 * new to the quarter, creates the section through TcOktmoOps::Add and keeps its id for Selected.
 */
#include "views/oktmo/TFrmAddOktmo.h"

#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcCreateOktmo.h"
#include "catalog/TFrmSelectOKATO.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "model/TcOktmoText.h"
#include "ops/oktmo/TcOktmoOps.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFrmAddOktmo::TFrmAddOktmo(QWidget* owner, int quarterId) : QDialog(owner), m_quarterId(quarterId)
{
    setObjectName(QStringLiteral("TFrmAddOktmo"));
    setWindowTitle(QStringLiteral("Добавление ОКТМО"));
    CreateWidgets();
    // Runs after CreateWidgets, because TakeOktmo writes into the fields and enables btnOk.
    ProposeOrgOktmo();
}

// Most sections lie where the organisation is: its code is proposed unless
// the quarter has that section already.
void TFrmAddOktmo::ProposeOrgOktmo()
{
    // An empty, unknown or already used code proposes nothing and leaves OK disabled.
    const QString code = TQuarterModel::Get(m_quarterId)->GetOrgInstance()->Oktmo.trimmed();
    if (!code.isEmpty() && TcCreateOktmo::OktmoKnown(code) && !TcCreateOktmo::Exists(m_quarterId, code))
        TakeOktmo(code);
}

// Read-only fields whose double-clicks reach eventFilter. The filter acts only on the OKTMO code
// and the territory fields.
QLineEdit* TFrmAddOktmo::Field(const char* name, const QString& accessibleName)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setAccessibleName(accessibleName);
    field->installEventFilter(this);
    return field;
}

void TFrmAddOktmo::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    edtOktmo = Field("edtOktmo", QStringLiteral("Код ОКТМО"));
    btnSelectOktmo = new QToolButton(this);
    btnSelectOktmo->setObjectName(QStringLiteral("btnSelectOktmo"));
    btnSelectOktmo->setText(QStringLiteral("..."));
    btnSelectOktmo->setToolTip(QStringLiteral("Выбрать ОКТМО"));
    btnSelectOktmo->setAccessibleName(QStringLiteral("Выбрать ОКТМО"));
    connect(btnSelectOktmo, &QToolButton::clicked, this, &TFrmAddOktmo::SelectOktmo);
    auto* oktmoRow = new QHBoxLayout;
    oktmoRow->addWidget(edtOktmo, 1);
    oktmoRow->addWidget(btnSelectOktmo);
    auto* oktmoLabel = new QLabel(QStringLiteral("Код &ОКТМО:"), this);
    // The fields are read-only, so the shortcut focuses the picker button instead.
    oktmoLabel->setBuddy(btnSelectOktmo);
    form->addRow(oktmoLabel, oktmoRow);

    edtOktmoRegion = Field("edtOktmoRegion", QStringLiteral("Территория"));
    edtOktmoRegion->setToolTip(QStringLiteral("Двойной щелчок - выбор ОКАТО"));
    form->addRow(edtOktmoRegion);

    edtOkato = Field("edtOkato", QStringLiteral("Код ОКАТО"));
    // The same as a double-click on the territory, for the keyboard.
    btnSelectOkato = new QToolButton(this);
    btnSelectOkato->setObjectName(QStringLiteral("btnSelectOkato"));
    btnSelectOkato->setText(QStringLiteral("..."));
    btnSelectOkato->setToolTip(QStringLiteral("Выбрать ОКАТО"));
    btnSelectOkato->setAccessibleName(QStringLiteral("Выбрать ОКАТО"));
    connect(btnSelectOkato, &QToolButton::clicked, this, &TFrmAddOktmo::SelectOkato);
    auto* okatoRow = new QHBoxLayout;
    okatoRow->addWidget(edtOkato, 1);
    okatoRow->addWidget(btnSelectOkato);
    auto* okatoLabel = new QLabel(QStringLiteral("Код ОК&АТО:"), this);
    okatoLabel->setBuddy(btnSelectOkato);
    form->addRow(okatoLabel, okatoRow);
    edtOkatoPlace = Field("edtOkatoPlace", QStringLiteral("Место по ОКАТО"));
    form->addRow(edtOkatoPlace);
    // Wide enough for about 60 'x' characters of the territory name.
    const int width = edtOktmoRegion->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60;
    edtOktmoRegion->setMinimumWidth(width);

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    // Stays disabled until a known code is taken.
    btnOk->setEnabled(false);
    btnCancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    // The choice is checked first: the button must not close the dialog by itself.
    connect(btnOk, &QPushButton::clicked, this, &TFrmAddOktmo::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmAddOktmo::reject);
    layout->addWidget(buttons);
    btnSelectOktmo->setFocus();
}

bool TFrmAddOktmo::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the code opens the OKTMO picker; one on the territory opens the OKATO
    // picker. Other events pass on.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtOktmo) {
            SelectOktmo();
            return true;
        }
        if (watched == edtOktmoRegion) {
            SelectOkato();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmAddOktmo::SelectOktmo()
{
    TFrmSelectOKTMO picker(this);
    if (picker.exec() == QDialog::Accepted)
        TakeOktmo(picker.SelectedOktmo());
}

void TFrmAddOktmo::SelectOkato()
{
    TFrmSelectOKATO picker(this);
    if (picker.exec() == QDialog::Accepted)
        TakeOkato(picker.SelectedOkato());
}

// An unknown code clears the OKATO code but keeps any OKTMO code taken earlier, together with its
// fields.
void TFrmAddOktmo::TakeOktmo(const QString& code)
{
    if (!TcCreateOktmo::OktmoKnown(code)) {
        ShowOkato(QString(), QString());
        return;
    }
    // The OKATO code follows from the OKTMO code, and the place name from the OKATO code.
    const QString okato = TcCreateOktmo::OkatoOf(code);
    ShowOkato(okato, TcCreateOktmo::OkatoPlace(okato));
    m_oktmo = code;
    edtOktmo->setText(code);
    edtOktmoRegion->setText(TcOktmoText::Region(code));
    btnOk->setEnabled(true);
}

// A known OKATO code enables OK even before any OKTMO code is chosen, so btnOkClick checks
// m_oktmo.
void TFrmAddOktmo::TakeOkato(const QString& code)
{
    if (!TcCreateOktmo::OkatoKnown(code)) {
        ShowOkato(QString(), QString());
        return;
    }
    ShowOkato(code, TcCreateOktmo::OkatoPlace(code));
    btnOk->setEnabled(true);
}

void TFrmAddOktmo::ShowOkato(const QString& code, const QString& place)
{
    m_okato = code;
    edtOkato->setText(code);
    edtOkatoPlace->setText(place);
    // Cursor at 0 keeps the start of a long place name visible.
    edtOkatoPlace->setCursorPosition(0);
}

void TFrmAddOktmo::btnOkClick()
{
    if (m_oktmo.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо выбрать ОКТМО."), this);
        return;
    }
    // Catches a hand-picked code the quarter already has. ProposeOrgOktmo checked only the
    // organisation's code.
    if (TcCreateOktmo::Exists(m_quarterId, m_oktmo)) {
        TErMessage::Warning(QStringLiteral("ОКТМО с данным номером уже существует"), this);
        return;
    }
    // The OKATO code may be empty when the last OKATO choice was unknown.
    m_selected = TcOktmoOps::Add(m_quarterId, m_oktmo, m_okato);
    accept();
}
