#include "reports/print/TcCNumericScope.h"

#include <clocale>

#if defined(_WIN32)

TcCNumericScope::TcCNumericScope() : m_perThread(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    m_saved = current ? current : "C";
    std::setlocale(LC_NUMERIC, "C");
}

TcCNumericScope::~TcCNumericScope()
{
    std::setlocale(LC_NUMERIC, m_saved.c_str());
    _configthreadlocale(m_perThread);
}

#else

// A copy of the thread's locale with the numbers of the C locale; when it
// cannot be made the thread keeps its own.
TcCNumericScope::TcCNumericScope()
{
    const locale_t base = duplocale(uselocale(locale_t(0)));
    if (base == locale_t(0))
        return;
    m_numeric = newlocale(LC_NUMERIC_MASK, "C", base);
    if (m_numeric == locale_t(0)) {
        freelocale(base);
        return;
    }
    m_saved = uselocale(m_numeric);
}

TcCNumericScope::~TcCNumericScope()
{
    if (m_numeric == locale_t(0))
        return;
    uselocale(m_saved);
    freelocale(m_numeric);
}

#endif
