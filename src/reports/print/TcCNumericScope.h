#pragma once

#include <string>

#if !defined(_WIN32)
#include <locale.h>
#endif

// The C rules for numbers on the calling thread while the scope lives.
// libxlsxwriter prints the numbers of a workbook (values, row heights, column
// widths) with the C library, which follows the locale the program runs
// under: a Russian one writes "1,5", which no reader takes for a number. The
// rest of the program and the other threads keep their locale.
class TcCNumericScope
{
public:
    TcCNumericScope();
    ~TcCNumericScope();
    TcCNumericScope(const TcCNumericScope&) = delete;
    TcCNumericScope& operator=(const TcCNumericScope&) = delete;

private:
#if defined(_WIN32)
    int m_perThread = 0;
    std::string m_saved;
#else
    locale_t m_numeric = locale_t(0);
    locale_t m_saved = locale_t(0);
#endif
};
