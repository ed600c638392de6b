#pragma once

#include "catalog/TFrmSelectOKATO.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "support/WidgetDriver.h"

#include <QPushButton>

#include <functional>

// Answers the classifier pickers as a user would: the code typed into the
// box "Код", then "Выбрать". A picker paints its wait window while it loads,
// which runs pending timers before the picker is modal, so the answer waits
// for the picker to be the modal window.
class PickerDriver : public WidgetDriver
{
public:
    // Runs the action on the next picker of the class once it is modal; the
    // action must close it.
    template <typename Picker>
    static void WhenPicker(std::function<void(Picker*)> action, int attempts = 500)
    {
        QTimer::singleShot(10, [action = std::move(action), attempts]() mutable {
            auto* picker = qobject_cast<Picker*>(QApplication::activeModalWidget());
            if (picker)
                action(picker);
            else if (attempts > 0)
                WhenPicker<Picker>(std::move(action), attempts - 1);
            else
                ADD_FAILURE() << "no picker opened";
        });
    }

    // The next picker must be the OKTMO picker; `seen` tells it was.
    static void ChooseOktmo(const QString& code, bool* seen = nullptr)
    {
        WhenPicker<TFrmSelectOKTMO>([code, seen](TFrmSelectOKTMO* picker) { Choose(picker, code, seen); });
    }

    static void ChooseOkato(const QString& code, bool* seen = nullptr)
    {
        WhenPicker<TFrmSelectOKATO>([code, seen](TFrmSelectOKATO* picker) { Choose(picker, code, seen); });
    }

    static void Cancel(bool* seen = nullptr)
    {
        WhenPicker<QDialog>([seen](QDialog* picker) {
            if (seen)
                *seen = true;
            Child<QPushButton>(*picker, "btnCancel")->click();
        });
    }

private:
    static void Choose(QDialog* picker, const QString& code, bool* seen)
    {
        if (seen)
            *seen = true;
        Type(Child<QLineEdit>(*picker, "edtCode"), code);
        Child<QPushButton>(*picker, "btnSelect")->click();
        EXPECT_EQ(picker->result(), QDialog::Accepted);
    }
};
