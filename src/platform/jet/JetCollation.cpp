/*
 * Provides a case-insensitive text order that is registered on a connection under two names.
 * SQLite hands the adapter raw UTF-8 byte runs, and Compare walks them code point by code point.
 * Each code point is case-folded and mapped to a sort key before comparing.
 */
#include "platform/jet/JetCollation.h"

#include <QChar>

#include <sqlite3.h>

namespace {

int CollationCallback(void*, int aSize, const void* a, int bSize, const void* b)
{
    return JetCollation::Compare(static_cast<const char*>(a), aSize, static_cast<const char*>(b), bSize);
}

unsigned AsciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32u : c;
}

// Sort key of a folded code point: ё goes between е and ж.
quint64 SortKey(char32_t folded)
{
    // Doubling leaves a free odd key after every code point; 0x451 takes the one after 0x435
    // (0x86B, between 0x86A and 0x86C).
    return folded == 0x451 ? 0x435u * 2 + 1 : quint64(folded) * 2;
}

} // namespace

void JetCollation::Register(sqlite3* db)
{
    sqlite3_create_collation_v2(db, Name, SQLITE_UTF8, nullptr, CollationCallback, nullptr);
    sqlite3_create_collation_v2(db, StoredName, SQLITE_UTF8, nullptr, CollationCallback, nullptr);
}

char32_t JetCollation::Decode(const unsigned char* text, int size, int& pos)
{
    const unsigned c = text[pos++];
    if (c < 0x80)
        return c;
    // The lead byte gives the count of continuation bytes, and the mask keeps its payload bits.
    // For example, D1 91 gives 0x11, then (0x11 << 6) | 0x11 = 0x451. Reading stops early at the
    // end or at a non-continuation byte, which leaves pos on that byte.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = c & (0x3F >> extra);
    while (extra-- > 0 && pos < size && (text[pos] & 0xC0) == 0x80)
        code = (code << 6) | (text[pos++] & 0x3F);
    return code;
}

char32_t JetCollation::Fold(char32_t c)
{
    if (c < 0x80)
        return AsciiLower(static_cast<unsigned char>(c));
    return QChar::toCaseFolded(c);
}

int JetCollation::Compare(const char* a, int aSize, const char* b, int bSize)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    int i = 0;
    int j = 0;
    // ASCII fast path; both sides stay on character boundaries.
    while (i < aSize && j < bSize && ua[i] < 0x80 && ub[j] < 0x80) {
        const unsigned ca = AsciiLower(ua[i]);
        const unsigned cb = AsciiLower(ub[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    while (i < aSize && j < bSize) {
        const quint64 ka = SortKey(Fold(Decode(ua, aSize, i)));
        const quint64 kb = SortKey(Fold(Decode(ub, bSize, j)));
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    // When one text is a prefix of the other after folding, the shorter sorts first; texts equal
    // after folding return 0.
    if (i < aSize)
        return 1;
    return j < bSize ? -1 : 0;
}
