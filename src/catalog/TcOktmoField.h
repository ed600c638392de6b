#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An OKTMO code field of a dialog: read-only, it shows the chosen code as
// "[code] territory" and is changed only through the OKTMO picker, which
// its button "..." and a double-click on it open.
class TcOktmoField : public QWidget
{
    Q_OBJECT

public:
    explicit TcOktmoField(QWidget* parent);

    QString Code() const { return m_code; }
    // Shows the code with its territory from the classifier; an empty code
    // shows an empty field.
    void SetCode(const QString& code);

    QLineEdit* Edit() const { return edtOktmo; }
    QToolButton* Button() const { return btnSelectOktmo; }

public Q_SLOTS:
    // Opens the picker; a choice replaces the code.
    void Select();

Q_SIGNALS:
    void CodeChanged(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const QString& code, const QString& region);

    QString m_code;
    QLineEdit* edtOktmo = nullptr;
    QToolButton* btnSelectOktmo = nullptr;
};
