#include "upgrade/TcUpdater.h"

bool TcUpdater::Check()
{
    return true; // accepts every database for now
}
