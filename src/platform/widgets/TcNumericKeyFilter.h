#pragma once

#include <QObject>

class QLineEdit;

// Filters the keys typed into a decimal field and cleans its text after each
// change, through the program's numeric input rules (TcNumFormatter).
class TcNumericKeyFilter : public QObject
{
    Q_OBJECT

public:
    TcNumericKeyFilter(QLineEdit* field, int decimals);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CleanText();

    QLineEdit* m_field;
    int m_decimals;
    bool m_cleaning = false;
};
