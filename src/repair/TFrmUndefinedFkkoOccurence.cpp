/*
 * A modal choice among the candidate new codes. The candidates are copied into m_candidates, and
 * their texts fill the combo box in the same order, so a combo index is also an index into
 * m_candidates. The Select button from TcDialogButtons calls btnSelectClick, which stores that
 * candidate's code and accepts; SelectedCode stays empty otherwise.
 */
#include "repair/TFrmUndefinedFkkoOccurence.h"

#include "platform/widgets/TcDialogButtons.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TFrmUndefinedFkkoOccurence::TFrmUndefinedFkkoOccurence(QWidget* owner, const QVector<TcFkkoCandidate>& candidates)
    : QDialog(owner), m_candidates(candidates)
{
    setObjectName(QStringLiteral("TFrmUndefinedFkkoOccurence"));
    setWindowTitle(QStringLiteral("Выбор ФККО-2014"));

    auto* text = new QLabel(
        QStringLiteral("Вещество из ФККО-2003 может быть преобразовано в следующие коды ФККО-2014"));
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    cmbFkko = new QComboBox;
    cmbFkko->setObjectName(QStringLiteral("cmbFkko"));
    cmbFkko->setAccessibleName(QStringLiteral("Код ФККО-2014"));
    // Long titles are cut in the box and shown whole in the open list.
    cmbFkko->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sets the box's minimum width from a content length of 60 characters.
    cmbFkko->setMinimumContentsLength(60);
    for (const TcFkkoCandidate& candidate : m_candidates)
        cmbFkko->addItem(candidate.text);
    // With no candidates nothing is selected (index -1), so Select does nothing.
    cmbFkko->setCurrentIndex(m_candidates.isEmpty() ? -1 : 0);
    text->setBuddy(cmbFkko);
    auto* buttons = new TcDialogButtons(this, QStringLiteral("Выбрать"), QStringLiteral("btnSelect"),
                                        [this] { btnSelectClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(cmbFkko);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(560, 140);
}

void TFrmUndefinedFkkoOccurence::btnSelectClick()
{
    const int index = cmbFkko->currentIndex();
    // Guards the empty box, where currentIndex is -1.
    if (index < 0 || index >= m_candidates.size())
        return;
    // The code is returned, not the text shown in the box.
    m_selected = m_candidates[index].code;
    accept();
}
