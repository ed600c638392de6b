/*
 * A modal dialog that works out the coefficient K to the payment norm for suspended matter from
 * the background concentration Сф, the chosen Сдоп and whether a discharge norm was set.
 * CreateControls builds the form, and Init then loads a state into it with signals held back.
 * After that, every user change to the radio buttons, the combo box or the Сф text, and every
 * focus gained by Сф, ends in ComputeK, which rewrites the read-only K field. Сф is parsed with
 * the decimal separator of the user's locale, both when K is computed and when OK is pressed.
 */
#include "manage/TFrmWaterCoef.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "base/TcNumberFormat.h"
#include "base/log/TErMessage.h"
#include "calc/factors/TcCoefHelper.h"
#include "platform/widgets/TcDialogButtons.h"
#include "platform/widgets/TcNumericInput.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kNormSet = QStringLiteral("был");
const QString kNormNotSet = QStringLiteral("не был");

// The program's number format: the separator of the user's settings.
TcNumberFormat ProgramFormat()
{
    // A locale whose separator is longer than one character falls back to '.', so parsing and
    // formatting still get a single separator character.
    const QString point = QLocale().decimalPoint();
    return TcNumberFormat(point.size() == 1 ? point.at(0) : QLatin1Char('.'));
}

QLabel* Text(const QString& text, const char* name = nullptr)
{
    auto* label = new QLabel(text);
    if (name)
        label->setObjectName(QLatin1String(name));
    // The blanks lay out the formula; a screen reader reads the words alone.
    if (text.trimmed() != text)
        label->setAccessibleName(text.trimmed());
    return label;
}

// The explanation under a radio button, indented to the button's text.
QLayout* Explained(QRadioButton* button, const QString& explanation)
{
    auto* layout = new QVBoxLayout;
    layout->setSpacing(2);
    layout->addWidget(button);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(22);
    indented->addWidget(Text(explanation));
    layout->addLayout(indented);
    return layout;
}
}

TFrmWaterCoef::TFrmWaterCoef(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmWaterCoef"));
    setWindowTitle(QStringLiteral("Коэффициент к нормативу платы для взвешенных веществ"));
    CreateControls();
    // Must come after CreateControls, since Init writes into the controls. The norm starts as "не
    // был", so K starts as 1.
    Init(false, TcCoefHelper::SDopOrdinary, 0.25);
}

void TFrmWaterCoef::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Text(QStringLiteral("Коэффициент рассчитывается по следующей формуле:")));
    layout->addLayout(CreateFormula());
    layout->addWidget(Text(QStringLiteral("где:")));
    layout->addWidget(Text(QStringLiteral("Сф - фоновая концентрация взвешенных веществ в воде водного объекта, "
                                          "использованная при расчете \nпредельно допустимого сброса;")));
    layout->addWidget(
        Text(QStringLiteral("Сдоп - допустимое увелечение содержания взвешенных веществ для водного объекта.")));

    // Init replaces this text at once with the value formatted in the user's locale.
    m_txtSf = new QLineEdit(QStringLiteral("0,25"));
    m_txtSf->setObjectName(QStringLiteral("txtSf"));
    m_txtSf->setMaxLength(kMaxLength);
    // The width fits about 14 average characters, whatever the font.
    m_txtSf->setFixedWidth(m_txtSf->fontMetrics().averageCharWidth() * 14);
    TcNumericInput::InstallDecimal(m_txtSf);
    // The dialog's own eventFilter recomputes K when this field gains the focus.
    m_txtSf->installEventFilter(this);
    auto* sf = new QHBoxLayout;
    QLabel* sfLabel = Text(QStringLiteral("Сф ="), "lblSf");
    sfLabel->setBuddy(m_txtSf);
    sf->addWidget(sfLabel);
    sf->addWidget(m_txtSf);
    sf->addWidget(Text(QStringLiteral(", мг/дм3")));
    sf->addStretch(1);
    layout->addSpacing(6);
    layout->addLayout(sf);

    m_chkDop25 = new QRadioButton(QStringLiteral("Сдоп = 0,25 мг/дм3"));
    m_chkDop25->setObjectName(QStringLiteral("chkDop25"));
    m_chkDop75 = new QRadioButton(QStringLiteral("Сдоп = 0,75 мг/дм3"));
    m_chkDop75->setObjectName(QStringLiteral("chkDop75"));
    layout->addLayout(Explained(m_chkDop25, QStringLiteral("Для водных объектов, имеющих рыбохозяйственное значение "
                                                           "первой категории, а также для\nводных объектов, "
                                                           "использующихся для питьевого и хозяйственно-бытового "
                                                           "водоснабжения.")));
    layout->addLayout(Explained(m_chkDop75, QStringLiteral("Для водных объектов, имеющих рыбохозяйственное значение "
                                                           "второй категории, а также для\nобъектов, использующихся "
                                                           "в черте населенных мест (за исключением использования "
                                                           "для\nпитьевого и хозяйственно-бытового водоснабжения).")));
    layout->addSpacing(6);
    layout->addLayout(CreateNorm());

    m_txtK = new QLineEdit;
    m_txtK->setObjectName(QStringLiteral("txtK"));
    m_txtK->setReadOnly(true);
    m_txtK->setMaxLength(kMaxLength);
    m_txtK->setFixedWidth(m_txtK->fontMetrics().averageCharWidth() * 24);
    auto* k = new QHBoxLayout;
    QLabel* kLabel = Text(QStringLiteral("К = "), "lblK");
    kLabel->setBuddy(m_txtK);
    k->addWidget(kLabel);
    k->addWidget(m_txtK);
    k->addStretch(1);
    layout->addSpacing(6);
    layout->addLayout(k);
    layout->addWidget(new TcDialogButtons(this, QStringLiteral("ОК"), QStringLiteral("btnOk"), [this] { Confirm(); }));

    // clicked and activated fire only on user action, not on setChecked or setCurrentIndex, so
    // Init calls ComputeK itself.
    connect(m_chkDop25, &QRadioButton::clicked, this, &TFrmWaterCoef::ComputeK);
    connect(m_chkDop75, &QRadioButton::clicked, this, &TFrmWaterCoef::ComputeK);
    connect(m_cmbNorm, &QComboBox::activated, this, &TFrmWaterCoef::ComputeK);
    // The key filter cleans the text first, from within the change: K
    // follows the cleaned text once, not the text before the cleaning.
    connect(m_txtSf, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_txtSf->text())
            ComputeK();
    });
}

// "K = " beside the fraction 1 / (Сф + Сдоп), drawn with a rule of underscores.
QLayout* TFrmWaterCoef::CreateFormula()
{
    auto* fraction = new QVBoxLayout;
    fraction->setSpacing(0);
    // Three centred labels stacked with no spacing: numerator, rule and denominator.
    for (const QString& part : {QStringLiteral("1"), QStringLiteral("___________"), QStringLiteral("Сф + Сдоп")}) {
        QLabel* label = Text(part);
        label->setAlignment(Qt::AlignHCenter);
        fraction->addWidget(label);
    }
    auto* formula = new QHBoxLayout;
    formula->addSpacing(40);
    formula->addWidget(Text(QStringLiteral("K = ")));
    formula->addLayout(fraction);
    formula->addStretch(1);
    return formula;
}

QLayout* TFrmWaterCoef::CreateNorm()
{
    m_cmbNorm = new QComboBox;
    m_cmbNorm->setObjectName(QStringLiteral("cmbNorm"));
    // The order matters: index 0 is "был", which Init selects for rbKEnabled = true, and
    // RbKEnabled compares against that text.
    m_cmbNorm->addItems({kNormSet, kNormNotSet});
    auto* layout = new QVBoxLayout;
    layout->setSpacing(2);
    QLabel* sentence = Text(QStringLiteral("Для сброса взвешенных веществ с данного объекта негативного воздействия"));
    sentence->setBuddy(m_cmbNorm);
    layout->addWidget(sentence);
    auto* line = new QHBoxLayout;
    line->addWidget(m_cmbNorm);
    line->addWidget(Text(QStringLiteral("установлен")));
    line->addWidget(Text(QStringLiteral("норматив предельно допустимых сбросов взвешенных веществ.")));
    line->addStretch(1);
    layout->addLayout(line);
    return layout;
}

void TFrmWaterCoef::Init(bool rbKEnabled, double sDop, double cf)
{
    // Without the blocker, setText would emit textChanged and compute K while the combo box and
    // radio buttons still hold their old state. K is computed once at the end instead.
    const QSignalBlocker quiet(m_txtSf);
    // Formatted with QLocale(), the same locale ProgramFormat takes its separator from, so ReadSf
    // can read the text back.
    m_txtSf->setText(TcFieldValue::FormatDouble(cf, QLocale()));
    m_cmbNorm->setCurrentIndex(rbKEnabled ? 0 : 1);
    // Any Сдоп but 0,25 is shown as 0,75.
    (sDop == TcCoefHelper::SDopStrict ? m_chkDop25 : m_chkDop75)->setChecked(true);
    ComputeK();
}

bool TFrmWaterCoef::ReadSf(double& value)
{
    // On failure the user sees the rejected text quoted, and the caller gets false with value not
    // to be trusted.
    if (ProgramFormat().TryToDouble(m_txtSf->text(), value))
        return true;
    TErMessage::Error(QStringLiteral("Значение \"%1\" не является числом").arg(m_txtSf->text()), this);
    return false;
}

void TFrmWaterCoef::ComputeK()
{
    // With no norm set, K is fixed at 1 and Сф is not read, so a bad Сф raises no message here.
    if (!RbKEnabled()) {
        m_txtK->setText(QStringLiteral("1"));
        return;
    }
    double cf = 0.0;
    if (!ReadSf(cf))
        return;
    // The result is shown with the locale's separator. The radio buttons decide Сдоп through
    // SDop().
    m_txtK->setText(ProgramFormat().ToString(TcCoefHelper::GetRbK(true, cf, SDop())));
}

// Сф is taken as a number on OK: a text that is none keeps the dialog open.
void TFrmWaterCoef::Confirm()
{
    // Сф is checked even when K is fixed at 1, so an unreadable Сф blocks OK in every state.
    double cf = 0.0;
    if (!ReadSf(cf)) {
        m_txtSf->setFocus();
        return;
    }
    accept();
}

QString TFrmWaterCoef::KText() const
{
    return m_txtK->text();
}

double TFrmWaterCoef::Cf() const
{
    // After an accepted dialog this parse succeeds, since Confirm already read the same text.
    return ProgramFormat().ToDouble(m_txtSf->text());
}

bool TFrmWaterCoef::RbKEnabled() const
{
    // The answer depends on the visible text, not on the index, so it must match kNormSet exactly.
    return m_cmbNorm->currentText() == kNormSet;
}

double TFrmWaterCoef::SDop() const
{
    // Only two values can come back, whatever sDop Init was given.
    return m_chkDop25->isChecked() ? TcCoefHelper::SDopStrict : TcCoefHelper::SDopOrdinary;
}

// K follows Сф when the field gains the focus, unless the focus only comes
// back from a message box, which would show the same message again.
bool TFrmWaterCoef::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtSf && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns after a window switch or a popup (such as the error box of ReadSf) is
        // ignored, which prevents a loop of repeated messages.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ComputeK();
    }
    // The event is passed on, so the line edit still handles the focus normally.
    return QDialog::eventFilter(watched, event);
}

void TFrmWaterCoef::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame size is known only once the dialog is shown, so centring on the screen's free area
    // happens here. A dialog without a screen keeps its place.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
