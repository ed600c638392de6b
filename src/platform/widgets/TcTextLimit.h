#pragma once

#include <QLabel>

#include <memory>

class QLineEdit;

// The limit of a long text field (a name, an address) shown while the user
// types: a small counter "12 / 255" at the right end of the field while it
// has the focus, and whenever it is full, then in the warning colour, since
// a longer text typed or pasted is cut there. Its tool tip names the limit.
// Short fields (codes, numbers) show their limit by their format and get no
// counter.
class TcTextLimit : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kLongField = 50;

    // The field's counter, attached now unless it has one; nullptr for a field
    // that is read-only or has no long limit.
    static TcTextLimit* Attach(QLineEdit* field);
    // Attaches a counter to every long field of the application when it first
    // takes the focus, for as long as the returned object lives.
    static std::unique_ptr<QObject> Watch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TcTextLimit(QLineEdit* field);
    void Refresh();
    void Place();

    QLineEdit* m_field;
    int m_rightMargin = 0;
};
