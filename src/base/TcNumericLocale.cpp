/*
 * Implements the scoped switch of LC_NUMERIC to "C" in two ways. On Windows the calling thread
 * gets its own locale, its old LC_NUMERIC name is saved and restored, and the thread mode goes
 * back to what it was. Elsewhere a copy of the thread's current locale with only its number
 * category set to "C" is installed for the thread, and the earlier locale comes back in the
 * destructor. UseCForProcess changes the process setting instead.
 */
#include "base/TcNumericLocale.h"

#include <clocale>

#ifdef _WIN32

TcNumericLocale::TcNumericLocale() : m_threadMode(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied, since the next setlocale call may overwrite the text the pointer refers
    // to.
    m_previous = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "C");
}

TcNumericLocale::~TcNumericLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
    _configthreadlocale(m_threadMode);
}

#else

TcNumericLocale::TcNumericLocale()
{
    // The thread's current locale with only its number category replaced.
    const locale_t current = duplocale(uselocale(static_cast<locale_t>(nullptr)));
    if (current == static_cast<locale_t>(nullptr))
        return;
    // On success newlocale takes over the copy, so the copy is freed here only on failure. When
    // either step fails m_own stays null, and the destructor then changes nothing.
    m_own = newlocale(LC_NUMERIC_MASK, "C", current);
    if (m_own == static_cast<locale_t>(nullptr)) {
        freelocale(current);
        return;
    }
    m_previous = uselocale(m_own);
}

TcNumericLocale::~TcNumericLocale()
{
    if (m_own == static_cast<locale_t>(nullptr))
        return;
    uselocale(m_previous);
    freelocale(m_own);
}

#endif

void TcNumericLocale::UseCForProcess()
{
    // Once at start-up, before the program starts a thread.
    std::setlocale(LC_NUMERIC, "C"); // NOLINT(concurrency-mt-unsafe)
}
