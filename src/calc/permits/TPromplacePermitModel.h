#pragma once

#include <QString>

// What a site view shows of the permits bound to its site: up to two lines
// of date, number and validity ("С <begin> по <end>"). The view owns the
// panels and fields and copies these values into them after Init and Update;
// dates are in the user's short date format.
class TPromplacePermitModel
{
public:
    // Height of the second line's panel when it is shown.
    static constexpr int SecondPanelHeight = 27;
    // Tint of the first line's date and number fields when no permit is
    // bound, as the colour value the view has always used (0xBBGGRR: red DF,
    // green E9, blue F5) and as an RGB value.
    static constexpr unsigned EmptyTintValue = 16116191;
    static constexpr unsigned EmptyTintRgb = 0xDFE9F5;

    QString FirstPermitDate;
    QString FirstPermitNumber;
    QString FirstPermitLifetime;
    QString SecondPermitDate;
    QString SecondPermitNumber;
    QString SecondPermitLifetime;
    // The second line is shown (its panel SecondPanelHeight high, the
    // container sized to both lines) only with two or more bindings.
    bool SecondPermitVisible = false;
    // No permit is bound: the first line's fields carry the tint.
    bool FirstPermitTinted = false;

    // Hides the second line and empties the six fields.
    void Init();
    void Update(int promId);

    int SecondPermitPanelHeight() const { return SecondPermitVisible ? SecondPanelHeight : 0; }

private:
    void Clear();
};
