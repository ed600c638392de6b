#pragma once

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

// The year dialog. Creation mode ("Добавление года") adds a year with the
// organisation's coefficient set; change mode ("Изменение года") renumbers a
// year and re-reads the inflation coefficients of its rows. The number must
// lie within the years of the inflation reference and be new for the
// organisation. Result OK when a year was created or changed. A new year
// proposes the current calendar year, or when the organisation has it the
// year after (never beyond the current year + 1), or else the latest year
// before the current one that is still free; a year outside the inflation
// reference is never proposed.
class TFrmYear : public QDialog
{
    Q_OBJECT

public:
    // Creation mode; `today` dates the proposal.
    TFrmYear(QWidget* owner, int orgId, const QDate& today = QDate::currentDate());
    // Change mode.
    TFrmYear(QWidget* owner, int yearId, int orgId);

    // The id of the year created; -1 before.
    int SelectedYearId() const { return selectedYearId; }

private Q_SLOTS:
    void btnOkClick();

private:
    void CreateWidgets();
    void Load(const QDate& today);
    // The year a new year proposes; 0 when none is free.
    int ProposedYear(const QDate& today) const;
    bool CheckYear(const QString& text);

    int orgId;
    int yearId;
    bool createNew;
    int firstYear = 0;
    int lastYear = 0;
    int previousYear = 0;
    int selectedYearId = -1;

    QLineEdit* edtYear = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
