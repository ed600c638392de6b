#pragma once

// Registers the program's compiled-in resources (splash picture, style sheet).
// They live in a static library, whose registration the linker would drop
// unless something calls it; every user calls Init first. Safe to call often.
class TcResources
{
public:
    static void Init();
};
