#include "reports/print/TcXlsxBook.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// The library's English reason does not reach the user: a book that cannot
// be written says why in Russian, with the system's reason.
TEST(TcXlsxBookTest, AFailedWriteIsExplainedInRussian)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("нет/книга.xlsx"));
    TcXlsxBook book(path, folder.path());
    book.AddSheet(QStringLiteral("Лист"));
    try {
        book.Close();
        ADD_FAILURE() << "no error";
    } catch (const TcError& error) {
        EXPECT_TRUE(
            error.Message().endsWith(QStringLiteral(": не удалось создать файл книги: файл или папка не найдены")))
            << error.Message().toStdString();
    }
}

} // namespace
