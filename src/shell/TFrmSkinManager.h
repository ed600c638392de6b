#pragma once

#include <QWidget>

// The skin holder: a window that is never shown and only owns the look of all
// windows, the Fusion style with the application style sheet (":/style.qss").
// Created after the version check, destroyed after the main window; the style
// sheet goes with it.
class TFrmSkinManager : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmSkinManager(QWidget* parent = nullptr);
    ~TFrmSkinManager() override;

    static QString StyleSheet();
};
