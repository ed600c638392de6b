#pragma once

#include "ops/permits/TcPermitOps.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class TcDateEdit;
class TcDialogButtons;

// The fields of a permit shared by the create and the edit dialog: the
// permit's date, number, validity and comment, checked in a fixed order
// before anything is written. Dates are written as the user's short date.
class TFrmCertFields : public QDialog
{
    Q_OBJECT

public:
    static constexpr int CommentLength = 255;
    static constexpr int NumberLength = 255;

protected:
    TFrmCertFields(QWidget* owner, const QString& className, const QString& caption);

    // Each failed check shows its error, puts the focus on the field and
    // stops; true when all pass.
    bool Validate();
    // Called by "Выбрать".
    virtual void Save() = 0;

    QDate PermitDate() const;
    QDate Begin() const;
    QDate End() const;
    QString Number() const;
    QString Comment() const;
    // The five fields as typed.
    TcPermitOps::TFields TypedFields() const;
    void SetFields(const QDate& date, const QString& number, const QDate& begin, const QDate& end,
                   const QString& comment);

private:
    void CreateControls();
    bool Refuse(const QString& text, QWidget* field);

    TcDateEdit* m_edtDate = nullptr;
    QLineEdit* m_edtNumber = nullptr;
    TcDateEdit* m_edtBegin = nullptr;
    TcDateEdit* m_edtEnd = nullptr;
    QLineEdit* m_edtComment = nullptr;
    TcDialogButtons* m_buttons = nullptr;
};
