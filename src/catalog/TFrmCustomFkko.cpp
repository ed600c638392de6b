/*
 * Creates or edits one user-defined waste. The constructor builds the fields, and for an existing
 * id Load reads the stored record and how much the reports use it. ApplyCodeState and
 * ApplyClassState then lock or free the code and class fields according to that usage. Choosing a
 * base code, by the button or by a double-click on the code fields, goes through btnBrowseClick,
 * which refills the code, the base title, the class and the name. OK runs Check, then Store, and
 * accepts only when both succeed.
 */
#include "catalog/TFrmCustomFkko.h"

#include "base/log/TErMessage.h"
#include "catalog/TFrmWasteData.h"
#include "ops/catalog/TcCustomFkkoOps.h"
#include "platform/widgets/TcDialogButtons.h"
#include "storage/TcLocalConfig.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kBaseNameLength = 256;
constexpr int kNameLength = 255;
// The base title is cut so that the refinement mark still fits the name.
constexpr int kTitleLength = 240;
// With the title cut to 240 characters, the suggested name is at most 240 + 2 for " (" + 9 for the
// mark + 1 for ")" = 252 characters, which is within kNameLength of 255.
const QString kRefinement = QStringLiteral("уточнение");

// Sets both the Base role, which line edits use, and the Button role, which the push button uses,
// so one call colours either kind of field.
void Paint(QWidget* field, const QColor& color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    field->setPalette(palette);
}
}

const QColor& TFrmCustomFkko::EditableColor()
{
    static const QColor color(0xFD, 0xFE, 0xA8);
    return color;
}

const QColor& TFrmCustomFkko::LockedColor()
{
    static const QColor color(0xDF, 0xE9, 0xF5);
    return color;
}

TFrmCustomFkko::TFrmCustomFkko(QWidget* owner, int id) : QDialog(owner), m_id(id)
{
    setObjectName(QStringLiteral("TFrmCustomFkko"));
    setWindowTitle(id == -1 ? QStringLiteral("Создание вещества") : QStringLiteral("Изменение вещества"));
    CreateWidgets();
    // Only an existing waste is read. For a new one the fields stay empty and Used() is false, so
    // the Apply calls leave the code fields editable.
    if (m_id != -1)
        Load();
    ApplyCodeState();
    ApplyClassState();
    resize(std::max(sizeHint().width(), 560), sizeHint().height());
}

void TFrmCustomFkko::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtFkko = new QLineEdit(this);
    edtFkko->setObjectName(QStringLiteral("edtFkko"));
    // Read-only: the code is filled only by Load and by the picker, each time together with its
    // catalogue title.
    edtFkko->setReadOnly(true);
    edtFkko->setMaxLength(TcCustomFkko::CodeLength * 3);
    edtFkko->installEventFilter(this);
    edtFkko->setAccessibleName(QStringLiteral("Код ФККО"));
    btnBrowse = new QPushButton(QStringLiteral("..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setAccessibleName(QStringLiteral("Выбрать код ФККО"));
    btnBrowse->setToolTip(QStringLiteral("Выбрать код ФККО"));
    btnBrowse->setAutoDefault(false);
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    connect(btnBrowse, &QPushButton::clicked, this, &TFrmCustomFkko::btnBrowseClick);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edtFkko, 1);
    codeRow->addWidget(btnBrowse);
    form->addRow(QStringLiteral("Код ФККО:"), codeRow);

    edtBaseName = new QLineEdit(this);
    edtBaseName->setObjectName(QStringLiteral("edtBaseName"));
    edtBaseName->setReadOnly(true);
    edtBaseName->setMaxLength(kBaseNameLength);
    edtBaseName->installEventFilter(this);
    form->addRow(QStringLiteral("Наименование базового вещества"), edtBaseName);

    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(kNameLength);
    form->addRow(QStringLiteral("&Наименование вещества"), edtName);

    cmbClass = new QComboBox(this);
    cmbClass->setObjectName(QStringLiteral("cmbClass"));
    cmbClass->addItems({"1", "2", "3", "4", "5"});
    // Index -1 leaves no class chosen; ChosenClass reads that as 0, and Check rejects it.
    cmbClass->setCurrentIndex(-1);
    form->addRow(QStringLiteral("&Класс опасности"), cmbClass);
    for (QWidget* field : {static_cast<QWidget*>(edtFkko), static_cast<QWidget*>(edtBaseName),
                           static_cast<QWidget*>(edtName), static_cast<QWidget*>(cmbClass)})
        if (auto* label = qobject_cast<QWidget*>(form->labelForField(field)))
            field->setAccessibleName(label->property("text").toString().remove(QLatin1Char('&')));
    layout->addLayout(form);
    layout->addStretch(1);

    auto* buttons = new TcDialogButtons(this, QStringLiteral("ОК"), QStringLiteral("btnOk"), [this] { btnOkClick(); });
    layout->addWidget(buttons);
}

void TFrmCustomFkko::Load()
{
    m_usedRows = TcCustomFkko::GarbageCount(m_id) > 0;
    m_usedLimits = TcCustomFkko::LimitCount(m_id) > 0;
    m_stored = TcCustomFkko::Read(m_id);
    if (Used()) {
        // The message mentions the code lock only when the stored code has the full catalogue
        // length, the same condition ApplyCodeState uses.
        TErMessage::Warning(m_stored.Fkko.length() == TcCustomFkko::CodeLength
                                ? QStringLiteral("Выбранное вещество используется в отчетах. Изменение класса "
                                                 "опасности и кода ФККО заблокировано.")
                                : QStringLiteral("Выбранное вещество используется в отчетах. Изменение класса "
                                                 "опасности заблокировано."),
                            this);
        // A used waste keeps its class, so that class is handed to the picker; a stored class
        // outside 1 to 5 gives -1 instead.
        m_classFilter = m_stored.ClassDanger >= 1 && m_stored.ClassDanger <= 5 ? m_stored.ClassDanger : -1;
    }
    // The class of a code that has a fixed class may change only when this local setting is
    // exactly "1".
    m_allowClassChange = TcLocalConfig::GetVal(QStringLiteral("allow_change_custom_class_danger"))
                         == QLatin1String("1");
    edtFkko->setText(m_stored.Fkko);
    edtBaseName->setText(TcCustomFkko::CatalogueTitle(m_stored.Fkko));
    edtName->setText(m_stored.Name);
    SetClass(m_stored.ClassDanger);
}

void TFrmCustomFkko::ApplyCodeState()
{
    // Decided from the stored code, not from the field's current text.
    const bool locked = Used() && m_stored.Fkko.length() == TcCustomFkko::CodeLength;
    for (QWidget* field :
         {static_cast<QWidget*>(edtFkko), static_cast<QWidget*>(edtBaseName), static_cast<QWidget*>(btnBrowse)}) {
        field->setEnabled(!locked);
        Paint(field, locked ? LockedColor() : EditableColor());
    }
}

void TFrmCustomFkko::ApplyClassState()
{
    bool enabled = false;
    if (!Used()) {
        // FixedClass 0 leaves the class free. A value of 1 to 5 allows a change only with the
        // local setting. Any other value, and any used waste, keeps the list disabled.
        const int fixed = TcCustomFkko::FixedClass(edtFkko->text());
        enabled = fixed == 0 || (fixed >= 1 && fixed <= 5 && m_allowClassChange);
    }
    cmbClass->setEnabled(enabled);
}

int TFrmCustomFkko::ChosenClass() const
{
    // The items are the texts "1" to "5", so a chosen item converts to its class; for example,
    // index 2 gives 3.
    return cmbClass->currentIndex() < 0 ? 0 : cmbClass->currentText().toInt();
}

void TFrmCustomFkko::SetClass(int classDanger)
{
    cmbClass->setCurrentIndex(classDanger >= 1 && classDanger <= 5 ? classDanger - 1 : -1);
}

bool TFrmCustomFkko::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double-click on an enabled code or title field opens the picker; returning true keeps
    // the field from handling the event as well.
    if ((watched == edtFkko || watched == edtBaseName) && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QWidget*>(watched)->isEnabled()) {
        btnBrowseClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCustomFkko::btnBrowseClick()
{
    TFrmWasteData picker(this, m_classFilter, true);
    if (picker.exec() != QDialog::Accepted)
        return;
    const QString code = picker.SelectedFkko();
    const QString title = TcCustomFkko::CatalogueTitle(code);
    edtFkko->setText(code);
    edtBaseName->setText(title);
    // A used waste keeps its class; otherwise the class follows the new code.
    if (!Used())
        SetClass(TcCustomFkko::DerivedClass(code));
    // Both states are redone because ApplyClassState reads the FixedClass of the new code text.
    ApplyCodeState();
    ApplyClassState();
    // The name is replaced only for a new waste or for one whose stored code has full length. For
    // example, a 300-character title becomes its first 240 characters plus the refinement mark in
    // parentheses. The mark is selected so that typing replaces it, and lastIndexOf finds the
    // appended mark even if the title contains the word too.
    if (m_id == -1 || m_stored.Fkko.length() == TcCustomFkko::CodeLength) {
        edtName->setText(title.left(kTitleLength) + QStringLiteral(" (") + kRefinement + QLatin1Char(')'));
        edtName->setFocus();
        edtName->setSelection(static_cast<int>(edtName->text().lastIndexOf(kRefinement)),
                              static_cast<int>(kRefinement.length()));
    }
}

bool TFrmCustomFkko::Check()
{
    // The checks run in order and stop at the first failure with a warning. The name is checked
    // trimmed, as Store saves it.
    const QString name = edtName->text().trimmed();
    if (edtFkko->text().isEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо выбрать код ФККО базового вещества"), this);
        return false;
    }
    if (name.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо указать наименование вещества"), this);
        return false;
    }
    if (ChosenClass() == 0) {
        TErMessage::Warning(QStringLiteral("Необходимо указать класс опасности"), this);
        return false;
    }
    if (TcCustomFkko::NameTaken(name, m_id)) {
        TErMessage::Warning(QStringLiteral("Вещество с именем \"") + name
                                + QStringLiteral("\" уже существует. Выберите другое имя."),
                            this);
        return false;
    }
    // Renaming a used waste needs confirmation because Store passes the rename to
    // TcCustomFkkoOps::Change; any answer other than Yes keeps the dialog open.
    if (m_id != -1 && name != m_stored.Name && Used()
        && TErMessage::YesNo(QStringLiteral("Вы изменили название вещества. Все вхождения этого вещества в отчете "
                                            "также будут переименованы. Продолжить?"),
                             this)
               != TErMessage::mrYes)
        return false;
    return true;
}

void TFrmCustomFkko::Store()
{
    TcCustomFkko::TData data;
    data.Fkko = edtFkko->text();
    data.Name = edtName->text().trimmed();
    data.ClassDanger = ChosenClass();
    if (m_id == -1) {
        m_id = TcCustomFkkoOps::Create(data);
        return;
    }
    // The rename flag is set only for a used waste whose name changed, and ForceUpdate reports
    // that to the caller.
    const bool rename = data.Name != m_stored.Name && Used();
    TcCustomFkkoOps::Change(m_id, data, rename);
    if (rename)
        m_forceUpdate = true;
}

void TFrmCustomFkko::btnOkClick()
{
    if (!Check())
        return;
    Store();
    accept();
}
