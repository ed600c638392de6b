#pragma once

#include "ops/permits/TcPermitSubstances.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A waste kind chosen for a limit: a catalogue code, or the id of one of the
// organisation's own wastes outside the catalogue. Pick asks the user with
// the waste catalogue dialog; a picker set in its place answers instead
// (tests), so that the choice can be made without the dialog.
class TcWasteChoice
{
public:
    bool isCustom = false;
    QString fkko;
    int customId = -1;

    static TcWasteChoice Catalogue(const QString& fkko) { return {false, fkko, -1}; }
    static TcWasteChoice Custom(int customId) { return {true, QString(), customId}; }

    // The choice as the permit's substance operations take it.
    TcPermitSubstances::TWaste ForPermit() const { return {isCustom, fkko, customId}; }

    using Picker = std::function<std::optional<TcWasteChoice>(QWidget* owner)>;

    // Nothing when the user chose nothing.
    static std::optional<TcWasteChoice> Pick(QWidget* owner);
    // An empty picker brings the dialog back.
    static void SetPicker(Picker picker);

private:
    static Picker& Current();
    static std::optional<TcWasteChoice> FromDialog(QWidget* owner);
};
