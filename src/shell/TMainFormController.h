#pragma once

#include "shell/TTundravisController.h"

#include <memory>

class TFrmMain;

// Creates the main window (and runs its Init) on construction and destroys it
// on destruction.
class TMainFormController : public TTundravisController
{
public:
    TMainFormController();
    ~TMainFormController() override;

    // Nothing to do: the message loop shows the main window.
    void Show();

    TFrmMain* MainForm() const;

private:
    std::unique_ptr<TFrmMain> m_mainForm;
};
