/*
 * Owns the main window through a unique_ptr: it is created and initialised in the constructor and
 * freed with the controller.
 */
#include "shell/TMainFormController.h"

#include "shell/TFrmMain.h"

TMainFormController::TMainFormController() : m_mainForm(std::make_unique<TFrmMain>())
{
    m_mainForm->Init();
}

TMainFormController::~TMainFormController() = default;

void TMainFormController::Show()
{
}

TFrmMain* TMainFormController::MainForm() const
{
    return m_mainForm.get();
}
