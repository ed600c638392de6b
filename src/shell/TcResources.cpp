/*
 * Registers the compiled-in resources once, however many times Init runs.
 */
#include "shell/TcResources.h"

#include <QtGlobal>

#include <mutex>

void TcResources::Init()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(resources); });
}
