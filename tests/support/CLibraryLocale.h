#pragma once

#include <clocale>
#include <string>

// Sets the C library's number locale of the process for one test, as
// QCoreApplication does from a user's environment, and restores it after.
// Active() is false where the system lacks the locale.
class CLibraryLocale
{
public:
    explicit CLibraryLocale(const char* name) : m_saved(std::setlocale(LC_NUMERIC, nullptr))
    {
        m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~CLibraryLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }
    CLibraryLocale(const CLibraryLocale&) = delete;
    CLibraryLocale& operator=(const CLibraryLocale&) = delete;

    bool Active() const { return m_active; }

    static constexpr const char* kRussian = "ru_RU.UTF-8";

private:
    std::string m_saved;
    bool m_active = false;
};
