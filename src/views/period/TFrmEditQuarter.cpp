/*
 * Dialog that edits one quarter's report header: whether the report is primary or corrective with
 * its correction number, the page count, and the director and chief accountant with their signing
 * dates. The constructor loads the quarter model by id, reads the organisation type from it,
 * builds the widgets in CreateControls and then fills them in Load. Save validates the signing
 * dates, copies the fields into a TcQuarterOps::Header and passes it with the quarter id to
 * SaveHeader before accepting. When the organisation type equals kForeignType, the accountant rows
 * are hidden, skipped by validation and sent with withBooker false.
 */
#include "views/period/TFrmEditQuarter.h"

#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "ops/period/TcQuarterOps.h"
#include "platform/widgets/TcDateEdit.h"
#include "platform/widgets/TcNumericInput.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Organisation type that switches the dialog to its foreign layout; Foreign() compares against it.
constexpr int kForeignType = 3;

// The mnemonic in the text moves focus to buddy. The label has no parent until a layout adopts it.
QLabel* Label(const QString& text, const QString& objectName, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

// Callers pass kNumberLength or kFieldLength from the class, so the cap matches the column the
// value is saved to.
QLineEdit* TextField(const QString& objectName, int maxLength)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setMaxLength(maxLength);
    return field;
}

// The editor has no parent until CreateControls puts it into a layout that the dialog owns.
TcDateEdit* DateField(const QString& objectName)
{
    auto* field = new TcDateEdit;
    field->setObjectName(objectName);
    return field;
}
}

TFrmEditQuarter::TFrmEditQuarter(QWidget* owner, int quarterId)
    : QDialog(owner), m_quarterId(quarterId), m_quarter(TQuarterModel::Get(quarterId))
{
    setObjectName(QStringLiteral("TFrmEditQuarter"));
    setWindowTitle(QStringLiteral("Редактирование"));
    // Load reads Foreign() to relabel the director and hide the accountant, so the real type must
    // replace the member default before Load runs.
    m_orgType = m_quarter->GetOrgInstance()->OrgType;
    // Widgets come first. Load dereferences every field pointer and calls KindChanged, and all
    // those pointers are null until CreateControls sets them.
    CreateControls();
    Load();
}

TFrmEditQuarter::~TFrmEditQuarter() = default;

bool TFrmEditQuarter::Foreign() const
{
    return m_orgType == kForeignType;
}

void TFrmEditQuarter::CreateControls()
{
    // Kind of the report.
    m_rbPrimary = new QRadioButton(QStringLiteral("&Первичный"));
    m_rbPrimary->setObjectName(QStringLiteral("rbPrimary"));
    m_rbCorrective = new QRadioButton(QStringLiteral("&Корректирующий"));
    m_rbCorrective->setObjectName(QStringLiteral("rbCorrective"));
    // The dialog owns the group, and the group keeps the two kind buttons mutually exclusive while
    // they share a row with the number label and field.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_rbPrimary);
    kinds->addButton(m_rbCorrective);
    m_txtNumCorr = TextField(QStringLiteral("txtNumCorr"), kNumberLength);
    // Digits only, so NumberOf's toInt conversion never sees signs or separators.
    TcNumericInput::InstallDigits(m_txtNumCorr);
    // Sized for seven zero digits plus 12 pixels, although the field accepts nine characters. A
    // longer number scrolls inside the field.
    m_txtNumCorr->setMaximumWidth(m_txtNumCorr->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    auto* kindBox = new QGroupBox(QStringLiteral("Вид документа"));
    kindBox->setObjectName(QStringLiteral("grpKind"));
    auto* kindRow = new QHBoxLayout(kindBox);
    kindRow->addWidget(m_rbPrimary);
    kindRow->addWidget(m_rbCorrective);
    kindRow->addWidget(Label(QStringLiteral("&Номер:"), QStringLiteral("lblNumCorr"), m_txtNumCorr));
    kindRow->addWidget(m_txtNumCorr);
    kindRow->addStretch(1);
    // Only the primary button is connected. In an exclusive pair, checking either button toggles
    // this one, so the single slot covers both directions.
    connect(m_rbPrimary, &QRadioButton::toggled, this, &TFrmEditQuarter::KindChanged);

    // Volume.
    m_txtPages = TextField(QStringLiteral("txtPages"), kNumberLength);
    TcNumericInput::InstallDigits(m_txtPages);
    auto* volumeBox = new QGroupBox(QStringLiteral("Объем расчета"));
    volumeBox->setObjectName(QStringLiteral("grpVolume"));
    auto* volumeLines = new QVBoxLayout(volumeBox);
    auto* volumeRow = new QHBoxLayout;
    // Same width rule as the correction number: seven zero digits plus 12 pixels.
    m_txtPages->setMaximumWidth(m_txtPages->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    volumeRow->addWidget(Label(QStringLiteral("Данный &расчет составлен на"), QStringLiteral("lblPages"), m_txtPages));
    volumeRow->addWidget(m_txtPages);
    volumeRow->addWidget(new QLabel(QStringLiteral("страницах, с приложением подтверждающих")));
    volumeRow->addStretch(1);
    volumeLines->addLayout(volumeRow);
    volumeLines->addWidget(new QLabel(QStringLiteral("документов или их копий на авто листах")));

    // Signatories.
    m_txtDirector = TextField(QStringLiteral("txtDirector"), kFieldLength);
    m_txtDateDir = DateField(QStringLiteral("txtDateDir"));
    // Created with empty text. Load sets either the foreign wording or the organisation-director
    // wording once the type is known.
    m_lblDirector = Label(QString(), QStringLiteral("lblDirector"), m_txtDirector);
    m_txtGlBuh = TextField(QStringLiteral("txtGlBuh"), kFieldLength);
    m_txtDateGlBuh = DateField(QStringLiteral("txtDateGlBuh"));
    // The accountant's label, field, date label and date field are kept as members so that Load
    // can hide all four together.
    m_lblGlBuh = Label(QStringLiteral("&Главный бухгалтер:"), QStringLiteral("lblGlBuh"), m_txtGlBuh);
    m_lblDateGlBuh = Label(QStringLiteral("Д&ата подписания отчета:"), QStringLiteral("lblDateGlBuh"), m_txtDateGlBuh);
    auto* people = new QGridLayout;
    people->addWidget(m_lblDirector, 0, 0);
    people->addWidget(m_txtDirector, 0, 1);
    people->addWidget(Label(QStringLiteral("&Дата подписания отчета:"), QStringLiteral("lblDateDir"), m_txtDateDir), 1,
                      0);
    people->addWidget(m_txtDateDir, 1, 1, Qt::AlignLeft);
    people->addWidget(m_lblGlBuh, 2, 0);
    people->addWidget(m_txtGlBuh, 2, 1);
    people->addWidget(m_lblDateGlBuh, 3, 0);
    people->addWidget(m_txtDateGlBuh, 3, 1, Qt::AlignLeft);
    people->setColumnStretch(1, 1);
    // At least eighteen 'W' glyphs wide so long names stay readable. Column 1 stretches to take
    // any extra space.
    m_txtDirector->setMinimumWidth(m_txtDirector->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);

    m_btnFill = new QPushButton(QStringLiteral("&Заполнить по данным организации"));
    m_btnFill->setObjectName(QStringLiteral("btnFillFromOrg"));
    // Not auto-default, so pressing Enter in a field triggers Save, the default button, rather
    // than filling the names from the organisation.
    m_btnFill->setAutoDefault(false);
    m_btnSave = new QPushButton(QStringLiteral("&Сохранить"));
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnSave->setDefault(true);
    connect(m_btnFill, &QPushButton::clicked, this, &TFrmEditQuarter::FillFromOrg);
    connect(m_btnSave, &QPushButton::clicked, this, &TFrmEditQuarter::Save);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnFill);
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kindBox);
    layout->addWidget(volumeBox);
    layout->addLayout(people);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TFrmEditQuarter::Load()
{
    const bool corrective = m_quarter->IsCorrection;
    // Both buttons start unchecked. For a primary quarter, checking the primary button fires
    // toggled here. For a corrective quarter, the primary button stays unchecked and emits
    // nothing.
    m_rbCorrective->setChecked(corrective);
    m_rbPrimary->setChecked(!corrective);
    // Example: IsCorrection true with CorrectionIndex 2 shows "2"; a primary quarter shows an
    // empty field.
    m_txtNumCorr->setText(corrective ? QString::number(m_quarter->CorrectionIndex) : QString());
    // Called directly because toggled fires only on a real change of the primary button, so the
    // field's enabled state is applied in every case.
    KindChanged();
    m_txtPages->setText(QString::number(m_quarter->PagesCount));
    m_txtDirector->setText(m_quarter->DirectorName);
    m_txtDateDir->SetDate(m_quarter->DirectorSignDate);

    const bool foreign = Foreign();
    // The foreign wording asks for the full name of a foreign natural person instead of the head
    // of the organisation.
    m_lblDirector->setText(foreign ? QStringLiteral("&ФИО иностранного физического лица:")
                                   : QStringLiteral("&Руководитель организации:"));
    // All four accountant widgets share one visibility, so their grid rows collapse together.
    for (QWidget* widget : {static_cast<QWidget*>(m_lblGlBuh), static_cast<QWidget*>(m_txtGlBuh),
                            static_cast<QWidget*>(m_lblDateGlBuh), static_cast<QWidget*>(m_txtDateGlBuh)})
        widget->setVisible(!foreign);
    if (foreign) {
        // With the accountant rows hidden, the height is fixed at the larger of kForeignHeight and
        // the size hint, which keeps the height at or above what the layout asks for.
        setFixedHeight(std::max(kForeignHeight, sizeHint().height()));
    } else {
        // The accountant fields are filled only when shown. For the foreign type they stay empty,
        // and Save sends that empty name with withBooker false.
        m_txtGlBuh->setText(m_quarter->BookerName);
        m_txtDateGlBuh->SetDate(m_quarter->BookerSignDate);
    }
}

void TFrmEditQuarter::KindChanged()
{
    const bool primary = m_rbPrimary->isChecked();
    // A primary report has no correction number. The field is cleared and disabled, so Save reads
    // an empty optional from it. Switching back to corrective re-enables the field without
    // restoring the old text.
    if (primary)
        m_txtNumCorr->clear();
    m_txtNumCorr->setEnabled(!primary);
}

void TFrmEditQuarter::FillFromOrg()
{
    const TOrgModel* org = m_quarter->GetOrgInstance();
    // Overwrites the names with the organisation's current values. The signing dates are left as
    // they are.
    m_txtDirector->setText(org->DirectorName);
    // For the foreign type the hidden accountant field is cleared rather than filled.
    m_txtGlBuh->setText(Foreign() ? QString() : org->BookerName);
}

QDate TFrmEditQuarter::DateOf(const TcDateEdit* edit)
{
    // An empty editor gives a null QDate, so an absent date can be told apart from any real one.
    return edit->IsEmpty() ? QDate() : edit->Date();
}

// The digits fields take at most nine digits: every number fits an int.
std::optional<int> TFrmEditQuarter::NumberOf(const QLineEdit* field)
{
    // Surrounding spaces are trimmed. Empty text gives nullopt, so "not entered" stays distinct
    // from 0.
    const QString text = field->text().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
}

void TFrmEditQuarter::Save()
{
    // Each date editor validates itself. A failed check leaves the dialog open with nothing
    // written.
    if (!m_txtDateDir->Check())
        return;
    // The accountant date is checked only when its rows are visible.
    if (!Foreign() && !m_txtDateGlBuh->Check())
        return;
    TcQuarterOps::Header header;
    // Every field is copied even when hidden or disabled. The withBooker and corrective flags tell
    // SaveHeader which parts apply.
    header.pages = NumberOf(m_txtPages);
    header.director = m_txtDirector->text();
    header.directorDate = DateOf(m_txtDateDir);
    header.corrective = m_rbCorrective->isChecked();
    // Empty for a primary report, because KindChanged cleared the field.
    header.correctionNumber = NumberOf(m_txtNumCorr);
    header.withBooker = !Foreign();
    header.booker = m_txtGlBuh->text();
    header.bookerDate = DateOf(m_txtDateGlBuh);
    TcQuarterOps::SaveHeader(m_quarterId, header);
    // Reached only after SaveHeader returns. If it throws, the dialog stays open.
    accept();
}
