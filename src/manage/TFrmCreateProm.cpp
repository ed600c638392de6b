/*
 * Dialog that creates a fixed site. It holds a kind combo, name and address edits, a read-only
 * OKTMO chosen through TFrmSelectOKTMO with its region shown beside it, and a waste panel visible
 * only for the waste kind. The constructor builds the controls, selects the requested kind,
 * enables the kind and OKTMO controls as allowed, applies the kind, and connects the combo's
 * change signal only at the end. Create checks the name and OKTMO, gathers every field including
 * the waste panel's values, and calls TcPromOps::CreateFixed, treating an id of 0 as a duplicate
 * name.
 */
#include "manage/TFrmCreateProm.h"

#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcNvKind.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "manage/TFraFixedWastePanel.h"
#include "manage/TcPromWords.h"
#include "ops/prom/TcPromOps.h"
#include "ops/prom/TcPromReads.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kTextLength = 255;
constexpr int kOktmoLength = 12;
}

TFrmCreateProm::TFrmCreateProm(QWidget* owner, bool canChangeOktmo, bool canChangeNv, const QString& oktmo, int typeNv,
                               int orgId)
    : QDialog(owner), m_canChangeOktmo(canChangeOktmo), m_orgId(orgId)
{
    setObjectName(QStringLiteral("TFrmCreateProm"));
    setWindowTitle(QStringLiteral("Создание объекта"));
    CreateControls();
    const int kind = m_cmbNv->findData(typeNv);
    // findData returns -1 for a typeNv not in the list, and the first kind is then selected.
    m_cmbNv->setCurrentIndex(kind < 0 ? 0 : kind);
    m_cmbNv->setEnabled(canChangeNv);
    m_btnOktmo->setEnabled(canChangeOktmo);
    SetOktmo(oktmo);
    // KindChanged is called directly because the combo's signal is connected only afterwards.
    KindChanged();
    // Only the width is set here; KindChanged has already fixed the height.
    resize(620, height());
    connect(m_cmbNv, &QComboBox::currentIndexChanged, this, &TFrmCreateProm::KindChanged);
}

void TFrmCreateProm::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_cmbNv = new QComboBox(this);
    m_cmbNv->setObjectName(QStringLiteral("cmbNv"));
    // The item data is the kind number that Kind() reads back.
    for (const int kind : TcPromWords::Kinds)
        m_cmbNv->addItem(TcNvKind::Title(kind), kind);
    form->addRow(QStringLiteral("Среда:"), m_cmbNv);

    m_edtName = new QLineEdit(this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setMaxLength(kTextLength);
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setBuddy(m_edtName);
    form->addRow(m_lblName);
    form->addRow(m_edtName);

    m_edtAddress = new QLineEdit(this);
    m_edtAddress->setObjectName(QStringLiteral("edtAddress"));
    m_edtAddress->setMaxLength(kTextLength);
    m_lblAddress = new QLabel(this);
    m_lblAddress->setObjectName(QStringLiteral("lblAddress"));
    m_lblAddress->setBuddy(m_edtAddress);
    form->addRow(m_lblAddress);
    form->addRow(m_edtAddress);

    auto* territory = new QHBoxLayout;
    m_edtOktmo = new QLineEdit(this);
    m_edtOktmo->setObjectName(QStringLiteral("edtOktmo"));
    m_edtOktmo->setReadOnly(true);
    m_edtOktmo->setMaxLength(kOktmoLength);
    m_edtOktmo->setMaximumWidth(120);
    // The edit is read-only; the event filter turns a double click on it into the OKTMO selection
    // dialog.
    m_edtOktmo->installEventFilter(this);
    m_btnOktmo = new QToolButton(this);
    m_btnOktmo->setObjectName(QStringLiteral("btnOktmo"));
    m_btnOktmo->setText(QStringLiteral("..."));
    m_btnOktmo->setToolTip(QStringLiteral("Выбрать ОКТМО"));
    m_btnOktmo->setAccessibleName(QStringLiteral("Выбрать ОКТМО"));
    m_btnOktmo->setFocusPolicy(Qt::StrongFocus);
    m_lblRegion = new QLabel(this);
    m_lblRegion->setObjectName(QStringLiteral("lblRegion"));
    m_lblRegion->setWordWrap(true);
    territory->addWidget(m_edtOktmo);
    territory->addWidget(m_btnOktmo);
    territory->addWidget(m_lblRegion, 1);
    auto* lblOktmo = new QLabel(QStringLiteral("ОКТМО:"), this);
    lblOktmo->setBuddy(m_edtOktmo);
    form->addRow(lblOktmo, territory);
    layout->addLayout(form);

    m_pnlWaste = new TFraFixedWastePanel(this);
    layout->addWidget(m_pnlWaste);
    layout->addStretch(1);

    auto* buttons = new TcDialogButtons(this, QStringLiteral("Создать"), QStringLiteral("btnCreate"),
                                        [this] { Create(); });
    m_btnCreate = buttons->Confirm();
    layout->addWidget(buttons);

    connect(m_btnOktmo, &QToolButton::clicked, this, &TFrmCreateProm::SelectOktmo);
}

int TFrmCreateProm::Kind() const
{
    return m_cmbNv->currentData().toInt();
}

void TFrmCreateProm::KindChanged()
{
    const int kind = Kind();
    m_lblName->setText(TcPromWords::NameLabel(kind));
    m_lblAddress->setText(TcPromWords::AddressLabel(kind));
    const bool waste = kind == TcNvKind::Waste;
    m_pnlWaste->setVisible(waste);
    // Hiding the waste panel alone would not shrink the dialog, so the fixed height switches
    // between the two constants.
    setFixedHeight(waste ? WasteHeight : PlainHeight);
}

bool TFrmCreateProm::eventFilter(QObject* watched, QEvent* event)
{
    // When the OKTMO may not change, a double click is passed on to normal handling instead.
    if (watched == m_edtOktmo && event->type() == QEvent::MouseButtonDblClick && m_canChangeOktmo) {
        SelectOktmo();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCreateProm::SelectOktmo()
{
    TFrmSelectOKTMO dialog(this);
    // Cancelling, or accepting with nothing selected, keeps the current OKTMO.
    if (dialog.exec() != QDialog::Accepted || dialog.SelectedOktmo().isEmpty())
        return;
    SetOktmo(dialog.SelectedOktmo());
}

void TFrmCreateProm::SetOktmo(const QString& oktmo)
{
    m_edtOktmo->setText(oktmo);
    // An empty OKTMO clears the region label without looking anything up.
    if (oktmo.isEmpty()) {
        m_lblRegion->clear();
        return;
    }
    m_lblRegion->setText(TcPromReads::Region(oktmo));
}

void TFrmCreateProm::Create()
{
    const int kind = Kind();
    const QString name = m_edtName->text().trimmed();
    if (name.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Введите наименование ") + TcPromWords::Genitive(kind), this);
        // Clearing removes whitespace-only input, so the user starts again from an empty field.
        m_edtName->clear();
        m_edtName->setFocus();
        return;
    }
    const QString oktmo = m_edtOktmo->text();
    if (oktmo.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Выберите ОКТМО"), this);
        return;
    }
    TcFixedProm::TFields fields;
    fields.orgId = m_orgId;
    fields.kind = kind;
    fields.oktmo = oktmo;
    fields.name = name;
    fields.address = m_edtAddress->text().trimmed();
    // The panel is read even for other kinds; it then returns whatever it shows, which is its
    // defaults unless the user changed them while it was visible.
    fields.regNv = m_pnlWaste->RegNv();
    fields.specPolygon = m_pnlWaste->SpecPolygon();
    fields.promZona = m_pnlWaste->PromZona();
    fields.placeFactor = m_pnlWaste->PlaceFactor();
    m_createdId = TcPromOps::CreateFixed(fields);
    // An id of 0 means nothing was created; the dialog stays open with focus on the name.
    if (m_createdId == 0) {
        TErMessage::Warning(
            TcPromWords::Nominative(kind) + QStringLiteral(" с таким именем уже существует. Укажите другое имя"), this);
        m_edtName->setFocus();
        return;
    }
    // m_createdId keeps the new site's id after the dialog closes.
    accept();
}
