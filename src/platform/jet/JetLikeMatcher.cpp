/*
 * Compiles a Jet like pattern once into a list of elements, after case-folding it. Matches folds
 * each value the same way and walks it against those elements. The walk keeps one backtrack point
 * at the last "%" and moves it forward one character at a time on a mismatch.
 */
#include "platform/jet/JetLikeMatcher.h"

#include "platform/jet/JetCollation.h"

JetLikeMatcher::JetLikeMatcher(const char* pattern, int size)
{
    std::u32string folded;
    Fold(pattern, size, folded);
    Compile(folded);
}

void JetLikeMatcher::Fold(const char* text, int size, std::u32string& out)
{
    out.clear();
    const auto* u = reinterpret_cast<const unsigned char*>(text);
    int pos = 0;
    // Each code point is decoded from UTF-8 and folded by JetCollation. Patterns and values pass
    // through the same fold, which makes the comparison case-insensitive.
    while (pos < size)
        out.push_back(JetCollation::Fold(JetCollation::Decode(u, size, pos)));
}

bool JetLikeMatcher::Element::Accepts(char32_t c) const
{
    // A run never accepts a single character, because Matches handles it. "_" accepts any
    // character. A list accepts characters inside any of its ranges, and negation inverts that.
    switch (kind) {
    case Kind::Run:
        return false;
    case Kind::One:
        return true;
    case Kind::List:
        break;
    }
    bool inList = false;
    for (const auto& [low, high] : ranges)
        inList = inList || (c >= low && c <= high);
    return inList != negated;
}

void JetLikeMatcher::Compile(const std::u32string& pattern)
{
    size_t i = 0;
    while (i < pattern.size()) {
        const char32_t c = pattern[i];
        size_t end = i + 1;
        // When no "]" closes the list, the "[" falls through and is compiled as a literal
        // character.
        if (c == U'[' && CompileList(pattern, i, end)) {
            i = end;
            continue;
        }
        Element element;
        if (c == U'%')
            element.kind = Element::Kind::Run;
        else if (c == U'_')
            element.kind = Element::Kind::One;
        else
            element.ranges.emplace_back(c, c);
        m_elements.push_back(std::move(element));
        i = end;
    }
}

bool JetLikeMatcher::CompileList(const std::u32string& pattern, size_t open, size_t& end)
{
    size_t start = open + 1;
    Element element;
    if (start < pattern.size() && pattern[start] == U'!') {
        element.negated = true;
        ++start;
    }
    const size_t close = pattern.find(U']', start);
    if (close == std::u32string::npos)
        return false;
    for (size_t j = start; j < close;) {
        // A range needs a character after the "-" before the "]". So "[a-z]" is one range, while
        // in "[a-]" the "-" is a literal. For example, "[!0-9]" accepts any non-digit.
        if (j + 2 < close && pattern[j + 1] == U'-') {
            element.ranges.emplace_back(pattern[j], pattern[j + 2]);
            j += 3;
        } else {
            element.ranges.emplace_back(pattern[j], pattern[j]);
            ++j;
        }
    }
    m_elements.push_back(std::move(element));
    end = close + 1;
    return true;
}

bool JetLikeMatcher::Matches(const char* text, int size) const
{
    thread_local std::u32string value;
    Fold(text, size, value);
    const std::vector<Element>& p = m_elements;
    size_t t = 0;
    size_t q = 0;
    size_t starP = std::string::npos;
    size_t starT = 0;
    // On a mismatch after a "%", the run absorbs one more character and matching restarts after
    // it. For example, "%b" on "abb" first fails at "a" and then succeeds.
    while (t < value.size()) {
        if (q < p.size() && p[q].kind != Element::Kind::Run && p[q].Accepts(value[t])) {
            ++q;
            ++t;
        } else if (q < p.size() && p[q].kind == Element::Kind::Run) {
            starP = q++;
            starT = t;
        } else if (starP != std::string::npos) {
            q = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing "%" elements match the empty rest, so "ab%" matches "ab".
    while (q < p.size() && p[q].kind == Element::Kind::Run)
        ++q;
    return q == p.size();
}
