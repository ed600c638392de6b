#pragma once

#include <QMainWindow>

// The main window. Closing asks the user for confirmation unless a start-up
// step has set "closing silently". Owned by TMainFormController.
class TFrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmMain(QWidget* parent = nullptr);

    // Start-up work that runs before the message loop.
    void Init();

    void SetClosingSilently(bool silently);
    bool ClosingSilently() const;
    // True once a close has been accepted.
    bool WasClosed() const;

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closingSilently = false;
    bool m_closed = false;
};
