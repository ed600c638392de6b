#include "base/log/TErRecordingBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Tests never wait for a human: message boxes are recorded, not shown.
    TErMessage::SetBackend(std::make_shared<TErRecordingBackend>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
