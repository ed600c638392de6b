#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// The modal window "История обновлений": the program's version history
// (an HTML resource) and whether to show it at start, written to the
// setting show_updates_history when the window closes. The hint at the top
// tells where to find the history later; it is hidden when the window is
// opened from the About box.
class TFrmUpdatesHistory : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmUpdatesHistory(QWidget* owner, bool showTopHint = true);

    // The history text (HTML) from the program's resources.
    static QString HistoryText();

    // Every way of closing ends here.
    void done(int result) override;

private:
    void CreateWidgets(bool showTopHint);

    QLabel* lblTopHint = nullptr;
    QTextBrowser* txtHistory = nullptr;
    QCheckBox* chkShowOnStart = nullptr;
    QPushButton* btnClose = nullptr;
};
