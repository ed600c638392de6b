#pragma once

#include <string>

// The like operator: "%" any run, "_" one character, compared with the case
// folding of JetCollation.
class JetLikeMatcher
{
public:
    explicit JetLikeMatcher(const char* pattern, int size);
    bool Matches(const char* text, int size) const;

private:
    static void Fold(const char* text, int size, std::u32string& out);

    std::u32string m_pattern;
};
