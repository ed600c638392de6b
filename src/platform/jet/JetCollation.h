#pragma once

struct sqlite3;

// The text order of the layer, registered as the SQLite collation JETNOCASE
// and attached to every text column the layer creates: Unicode case folding
// (Latin and Cyrillic alike, ё / Ё too), ё sorted right after е.
class JetCollation
{
public:
    static constexpr const char* Name = "JETNOCASE";

    static void Register(sqlite3* db);
    static int Compare(const char* a, int aSize, const char* b, int bSize);
    // Reads one UTF-8 code point at `pos`, advancing it.
    static char32_t Decode(const unsigned char* text, int size, int& pos);
    static char32_t Fold(char32_t c);
};
