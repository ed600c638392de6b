#include "base/TcNumericLocale.h"
#include "base/log/TErRecordingBackend.h"
#include "support/TestLocale.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv)
{
    TestLocale::Apply();
    QCoreApplication app(argc, argv);
    // As the programs do.
    TcNumericLocale::UseCForProcess();
    // Tests never wait for a human: message boxes are recorded, not shown.
    TErMessage::SetBackend(std::make_shared<TErRecordingBackend>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
