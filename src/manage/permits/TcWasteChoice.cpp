/*
 * Pick returns a waste choice from a replaceable picker when one is set, otherwise from the waste
 * catalogue dialog. The picker lives in one function-local static, so SetPicker affects every
 * later Pick.
 */
#include "manage/permits/TcWasteChoice.h"

#include "catalog/TFrmWasteData.h"

std::optional<TcWasteChoice> TcWasteChoice::Pick(QWidget* owner)
{
    const Picker& picker = Current();
    // An empty std::function tests false, so clearing the picker returns to the dialog.
    return picker ? picker(owner) : FromDialog(owner);
}

void TcWasteChoice::SetPicker(Picker picker)
{
    Current() = std::move(picker);
}

TcWasteChoice::Picker& TcWasteChoice::Current()
{
    // Created on first use and shared by Pick and SetPicker.
    static Picker picker;
    return picker;
}

std::optional<TcWasteChoice> TcWasteChoice::FromDialog(QWidget* owner)
{
    TFrmWasteData dialog(owner);
    // Cancelling, or accepting without a selection of the shown kind, yields nothing: a custom
    // choice needs a non-negative id, a catalogue choice a non-empty code.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (dialog.IsCustomFKKO()) {
        if (dialog.SelectedCustom() < 0)
            return std::nullopt;
        return Custom(dialog.SelectedCustom());
    }
    if (dialog.SelectedFkko().isEmpty())
        return std::nullopt;
    return Catalogue(dialog.SelectedFkko());
}
