#include "base/TcNumericLocale.h"
#include "support/TestLocale.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TestLocale::Apply();
    QApplication app(argc, argv);
    // As the program does.
    TcNumericLocale::UseCForProcess();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
