#pragma once

#include <QString>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The parts that the organisation's edit and creation dialogs share: text
// fields limited to their column's size and the small-business flag with its
// explanation button.
class TcOrgFormParts
{
public:
    static constexpr int TitleLength = 250;
    static constexpr int InnLength = 12;
    static constexpr int KppLength = 9;
    static constexpr int PhoneLength = 50;
    static constexpr int IndexLength = 6;
    static constexpr int AddressLength = 250;
    static constexpr int PersonLength = 100;

    // The one wording of a refused ИНН or КПП in both dialogs, with its cause.
    static QString InnError(const QString& inn);
    static QString KppError();

    static QLineEdit* Field(const char* name, int maxLength, QWidget* parent);
    // Digits only.
    static QLineEdit* DigitField(const char* name, int maxLength, QWidget* parent);

    // The flag "Автоматическая установка лимитов..." and "Подробнее о
    // функции...", which shows the explanation, in one row added to layout.
    static QCheckBox* AddSmallBusinessRow(QBoxLayout* layout, QWidget* parent);
};
