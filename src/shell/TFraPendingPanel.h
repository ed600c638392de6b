#pragma once

#include <QWidget>

// A view of the main window whose content is not available yet: it shows
// its caption only.
class TFraPendingPanel : public QWidget
{
    Q_OBJECT

public:
    TFraPendingPanel(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
};
