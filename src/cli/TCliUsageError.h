#pragma once

#include "base/TcError.h"

// A command line that cannot be understood: the user gets the usage text.
class TCliUsageError : public TcError
{
public:
    using TcError::TcError;
};
