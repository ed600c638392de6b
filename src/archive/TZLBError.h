#pragma once

#include "base/TcError.h"

// An error of the archive container; its text is one of the container's own
// English messages, which callers and logs match literally.
class TZLBError : public TcError
{
public:
    using TcError::TcError;
};
