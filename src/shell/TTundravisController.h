#pragma once

// Base of the start-up controllers. Holds no state; the controllers live for
// the duration of TApplicationController::Run.
class TTundravisController
{
public:
    TTundravisController() = default;
    virtual ~TTundravisController() = default;

    TTundravisController(const TTundravisController&) = delete;
    TTundravisController& operator=(const TTundravisController&) = delete;
};
