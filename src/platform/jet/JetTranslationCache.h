#pragma once

#include <QCache>
#include <QMutex>
#include <QString>

#include <functional>

// Translations by statement text, shared by all connections and threads
// (a translation depends on the text alone). Bounded: statements that embed
// ids are many, and each is cheap to translate again.
class JetTranslationCache
{
public:
    static JetTranslationCache& Instance();

    QString Get(const QString& jetSql, const std::function<QString(const QString&)>& translate);

private:
    JetTranslationCache();

    QMutex m_mutex;
    QCache<QString, QString> m_cache;
};
