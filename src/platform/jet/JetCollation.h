#pragma once

struct sqlite3;

// The text order of the layer: Unicode case folding (Latin and Cyrillic
// alike, ё / Ё too), ё sorted right after е. Registered as the SQLite
// collation JETNOCASE (what the translation states where it must) and in
// place of NOCASE, the collation the text columns declare: stock SQLite
// tools read the file with their own NOCASE, the layer's connections compare
// every text column, its indexes included, in its own order.
class JetCollation
{
public:
    static constexpr const char* Name = "JETNOCASE";
    static constexpr const char* StoredName = "NOCASE";

    static void Register(sqlite3* db);
    static int Compare(const char* a, int aSize, const char* b, int bSize);
    // Reads one UTF-8 code point at `pos`, advancing it.
    static char32_t Decode(const unsigned char* text, int size, int& pos);
    static char32_t Fold(char32_t c);
};
