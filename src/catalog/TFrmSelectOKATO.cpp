/*
 * Picks an OKATO code from a filtered list. Three linked drop-downs narrow the list by region,
 * type and district, and three search boxes narrow it by code, territory and settlement. A region
 * change refills the types, and a type change looks up the type's code and refills the districts.
 * Every change ends in Filter, which reopens the list with the prefix from CodePrefix and the box
 * texts. Fill blocks a list's signals while refilling it, so the refill itself never starts a
 * reread.
 */
#include "catalog/TFrmSelectOKATO.h"

#include "base/log/TErMessage.h"
#include "ops/catalog/TcOkatoListReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/TFrmWait.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The sizes of the classifier's columns.
constexpr int kCodeLength = 11;
constexpr int kNameLength = 255;

}

TFrmSelectOKATO::TFrmSelectOKATO(QWidget* owner) : QDialog(owner), m_list(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmSelectOKATO"));
    setWindowTitle(QStringLiteral("Выбор ОКАТО"));
    CreateWidgets();
    // The wait window lives until the constructor returns and covers the first, unfiltered read
    // and the reading of the regions.
    const std::unique_ptr<TFrmWait> wait = TFrmWait::Show();
    TcOkatoListReads::Open(*m_list, QString(), QString(), QString(), QString());
    okatoGrid->setDataSet(m_list.get());
    Fill(cmbRegion, TcOkatoListReads::Regions());
}

TFrmSelectOKATO::~TFrmSelectOKATO() = default;

void TFrmSelectOKATO::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateLevels());
    okatoGrid = new DataGrid(this);
    okatoGrid->setObjectName(QStringLiteral("okatoGrid"));
    okatoGrid->setAccessibleGridName(QStringLiteral("Список ОКАТО"));
    okatoGrid->setReadOnlyList(true);
    okatoGrid->setFooterVisible(false);
    okatoGrid->setColumns({GridColumn::Of(QStringLiteral("code"), QStringLiteral("Код ОКАТО"), 100),
                           GridColumn::Of(QStringLiteral("Поле3"), QStringLiteral("Территория"), 280),
                           GridColumn::Of(QStringLiteral("Поле4"), QStringLiteral("Населенный пункт"), 200)});
    connect(okatoGrid, &DataGrid::cellDoubleClicked, this, &TFrmSelectOKATO::btnSelectClick);
    connect(okatoGrid, &DataGrid::enterPressed, this, &TFrmSelectOKATO::btnSelectClick);
    layout->addWidget(okatoGrid, 1);
    layout->addWidget(CreateSearch());

    auto* buttons = new TcDialogButtons(this, QStringLiteral("Выбрать"), QStringLiteral("btnSelect"),
                                        [this] { btnSelectClick(); });
    layout->addWidget(buttons);
    resize(820, 600);
}

QComboBox* TFrmSelectOKATO::Level(const QString& caption, const char* name, int row, QWidget* parent)
{
    // The parent must already have a QGridLayout; CreateLevels sets one on the panel before any
    // call.
    auto* grid = static_cast<QGridLayout*>(parent->layout());
    auto* label = new QLabel(caption, parent);
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(30);
    label->setBuddy(list);
    grid->addWidget(label, row, 0);
    grid->addWidget(list, row, 1);
    return list;
}

QWidget* TFrmSelectOKATO::CreateLevels()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    cmbRegion = Level(QStringLiteral("&Регион"), "cmbRegion", 0, panel);
    cmbType = Level(QStringLiteral("Т&ип - районы \\ города"), "cmbType", 1, panel);
    cmbDistrict = Level(QStringLiteral("Р&айоны"), "cmbDistrict", 2, panel);
    // The empty items are added before the connections are made. Adding an item fires
    // currentIndexChanged, and Filter would otherwise run before the grid and the search boxes
    // exist.
    for (QComboBox* list : {cmbRegion, cmbType, cmbDistrict})
        list->addItem(QString());
    connect(cmbRegion, &QComboBox::currentIndexChanged, this, &TFrmSelectOKATO::cmbRegionChange);
    connect(cmbType, &QComboBox::currentIndexChanged, this, &TFrmSelectOKATO::cmbTypeChange);
    connect(cmbDistrict, &QComboBox::currentIndexChanged, this, &TFrmSelectOKATO::Filter);
    return panel;
}

QWidget* TFrmSelectOKATO::CreateSearch()
{
    auto* group = new QGroupBox(QStringLiteral("Поиск"), this);
    group->setObjectName(QStringLiteral("grpSearch"));
    auto* grid = new QGridLayout(group);
    int column = 0;
    const auto box = [&](const QString& caption, const char* name, int maxLength, int stretch) {
        auto* label = new QLabel(caption, group);
        auto* field = new QLineEdit(group);
        field->setObjectName(QLatin1String(name));
        field->setMaxLength(maxLength);
        field->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        label->setBuddy(field);
        // column moves past each label, so the stretch lands on the field's column: the boxes go
        // to columns 1, 3 and 5 with stretch 1, 2 and 2, and their labels to 0, 2 and 4.
        grid->addWidget(label, 0, column++);
        grid->setColumnStretch(column, stretch);
        grid->addWidget(field, 0, column++);
        // Every keystroke reopens the list at once.
        connect(field, &QLineEdit::textChanged, this, &TFrmSelectOKATO::Filter);
        return field;
    };
    edtCode = box(QStringLiteral("&Код"), "edtCode", kCodeLength, 1);
    edtTerritory = box(QStringLiteral("&Территория"), "edtTerritory", kNameLength, 2);
    edtSettlement = box(QStringLiteral("&Населенный пункт"), "edtSettlement", kNameLength, 2);
    return group;
}

// The first entry is the empty one: nothing chosen.
void TFrmSelectOKATO::Fill(QComboBox* list, const QVector<TcOkatoListReads::Entry>& entries)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItem(QString());
    for (const TcOkatoListReads::Entry& entry : entries)
        list->addItem(entry.name, entry.code);
}

QString TFrmSelectOKATO::Chosen(const QComboBox* list)
{
    // Index 0 is the empty item, so nothing chosen gives an empty string; any other index gives
    // the data Fill stored with the item.
    return list->currentIndex() > 0 ? list->currentData().toString() : QString();
}

void TFrmSelectOKATO::cmbRegionChange()
{
    const QString region = Chosen(cmbRegion);
    QVector<TcOkatoListReads::Entry> types;
    // Types are listed only under a chosen region. Their items are built from names alone, and
    // cmbTypeChange looks up the type's code by the shown text and the region.
    if (!region.isEmpty())
        for (const QString& name : TcOkatoListReads::Types(region))
            types.append({QString(), name});
    // Fill blocks the lists' signals, so cmbTypeChange does not run here. The type code and the
    // district list are cleared directly instead, and the list is then read once.
    Fill(cmbType, types);
    m_typeCode.clear();
    Fill(cmbDistrict, {});
    Filter();
}

void TFrmSelectOKATO::cmbTypeChange()
{
    m_typeCode.clear();
    // Index 0, the empty type, leaves the code empty, and the district list then holds only its
    // empty item.
    if (cmbType->currentIndex() > 0)
        m_typeCode = TcOkatoListReads::TypeCode(cmbType->currentText(), Chosen(cmbRegion));
    Fill(cmbDistrict,
         m_typeCode.isEmpty() ? QVector<TcOkatoListReads::Entry>() : TcOkatoListReads::Districts(m_typeCode));
    Filter();
}

QString TFrmSelectOKATO::CodePrefix() const
{
    const QString district = Chosen(cmbDistrict);
    // The narrowest chosen level wins. For example, a district code "1234567890" gives "12345", a
    // type code "123..." gives "123", and a region code alone gives its first 2 characters. With
    // nothing chosen, the prefix is empty.
    if (!district.isEmpty())
        return district.left(5);
    if (!m_typeCode.isEmpty())
        return m_typeCode.left(3);
    return Chosen(cmbRegion).left(2);
}

void TFrmSelectOKATO::Filter()
{
    TcOkatoListReads::Open(*m_list, CodePrefix(), edtCode->text(), edtTerritory->text(), edtSettlement->text());
}

void TFrmSelectOKATO::btnSelectClick()
{
    // Also reached by a double-click and by Enter on the list; an empty list gives a warning and
    // keeps the dialog open.
    if (m_list->IsEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо выбрать ОКАТО"), this);
        return;
    }
    m_okato = m_list->FieldByName(QStringLiteral("code")).AsString();
    accept();
}
