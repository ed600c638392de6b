#pragma once

#include <QString>

// How a field element of a data packet is closed.
enum class TcPacketFieldForm {
    SelfClosing, // <FIELD ... />
    Empty,       // <FIELD ...></FIELD>
    Origin,      // <FIELD ...><PARAM Name="ORIGIN" ... /></FIELD>
};

// One column declaration of a data packet. The portal reads these literally,
// so the text is reproduced character for character, blanks included.
struct TcPacketFieldDef
{
    static constexpr int kNone = -1;

    const char* name;
    const char* type;
    int width = 0;        // 0: no WIDTH attribute
    int decimals = kNone; // kNone: no DECIMALS attribute
    bool required = false;
    const char* subtype = nullptr;
    const char* origin = nullptr; // "TABLE.FIELD"; set for the ORIGIN form only
    const char* inner = "";       // text between the tags of an empty element
    const char* originGap = " ";  // text between Name="ORIGIN" and Value=

    // The form of this field in a packet whose plain fields take plainForm.
    TcPacketFieldForm Form(TcPacketFieldForm plainForm) const;
    // The whole FIELD element on one line.
    QString Text(TcPacketFieldForm plainForm) const;

private:
    QString Attributes() const;
};
