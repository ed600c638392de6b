/*
 * Process-wide cache from Jet statement text to translated SQL, holding up to 4000 entries under
 * one mutex.
 */
#include "platform/jet/JetTranslationCache.h"

JetTranslationCache& JetTranslationCache::Instance()
{
    static JetTranslationCache cache;
    return cache;
}

JetTranslationCache::JetTranslationCache() : m_cache(4000)
{
}

QString JetTranslationCache::Get(const QString& jetSql, const std::function<QString(const QString&)>& translate)
{
    {
        QMutexLocker lock(&m_mutex);
        if (const QString* found = m_cache.object(jetSql))
            return *found;
    }
    // Translated outside the lock; a failure throws and caches nothing.
    const QString sql = translate(jetSql);
    QMutexLocker lock(&m_mutex);
    // Two threads that miss on the same text both translate it; the later insert replaces the
    // earlier entry.
    m_cache.insert(jetSql, new QString(sql));
    return sql;
}
