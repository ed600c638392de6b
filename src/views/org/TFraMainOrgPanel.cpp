/*
 * Shows one organisation's particulars as a read-only card under a strip of two commands: editing
 * the particulars and adding a year. The constructor builds every widget once and leaves both
 * commands disabled. UpdateData loads the organisation by id into orgInstance and fills the
 * fields, then labels the people by organisation type, checks the industry choice and colours the
 * INN and KPP fields. The edit command reloads the card after a saved edit and asks for the tree
 * node to be refreshed; the year command reports a newly created year's id by signal.
 */
#include "views/org/TFraMainOrgPanel.h"

#include "model/TOrgModel.h"
#include "model/TcOktmoText.h"
#include "views/org/TFrmEditOrg.h"
#include "views/period/TFrmYear.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A choice that shows a state without taking input.
void MakeShowOnly(QAbstractButton* button)
{
    // Mouse clicks pass through to the parent, and with no focus the keyboard cannot toggle the
    // button, so only code changes its state.
    button->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setFocusPolicy(Qt::NoFocus);
}

// Builds a display-only radio button under the given parent; radio buttons sharing a parent
// exclude each other.
QRadioButton* ShowOnlyRadio(const QString& text, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(name));
    MakeShowOnly(radio);
    return radio;
}
}

TFraMainOrgPanel::TFraMainOrgPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFraMainOrgPanel"));
    CreateWidgets();
    // Both commands act on orgId, which stays -1 until UpdateData has loaded an organisation, so
    // UpdateData is where they are enabled.
    btnEdit->setEnabled(false);
    btnAddYear->setEnabled(false);
}

TFraMainOrgPanel::~TFraMainOrgPanel() = default;

QColor TFraMainOrgPanel::EmptyColor()
{
    return QColor(255, 202, 198);
}

QColor TFraMainOrgPanel::FilledColor()
{
    return QColor(209, 235, 255);
}

void TFraMainOrgPanel::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateToolStrip());
    auto* scroll = new QScrollArea(this);
    // Resizable, so the card is stretched to the viewport instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(CreateCard());
    // Stretch factor 1 gives the scroll area all the height the tool strip does not take.
    layout->addWidget(scroll, 1);
}

QWidget* TFraMainOrgPanel::CreateToolStrip()
{
    auto* strip = new QWidget(this);
    auto* layout = new QHBoxLayout(strip);
    btnEdit = new QToolButton(strip);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setText(QStringLiteral("Изменить данные по организации"));
    btnAddYear = new QToolButton(strip);
    btnAddYear->setObjectName(QStringLiteral("btnAddYear"));
    btnAddYear->setText(QStringLiteral("Добавить год"));
    // StrongFocus lets the tool buttons be reached with Tab as well as by clicking.
    for (QToolButton* button : {btnEdit, btnAddYear}) {
        button->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    connect(btnEdit, &QToolButton::clicked, this, &TFraMainOrgPanel::btnEditClick);
    connect(btnAddYear, &QToolButton::clicked, this, &TFraMainOrgPanel::btnAddYearClick);
    return strip;
}

QLineEdit* TFraMainOrgPanel::AddField(QGridLayout* grid, int row, const QString& caption, const char* name,
                                      QLabel** label)
{
    // Field and caption go into the widget that owns the grid, and the wrapping caption becomes
    // the field's buddy. The caption label is handed back only when the caller asks for it, as the
    // director and booker rows do so that SetOrgType can retitle them.
    auto* field = new QLineEdit(grid->parentWidget());
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    auto* text = new QLabel(caption, grid->parentWidget());
    text->setBuddy(field);
    text->setWordWrap(true);
    grid->addWidget(text, row, 0);
    grid->addWidget(field, row, 1);
    if (label)
        *label = text;
    return field;
}

QWidget* TFraMainOrgPanel::CreateCard()
{
    auto* card = new QWidget(this);
    auto* layout = new QVBoxLayout(card);
    auto* fields = new QWidget(card);
    auto* grid = new QGridLayout(fields);
    // Long captions wrap within a third of the width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    int row = 0;
    edtAgency = AddField(grid, row++, QStringLiteral("Наименование территориального органа Росприроднадзора"),
                         "edtAgency");
    edtTitle = AddField(grid, row++, QStringLiteral("Наименование:"), "edtTitle");
    edtInn = AddField(grid, row++, QStringLiteral("ИНН:"), "edtInn");
    edtKpp = AddField(grid, row++, QStringLiteral("КПП:"), "edtKpp");
    edtIndex = AddField(grid, row++, QStringLiteral("Индекс:"), "edtIndex");
    edtRegion = AddField(grid, row++, QStringLiteral("Район / насел. пункт:"), "edtRegion");
    edtStreet = AddField(grid, row++, QStringLiteral("Улица, № дома, корп. (стр.):"), "edtStreet");
    edtOktmo = AddField(grid, row++, QStringLiteral("ОКТМО:"), "edtOktmo");
    edtPhone = AddField(grid, row++, QStringLiteral("Телефон:"), "edtPhone");
    // Captions left empty: SetOrgType writes them from the organisation's type on each UpdateData.
    edtDirector = AddField(grid, row++, QString(), "edtDirector", &lblDirector);
    lblDirector->setObjectName(QStringLiteral("lblDirector"));
    edtBooker = AddField(grid, row++, QString(), "edtBooker", &lblBooker);
    lblBooker->setObjectName(QStringLiteral("lblBooker"));
    layout->addWidget(fields);

    chkSmallBusiness = new QCheckBox(
        QStringLiteral("Автоматическая установка лимитов в размере масс образования отходов"), card);
    chkSmallBusiness->setObjectName(QStringLiteral("chkSmallBusiness"));
    // The card only reflects IsSmallBusiness; the user cannot toggle the box here.
    MakeShowOnly(chkSmallBusiness);
    layout->addWidget(chkSmallBusiness);

    layout->addWidget(CreateIndustry(card));
    layout->addStretch(1);
    return card;
}

QWidget* TFraMainOrgPanel::CreateIndustry(QWidget* parent)
{
    auto* industry = new QGroupBox(parent);
    industry->setObjectName(QStringLiteral("grpIndustry"));
    industry->setAccessibleName(QStringLiteral("Вид отходов"));
    rbProcessing = ShowOnlyRadio(QStringLiteral("Отходы перерабатывающей промышленности"), "rbProcessing", industry);
    rbExtractive = ShowOnlyRadio(QStringLiteral("Отходы добывающей промышленности"), "rbExtractive", industry);
    rbOther = ShowOnlyRadio(QStringLiteral("Прочие виды"), "rbOther", industry);
    auto* industryLayout = new QVBoxLayout;
    for (QRadioButton* radio : {rbProcessing, rbExtractive, rbOther})
        industryLayout->addWidget(radio);
    industry->setLayout(industryLayout);
    return industry;
}

void TFraMainOrgPanel::UpdateData(int orgId)
{
    this->orgId = orgId;
    // Replaces any model held before; the card keeps this one until the next UpdateData or its own
    // destruction.
    orgInstance = TOrgModel::Get(orgId);
    TOrgModel& org = *orgInstance;
    edtAgency->setText(org.GetAgencyName());
    edtTitle->setText(org.Title);
    edtInn->setText(org.Inn);
    edtKpp->setText(org.Kpp);
    edtIndex->setText(org.AddressIndex);
    edtRegion->setText(org.AddressRegion);
    edtStreet->setText(org.AddressStreet);
    edtOktmo->setText(TcOktmoText::Display(org.Oktmo));
    edtPhone->setText(org.Phone);
    edtDirector->setText(org.DirectorName);
    edtBooker->setText(org.BookerName);
    chkSmallBusiness->setChecked(org.IsSmallBusiness);
    // Moves every field's cursor to the start, so long texts show their beginning rather than
    // their end after setText.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setCursorPosition(0);
    // Type, industry and colours are applied after the texts, because Colorize reads the INN and
    // KPP back from the fields.
    SetIndustryType(org.IndustryType);
    SetOrgType(org.OrgType);
    Colorize();
    btnEdit->setEnabled(true);
    btnAddYear->setEnabled(true);
}

void TFraMainOrgPanel::SetOrgType(int type)
{
    // The booker row is made visible first, so a card that last showed a foreign person (type 3)
    // gets it back. An unknown type leaves the captions as they were, which is empty on the first
    // load.
    lblBooker->setVisible(true);
    edtBooker->setVisible(true);
    switch (type) {
    case 1:
        lblDirector->setText(QStringLiteral("Руководитель организации:"));
        lblBooker->setText(QStringLiteral("Главный бухгалтер:"));
        break;
    case 2:
        lblDirector->setText(QStringLiteral("Руководитель обособленного подразделения организации (по доверенности)"));
        lblBooker->setText(QStringLiteral("Бухгалтер обособленного подразделения организации (по доверенности)"));
        break;
    case 3:
        lblDirector->setText(QStringLiteral("ФИО иностранного физического лица"));
        lblBooker->setVisible(false);
        edtBooker->setVisible(false);
        break;
    default:
        break;
    }
}

void TFraMainOrgPanel::SetIndustryType(int type)
{
    // Each button is set checked only for its own code: 1 processing, 2 extractive, 3 other.
    rbProcessing->setChecked(type == 1);
    rbExtractive->setChecked(type == 2);
    rbOther->setChecked(type == 3);
}

void TFraMainOrgPanel::Colorize()
{
    const QString inn = edtInn->text();
    // An INN counts as missing when it is empty or consists only of zeros in either length, ten or
    // twelve characters.
    const bool innMissing = inn.isEmpty() || inn == QLatin1String("0000000000") || inn == QLatin1String("000000000000");
    Paint(edtInn, innMissing ? EmptyColor() : FilledColor());
    // A twelve-character INN never marks the KPP missing. For example, INN "123456789012" with an
    // empty KPP is painted as filled, while a ten-character INN with an empty KPP is painted as
    // empty.
    const bool kppMissing = edtKpp->text().isEmpty() && inn.size() != 12;
    Paint(edtKpp, kppMissing ? EmptyColor() : FilledColor());
}

void TFraMainOrgPanel::Paint(QLineEdit* field, const QColor& color)
{
    // Only the Base role changes, which is the background behind the text; the rest of the field's
    // palette is kept.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    field->setPalette(palette);
}

void TFraMainOrgPanel::btnEditClick()
{
    // Modal; after a save, the card reloads from the stored organisation.
    TFrmEditOrg dialog(this, orgId);
    if (dialog.exec() == QDialog::Accepted)
        UpdateData(orgId);
    // The refresh of the tree node is requested after either outcome, also after Cancel.
    Q_EMIT OnNeedChangeOrgNode(orgId);
}

void TFraMainOrgPanel::btnAddYearClick()
{
    TFrmYear dialog(this, orgId);
    // The year's id is read from the dialog only when it was accepted.
    if (dialog.exec() == QDialog::Accepted)
        Q_EMIT OnNeedAddYearNode(dialog.SelectedYearId());
}
