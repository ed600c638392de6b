#include "platform/jet/JetLikeMatcher.h"

#include "platform/jet/JetCollation.h"

JetLikeMatcher::JetLikeMatcher(const char* pattern, int size)
{
    Fold(pattern, size, m_pattern);
}

void JetLikeMatcher::Fold(const char* text, int size, std::u32string& out)
{
    out.clear();
    const auto* u = reinterpret_cast<const unsigned char*>(text);
    int pos = 0;
    while (pos < size)
        out.push_back(JetCollation::Fold(JetCollation::Decode(u, size, pos)));
}

bool JetLikeMatcher::Matches(const char* text, int size) const
{
    thread_local std::u32string value;
    Fold(text, size, value);
    const std::u32string& p = m_pattern;
    size_t t = 0;
    size_t q = 0;
    size_t starP = std::u32string::npos;
    size_t starT = 0;
    while (t < value.size()) {
        if (q < p.size() && (p[q] == U'_' || (p[q] != U'%' && p[q] == value[t]))) {
            ++q;
            ++t;
        } else if (q < p.size() && p[q] == U'%') {
            starP = q++;
            starT = t;
        } else if (starP != std::u32string::npos) {
            q = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (q < p.size() && p[q] == U'%')
        ++q;
    return q == p.size();
}
