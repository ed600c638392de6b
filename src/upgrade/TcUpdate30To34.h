#pragma once

// The steps from 3.0 to 3.4: permit day counts and the small-business flag
// (3.2), the associated-gas coefficient and new update addresses (3.3), and
// OKTMO codes beside the OKATO codes of sections and fixed sites (3.4).
class TcUpdate30To34
{
public:
    static void Update30To32();
    static void Update32To33();
    // Before the step to 3.4: the copy "object_34.bak", unless it exists.
    static void Backup34();
    static void Update33To34();

private:
    static void AddOktmo(const char* table, const char* key);
};
