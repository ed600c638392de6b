#pragma once

#include <QWidget>

#include <memory>

// The skin holder: a window that is never shown and only owns the look of all
// windows, the Fusion style with the application style sheet (":/style.qss").
// Created after the version check, destroyed after the main window; the style
// sheet goes with it, and so do the counters of the long text fields
// (TcTextLimit).
class TFrmSkinManager : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmSkinManager(QWidget* parent = nullptr);
    ~TFrmSkinManager() override;

    static QString StyleSheet();

private:
    std::unique_ptr<QObject> m_textLimits;
};
