/*
 * Edits a section's three relief amounts. The constructor builds one labelled box per kReliefs
 * entry and fills them from TcOktmoReads::ReliefTexts. Save parses the boxes with the locale's
 * decimal separator. It stops at the first bad box with a warning and focus on that box; otherwise
 * it stores the values through TcOktmoOps::SaveReliefs and accepts. The dialog is centred on its
 * screen each time it is shown.
 */
#include "views/oktmo/TFrmEditOkatoBonus.h"

#include "base/TcNumberFormat.h"
#include "base/log/TErMessage.h"
#include "ops/oktmo/TcOktmoOps.h"
#include "ops/oktmo/TcOktmoReads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {
struct Relief
{
    const char* name;
    const char* label;
};

// Order matches the indexes of ReliefTexts and of the saved values.
const Relief kReliefs[] = {
    {"PrivelegeMp", "Сумма средств на выполнение природоохранных мероприятий принимаемая к зачету в счет платы"},
    {"PrivelegeScb", "Сумма льгот организациям социальной и культурной сферы, а также организациям, финансируемым из "
                     "федерального бюджета Российской Федерации, бюджетов субъектов Российской Федерации"},
    {"PrivelegeSewage",
     "Сумма льгот организациям, отводящим сточные воды и загрязняющие вещества в системы канализаций "
     "населенных пунктов"},
};

constexpr int kLabelChars = 60;

// The program's number format: the separator of the user's settings.
TcNumberFormat ProgramFormat()
{
    // A multi-character separator falls back to '.'.
    const QString point = QLocale().decimalPoint();
    return TcNumberFormat(point.size() == 1 ? point.at(0) : QLatin1Char('.'));
}
}

TFrmEditOkatoBonus::TFrmEditOkatoBonus(QWidget* owner, int objectId) : QDialog(owner), m_objectId(objectId)
{
    setObjectName(QStringLiteral("TFrmEditOkatoBonus"));
    setWindowTitle(QStringLiteral("Редактирование"));
    CreateControls();
    Load();
}

void TFrmEditOkatoBonus::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    // kReliefs has three entries, one for each of the three boxes.
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const Relief& relief = kReliefs[i];
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("edt") + QLatin1String(relief.name));
        box->setMaxLength(kMaxLength);
        auto* label = new QLabel(QString::fromUtf8(relief.label));
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(relief.name));
        label->setWordWrap(true);
        label->setBuddy(box);
        // About 60 average characters wide, so the long captions wrap to a readable width.
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kLabelChars);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addSpacing(6);
        m_boxes[i] = box;
    }
    auto* save = new QPushButton(QStringLiteral("&Сохранить"));
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Отмена"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TFrmEditOkatoBonus::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TFrmEditOkatoBonus::Load()
{
    const std::array<QString, 3> texts = TcOktmoReads::ReliefTexts(m_objectId);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(texts[i]);
}

// A blank box is written back as "0" and read as 0. NaN, infinity and negative numbers are
// rejected like text that does not parse. On failure the earlier values are already filled in, but
// Save discards them.
bool TFrmEditOkatoBonus::ReadValues(std::array<double, 3>& values)
{
    const TcNumberFormat format = ProgramFormat();
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i]->text().trimmed().isEmpty())
            m_boxes[i]->setText(QStringLiteral("0"));
        // A negative relief would make the section's recount fail.
        if (!format.TryToDouble(m_boxes[i]->text(), values[i]) || !std::isfinite(values[i]) || values[i] < 0) {
            TErMessage::Warning(QStringLiteral("Введенные данные должны быть числом"), this);
            m_boxes[i]->setFocus();
            m_boxes[i]->selectAll();
            return false;
        }
    }
    return true;
}

// The amounts are stored as numbers, whatever separator the user's settings
// give them on the screen.
void TFrmEditOkatoBonus::Save()
{
    // ReadValues fills this as its std::array<double, 3>.
    TcOktmoOps::Reliefs values{};
    if (!ReadValues(values))
        return;
    TcOktmoOps::SaveReliefs(m_objectId, values);
    accept();
}

// Centres after the base show, when the frame size is known. Without a screen, the dialog stays
// where it is.
void TFrmEditOkatoBonus::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
