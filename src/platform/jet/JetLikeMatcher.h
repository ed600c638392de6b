#pragma once

#include <string>
#include <vector>

// The like operator: "%" any run, "_" one character, "[...]" one character
// of a list ("[a-z]" ranges, "[!...]" any character but those), so "[%]",
// "[_]" and "[[]" match the character itself; a "[" without a closing "]"
// is itself. Compared with the case folding of JetCollation.
class JetLikeMatcher
{
public:
    explicit JetLikeMatcher(const char* pattern, int size);
    bool Matches(const char* text, int size) const;

private:
    struct Element
    {
        enum class Kind { Run, One, List };
        Kind kind = Kind::List;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // List: inclusive ranges
        bool Accepts(char32_t c) const;
    };

    static void Fold(const char* text, int size, std::u32string& out);
    void Compile(const std::u32string& pattern);
    // Reads the list opening at `open`; false when no "]" closes it.
    bool CompileList(const std::u32string& pattern, size_t open, size_t& end);

    std::vector<Element> m_elements;
};
