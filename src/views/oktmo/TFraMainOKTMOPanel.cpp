#include "views/oktmo/TFraMainOKTMOPanel.h"

#include "base/TcDisplayFormat.h"
#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcNvKind.h"
#include "manage/TFrmAddProm.h"
#include "ops/oktmo/TcOktmoOps.h"
#include "ops/oktmo/TcOktmoReads.h"
#include "platform/widgets/TcToggleButton.h"
#include "views/TcTrayTexts.h"
#include "views/oktmo/TFrmEditOkatoBonus.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Picture indexes of TcToggleButton. NvClick reads the picture back to choose between adding and
// removing, so the picture set by ShowNvSections is the only record of each kind's presence.
constexpr int kAbsent = 0;
constexpr int kPresent = 1;
// Width of a value field in digit widths. AddLine and CreateKbkBlock add 12 px, so with a '0' 8 px
// wide a field is at least 8 * 16 + 12 = 140 px.
constexpr int kValueChars = 16;

// Columns of the declaration grid.
constexpr int kLabelColumn = 0;
constexpr int kCodeColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kButtonColumn = 3;

// One declaration row: its line code, the name under which ShowSection asks the section for its
// amount, and its caption.
struct Line
{
    const char* code;
    const char* column;
    const char* label; // lines separated by '\n'
};

// Order here is the order of the grid rows. The button added at 040 spans three rows, so 040, 050
// and 060 must stay consecutive entries.
const Line kLines[] = {
    {"030", "sum_noprivelege",
     "Сумма платежа, исчисленная без учета льгот и зачетов всего\n"
     "(030 = 031 + 032 + 033 + 034 + 035 + 036 + 037 + 038 + 039)"},
    {"031", "pdv", "плата за выбросы от стационарного объекта в пределах ПДВ"},
    {"032", "vsv", "плата за выбросы от стационарного объекта в пределах ВСВ"},
    {"033", "slv", "плата за сверхлимитные выбросы от стационарного объекта"},
    {"034", "pay_transport", "плата за выбросы от передвижного объекта"},
    {"035", "pds", "плата за сбросы загрязняющих веществ в пределах ПДС"},
    {"036", "vss", "плата за сбросы загрязняющих веществ в пределах ВСС"},
    {"037", "sls", "плата за сверхлимитные сбросы загрязняющих веществ"},
    {"038", "garbage_lim", "плата за размещение отходов в пределах установленных лимитов"},
    {"039", "garbage_overlim", "плата за сверхлимитное размещение отходов"},
    {"040", "privelege_mp",
     "Сумма средств на выполнение природоохранных мероприятий,\nпринимаемая к зачету в счет платы"},
    {"050", "privelege_scb",
     "Сумма льгот организациям социальной и культурной сферы, а также\n"
     "организациям, финансируемым из федерального бюджета Российской\n"
     "Федерации, бюджетов субъектов Российской Федерации"},
    {"060", "privelege_sewage",
     "Сумма льгот организациям, отводящим сточные воды и загрязняющие\n"
     "вещества в системы канализаций населенных пунктов"},
    {"070", "total", "Сумма платежа, подлежащая уплате в бюджет\n(070 = 030 - 040 - 050 - 060)"},
};

// A budget classification code and its name, shown as static text.
struct Kbk
{
    const char* code;
    const char* name;
};

// Four entries, matched by index to m_kbkSums and to the section amounts kbk1 ... kbk4 read in
// ShowSection.
const Kbk kKbk[] = {
    {"048 1 12 01010 01 6000 120",
     "Плата за выбросы загрязняющих веществ в атмосферный воздух стационарными объектами"},
    {"048 1 12 01020 01 6000 120", "Плата за выбросы загрязняющих веществ в атмосферный воздух передвижными объектами"},
    {"048 1 12 01030 01 6000 120", "Плата за сбросы загрязняющих веществ в водные объекты"},
    {"048 1 12 01040 01 6000 120", "Плата за размещение отходов производства и потребления"},
};

// Indexed by num - 1 for num from TcNvKind::Air to TcNvKind::Waste, so each array needs one entry
// per kind in that range, with Air at 1. The '&' marks the Alt shortcut letter.
const char* const kNvNames[] = {"btnAtmosphere", "btnTransport", "btnWater", "btnWaste"};
const char* const kNvMnemonics[] = {"&Атмосфера", "&Транспорт", "&Вода", "&Отходы"};

// Static text shown by ShowDetails.
const QString kDetails = QStringLiteral(
    "Реквизиты для зачисления платы за негативное воздействие на окружающую среду\n\r\n\rПри заполнении платежных "
    "поручений на перечисление доходов в бюджет с 1 января 2012 года независимо от периода уплаты необходимо "
    "указывать новые КБК.");

// The relief lines, which are edited only through TFrmEditOkatoBonus.
bool IsBonusLine(const QString& code)
{
    return code == QLatin1String("040") || code == QLatin1String("050") || code == QLatin1String("060");
}

// A bold caption for the grid's column headings.
QLabel* Heading(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* Label(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    return label;
}

// A sunken horizontal line; callers span it over every grid column.
QFrame* Rule()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString Num(int value)
{
    return QString::number(value);
}
}

// The declaration and classification blocks go into a scroll area below the tool strip. All
// widgets exist before SetCommandsEnabled runs, because it dereferences the toggle and bonus
// button pointers.
TFraMainOKTMOPanel::TFraMainOKTMOPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFraMainOKTMOPanel"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pnlContent"));
    auto* column = new QVBoxLayout(content);
    column->addWidget(CreateDeclaration());
    column->addWidget(CreateKbkBlock());
    column->addStretch(1);

    // The form is taller than a small screen leaves for it.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrContent"));
    // The content then widens with the viewport instead of keeping its own hint width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateToolStrip());
    layout->addWidget(scroll, 1);
    // Commands stay off until Update finds an existing section.
    SetCommandsEnabled(false);
}

QWidget* TFraMainOKTMOPanel::CreateToolStrip()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    // Builds one toggle per NV kind. The lambda captures num by value, so each button reports its
    // own kind to NvClick.
    for (int num = TcNvKind::Air; num <= TcNvKind::Waste; ++num) {
        auto* button = new TcToggleButton(strip);
        button->setObjectName(QLatin1String(kNvNames[num - 1]));
        button->setText(QString::fromUtf8(kNvMnemonics[num - 1]));
        button->setAccessibleName(TcNvKind::Name(num));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &TcToggleButton::clicked, this, [this, num] { NvClick(num); });
        row->addWidget(button);
        m_btnNv[num - 1] = button;
    }
    // The remove button stays enabled only while the shown section exists.
    m_btnRemoveOktmo = new QToolButton(strip);
    m_btnRemoveOktmo->setObjectName(QStringLiteral("btnRemoveOktmo"));
    m_btnRemoveOktmo->setText(QStringLiteral("&Удалить ОКТМО"));
    m_btnRemoveOktmo->setAccessibleName(QStringLiteral("Удалить ОКТМО"));
    m_btnRemoveOktmo->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_btnRemoveOktmo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_btnRemoveOktmo->setAutoRaise(true);
    m_btnRemoveOktmo->setFocusPolicy(Qt::StrongFocus);
    connect(m_btnRemoveOktmo, &QToolButton::clicked, this, &TFraMainOKTMOPanel::RemoveOktmo);
    row->addWidget(m_btnRemoveOktmo);
    row->addStretch(1);
    return strip;
}

// Read-only because every value comes from the data. Changes go through the dialogs, then through
// Update.
QLineEdit* TFraMainOKTMOPanel::CreateField(const QString& objectName, const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setReadOnly(true);
    return field;
}

// A four-column grid of caption, line code, value and button; the rules span all four columns. The
// row counter advances once per added row, so the rows follow kLines order.
QWidget* TFraMainOKTMOPanel::CreateDeclaration()
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("pnlDeclaration"));
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    int row = 0;
    grid->addWidget(Heading(QStringLiteral("Показатель")), row, kLabelColumn);
    grid->addWidget(Heading(QStringLiteral("Код строки")), row, kCodeColumn, Qt::AlignHCenter);
    grid->addWidget(Heading(QStringLiteral("Значения показателей")), row, kValueColumn, Qt::AlignHCenter);
    grid->addWidget(Rule(), ++row, 0, 1, 4);

    m_edtKbk = CreateField(QStringLiteral("edt010"), QStringLiteral("Код бюджетной классификации"));
    m_edtOktmo = CreateField(QStringLiteral("edt020"), QStringLiteral("Код по ОКТМО"));
    m_edtOkato = CreateField(QStringLiteral("edtOkato"), QStringLiteral("Код по ОКАТО"));
    m_edtRegion = CreateField(QStringLiteral("edtRegion"), QStringLiteral("Территория"));
    // Adds a code row. The caption's buddy is its field, so the caption's shortcut moves focus to
    // that field.
    const auto code = [&](QLineEdit* field, const QString& label, const QString& lineCode, const QString& name) {
        ++row;
        QLabel* caption = Label(label, QStringLiteral("lbl") + name);
        caption->setBuddy(field);
        grid->addWidget(caption, row, kLabelColumn);
        grid->addWidget(Label(lineCode, QStringLiteral("lblCode") + name), row, kCodeColumn, Qt::AlignHCenter);
        grid->addWidget(field, row, kValueColumn);
    };
    code(m_edtKbk, QStringLiteral("Код бюджетной классификации"), QStringLiteral("010"), QStringLiteral("010"));
    code(m_edtOktmo, QStringLiteral("Код по ОКТМО:"), QStringLiteral("020"), QStringLiteral("020"));
    // OKATO has no declaration line code, so its code column is left empty.
    code(m_edtOkato, QStringLiteral("Код по ОКАТО:"), QString(), QStringLiteral("Okato"));
    // The territory name takes the caption, code and value columns of its own row.
    grid->addWidget(m_edtRegion, ++row, kLabelColumn, 1, 3);
    grid->addWidget(Rule(), ++row, 0, 1, 4);

    for (const Line& line : kLines) {
        const QString lineCode = QString::fromLatin1(line.code);
        // A heading row goes in before 031, the first part of the 030 sum.
        if (lineCode == QLatin1String("031"))
            grid->addWidget(Label(QStringLiteral("в том числе:"), QStringLiteral("lblIncluding")), ++row, kLabelColumn);
        AddLine(grid, ++row, lineCode, QString::fromUtf8(line.label));
        // The edit button sits beside 040 and spans three rows downwards, covering 050 and 060
        // too.
        if (lineCode == QLatin1String("040")) {
            m_btnEditBonus = new QPushButton(QStringLiteral("&Изменить..."));
            m_btnEditBonus->setObjectName(QStringLiteral("btnEditBonus"));
            m_btnEditBonus->setToolTip(QStringLiteral("Редактировать показатели [40], [50], [60]"));
            connect(m_btnEditBonus, &QPushButton::clicked, this, &TFraMainOKTMOPanel::EditBonus);
            grid->addWidget(m_btnEditBonus, row, kButtonColumn, 3, 1, Qt::AlignVCenter);
        }
    }
    grid->setColumnStretch(kLabelColumn, 1);
    return block;
}

// Adds one declaration row and registers its field in m_lines under its line code. ShowSection
// looks the fields up by that code, so every kLines code passes through here in the constructor.
void TFraMainOKTMOPanel::AddLine(QGridLayout* grid, int row, const QString& code, const QString& label)
{
    QLineEdit* field = CreateField(QStringLiteral("edt") + code, QStringLiteral("Строка ") + code);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kValueChars + 12);
    QLabel* caption = Label(label, QStringLiteral("lbl") + code);
    caption->setBuddy(field);
    grid->addWidget(caption, row, kLabelColumn);
    grid->addWidget(Label(code, QStringLiteral("lblCode") + code), row, kCodeColumn, Qt::AlignHCenter);
    grid->addWidget(field, row, kValueColumn, Qt::AlignVCenter);
    // On relief lines a double-click reaches eventFilter, which opens the same editor as the
    // button.
    if (IsBonusLine(code)) {
        field->setToolTip(QStringLiteral("Редактировать показатели [40], [50], [60]"));
        field->installEventFilter(this);
    }
    m_lines[code] = field;
}

// Grid rows are 0 for the rule, 1 for the heading with the details button, 2 for the column
// headings, and 3 to 6 for the four codes. Column 1 stretches so long names wrap.
QWidget* TFraMainOKTMOPanel::CreateKbkBlock()
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("pnlKbk"));
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setVerticalSpacing(3);
    grid->addWidget(Rule(), 0, 0, 1, 3);
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(Heading(QStringLiteral("Классификация доходов бюджетов")));
    m_btnDetails = new QPushButton(QStringLiteral("&Подробнее..."));
    m_btnDetails->setObjectName(QStringLiteral("btnDetails"));
    connect(m_btnDetails, &QPushButton::clicked, this, &TFraMainOKTMOPanel::ShowDetails);
    headingRow->addWidget(m_btnDetails);
    headingRow->addStretch(1);
    grid->addLayout(headingRow, 1, 0, 1, 3);
    grid->addWidget(Heading(QStringLiteral("Код")), 2, 0);
    grid->addWidget(Heading(QStringLiteral("Наименование")), 2, 1);
    for (int i = 0; i < 4; ++i) {
        const int row = 3 + i;
        const QString suffix = Num(i + 1);
        QLabel* code = Label(QString::fromLatin1(kKbk[i].code), QStringLiteral("lblKbkCode") + suffix);
        // The code can be selected to copy it into a payment order.
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QLabel* name = Label(QString::fromUtf8(kKbk[i].name), QStringLiteral("lblKbkName") + suffix);
        name->setWordWrap(true);
        // The sum field's accessible name is its classification code.
        QLineEdit* sum = CreateField(QStringLiteral("edtKbk") + suffix, QString::fromLatin1(kKbk[i].code));
        sum->setAlignment(Qt::AlignRight);
        sum->setMinimumWidth(sum->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kValueChars + 12);
        name->setBuddy(sum);
        grid->addWidget(code, row, 0, Qt::AlignTop);
        grid->addWidget(name, row, 1);
        grid->addWidget(sum, row, 2, Qt::AlignTop);
        m_kbkSums[static_cast<size_t>(i)] = sum;
    }
    grid->setColumnStretch(1, 1);
    return block;
}

// Used for every amount field, so all of them share one format.
QString TFraMainOKTMOPanel::AmountText(long double value)
{
    return TcDisplayFormat::Number(value, QStringLiteral("0.00"));
}

// The recount comes before the read, so the fields show fresh totals. ShowSection sets m_oktmo and
// m_region, which ShowPeriod emits, so it must run first. After RemoveOktmo the id names a missing
// row: commands are disabled and the tray is left alone.
void TFraMainOKTMOPanel::Update(int objectId)
{
    m_objectId = objectId;
    TcOktmoOps::Recount(objectId);
    const bool exists = ShowSection();
    ShowNvSections();
    SetCommandsEnabled(exists);
    // A removed section leaves the status line to the view shown next.
    if (exists)
        ShowPeriod();
}

// Fills every field from one read of the section. Each line's amount is found by its column name,
// and the classification sums under kbk1 ... kbk4.
bool TFraMainOKTMOPanel::ShowSection()
{
    const TcOktmoReads::Section section = TcOktmoReads::Read(m_objectId);
    m_edtKbk->setText(section.kbk);
    m_edtOkato->setText(section.okato);
    m_oktmo = section.oktmo;
    m_region = section.region;
    m_edtOktmo->setText(m_oktmo);
    m_edtRegion->setText(m_region);
    for (const Line& line : kLines)
        m_lines[QString::fromLatin1(line.code)]->setText(AmountText(section.Amount(QString::fromLatin1(line.column))));
    for (int i = 0; i < 4; ++i)
        m_kbkSums[static_cast<size_t>(i)]->setText(AmountText(section.Amount(QStringLiteral("kbk") + Num(i + 1))));
    return section.exists;
}

// The picture records presence for NvClick. The tooltip says what a click will do, e.g. "Добавить
// раздел" for a kind the section lacks.
void TFraMainOKTMOPanel::ShowNvSections()
{
    for (int num = TcNvKind::Air; num <= TcNvKind::Waste; ++num) {
        TcToggleButton* button = m_btnNv[static_cast<size_t>(num - 1)];
        const bool present = TcOktmoReads::HasNv(m_objectId, num);
        button->SetPicture(present ? kPresent : kAbsent);
        button->setToolTip((present ? QStringLiteral("Удалить раздел \"") : QStringLiteral("Добавить раздел \""))
                           + TcNvKind::Name(num) + QLatin1Char('"'));
    }
}

// Emits the period, the OKTMO code with its prefix, and the territory for the status bar.
void TFraMainOKTMOPanel::ShowPeriod()
{
    const TcOktmoReads::Period period = TcOktmoReads::PeriodOf(m_objectId);
    Q_EMIT OnNeedUpdateTray(TcTrayTexts::Period(period.quarter, period.year), QStringLiteral("ОКТМО: ") + m_oktmo,
                            m_region);
}

// The details button is left alone because it shows only static text.
void TFraMainOKTMOPanel::SetCommandsEnabled(bool enabled)
{
    for (TcToggleButton* button : m_btnNv)
        button->setEnabled(enabled);
    m_btnRemoveOktmo->setEnabled(enabled);
    m_btnEditBonus->setEnabled(enabled);
}

// The picture set by ShowNvSections decides: a present kind is removed, any other is added.
void TFraMainOKTMOPanel::NvClick(int num)
{
    if (m_btnNv[static_cast<size_t>(num - 1)]->Picture() == kPresent)
        RemoveNv(num);
    else
        AddNv(num);
}

// The NV node signal comes before the site node signal. Cancelling the site dialog keeps the new
// NV section, and Update still refreshes the toggles.
void TFraMainOKTMOPanel::AddNv(int num)
{
    const int nvId = TcOktmoOps::AddNv(m_objectId, num);
    if (nvId == 0)
        return; // the section has one of the kind already
    Q_EMIT OnNeedAddNvNode(nvId);
    // Transport rows hang off the NV section itself: it has no sites.
    if (num != TcNvKind::Transport) {
        // The dialog offers sites for the new NV section.
        TFrmAddProm dialog(this, nvId);
        if (dialog.exec() == QDialog::Accepted)
            Q_EMIT OnNeedAddPromNode(dialog.Selected());
    }
    Update(m_objectId);
}

void TFraMainOKTMOPanel::RemoveNv(int num)
{
    // Nothing changes unless the user confirms with OK.
    if (TErMessage::OkCancel(TcNvKind::RemoveQuestion(num), this, TErRisk::Destructive) != TErMessage::mrOk)
        return;
    // A zero id emits no node signal, but Update still resynchronises the toggles with the data.
    const int nvId = TcOktmoOps::RemoveNv(m_objectId, num);
    if (nvId != 0)
        Q_EMIT OnNeedRemoveNvNode(nvId);
    Update(m_objectId);
}

// The node signal carries the section id. The following Update then finds no row, disables the
// commands and leaves the tray texts unchanged.
void TFraMainOKTMOPanel::RemoveOktmo()
{
    if (TErMessage::YesNoWarning(QStringLiteral("Удалить ОКТМО?"), QStringLiteral("Сообщение"), this,
                                 TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    TcOktmoOps::Remove(m_objectId);
    Q_EMIT OnNeedRemoveOktmoNode(m_objectId);
    Update(m_objectId);
}

// Only an accepted edit refreshes the panel. Update recounts and rereads, so the lines follow the
// saved reliefs.
void TFraMainOKTMOPanel::EditBonus()
{
    TFrmEditOkatoBonus dialog(this, m_objectId);
    if (dialog.exec() == QDialog::Accepted)
        Update(m_objectId);
}

void TFraMainOKTMOPanel::ShowDetails()
{
    TErMessage::Info(kDetails, this);
}

// Only the relief fields install this filter, so a double-click seen here is on one of them.
// Checking the button keeps a missing section from being edited. Returning true swallows the
// double-click, so the field does not select text.
bool TFraMainOKTMOPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_btnEditBonus->isEnabled()) {
        EditBonus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
