#pragma once

#include "base/log/TErMessageBackend.h"

#include <memory>

class TErMessage
{
public:
    // Button codes, with the values of the system's own codes.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;

    static QString Caption();

    static void Info(const QString& text, QObject* owner = nullptr);
    static void Warning(const QString& text, QObject* owner = nullptr);
    static void Error(const QString& text, QObject* owner = nullptr);
    // Questions: a caller whose "ОК" or "Да" destroys data passes
    // TErRisk::Destructive, so that the box answers "Отмена" or "Нет" to Enter.
    static int OkCancel(const QString& text, QObject* owner = nullptr, TErRisk risk = TErRisk::Safe);
    static int YesNo(const QString& text, QObject* owner = nullptr, TErRisk risk = TErRisk::Safe);
    // The same under a caption of the caller's own.
    static int YesNo(const QString& text, const QString& caption, QObject* owner, TErRisk risk = TErRisk::Safe);
    // A yes/no question with a warning's picture, under a caption of the caller's own.
    static int YesNoWarning(const QString& text, const QString& caption, QObject* owner, TErRisk risk = TErRisk::Safe);

    static void SetBackend(std::shared_ptr<TErMessageBackend> backend);
    static std::shared_ptr<TErMessageBackend> Backend();
};
