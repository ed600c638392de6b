#pragma once

// POSIX locale.h: locale_t and uselocale, which <clocale> need not declare.
#include <locale.h> // NOLINT(modernize-deprecated-headers)

#include <string>

// The C library's number formatting and reading (printf's "%g", strtod)
// follow LC_NUMERIC, which QCoreApplication sets from the user's environment:
// under a Russian locale "%g" writes "0,5". Files the program writes must not
// depend on that, so the process keeps LC_NUMERIC at "C"; what the user sees
// is formatted by QLocale, which reads the environment itself.
//
// An object of the class holds LC_NUMERIC at "C" for the calling thread while
// it lives, whatever the process's setting: code that calls a library which
// formats numbers with the C library (libxlsxwriter) holds one, so it is safe
// on its own. It must be destroyed on the thread that made it.
class TcNumericLocale
{
public:
    TcNumericLocale();
    ~TcNumericLocale();
    TcNumericLocale(const TcNumericLocale&) = delete;
    TcNumericLocale& operator=(const TcNumericLocale&) = delete;

    // Puts the whole process on LC_NUMERIC "C", the other categories left as
    // they are; called right after the QCoreApplication is constructed.
    static void UseCForProcess();

private:
#ifdef _WIN32
    int m_threadMode = 0;
    std::string m_previous;
#else
    locale_t m_own = nullptr;
    locale_t m_previous = nullptr;
#endif
};
