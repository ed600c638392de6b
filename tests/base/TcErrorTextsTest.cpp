#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Sources whose English error texts stay: fixed texts of internals no user
// action reaches (calls the program never makes, a level outside 0..5, a
// model bound twice), and the engine's own words, which go to the log with
// the statement.
const char* const kKeptInEnglish[] = {
    "archive/",           "calc/factors/TcFactors.cpp", "calc/hierarchy/TcNodeLevel.cpp",
    "model/TFactors.cpp", "model/TQuarterModel.cpp",    "model/TYearModel.cpp",
    "platform/jet/",
};

// Words a Russian message may hold in Latin letters: names of programs and
// formats. Options ("--dir"), file names ("object.dll"), settings
// ("update_srv_1") and commands ("import-mdb") are told apart by their signs.
const QStringList kNames = {QStringLiteral("Access"), QStringLiteral("Excel"),     QStringLiteral("SQL"),
                            QStringLiteral("SQLite"), QStringLiteral("Tundravis"), QStringLiteral("XML"),
                            QStringLiteral("PDF"),    QStringLiteral("HTTP"),      QStringLiteral("ZIP")};

bool Kept(const QString& path)
{
    for (const char* kept : kKeptInEnglish)
        if (path.startsWith(QLatin1String(kept)))
            return true;
    return false;
}

// The text of an error raised with a literal: "throw TcError(QStringLiteral(
// "..." "..."))", and the same for every class named ...Error.
QStringList ErrorTexts(const QString& source)
{
    static const QRegularExpression raised(
        QStringLiteral(R"re((?<![:\w])[A-Z]\w*Error\(\s*QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList texts;
    for (auto match = raised.globalMatch(source); match.hasNext();) {
        QString text;
        for (auto part = piece.globalMatch(match.next().captured(1)); part.hasNext();)
            text += part.next().captured(1);
        texts << text;
    }
    return texts;
}

QStringList LatinWords(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral(R"([\s,;:()«»"'\\]+)"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    QString bare = text;
    bare.remove(QRegularExpression(QStringLiteral("%\\d")));
    QStringList words;
    for (const QString& word : bare.split(separators, Qt::SkipEmptyParts)) {
        const bool sign = word.contains(QLatin1Char('-')) || word.contains(QLatin1Char('_'))
                          || word.contains(QLatin1Char('.'));
        if (!sign && !kNames.contains(word) && word.contains(latin))
            words << word;
    }
    return words;
}

TEST(TcErrorTextsTest, TheWordsOfAnErrorTextItselfAreRussian)
{
    EXPECT_EQ(LatinWords(QStringLiteral("Не указан параметр %1")), QStringList());
    EXPECT_EQ(LatinWords(QStringLiteral("Файл object.dll: укажите --force (import-mdb, update_srv_1, Excel)")),
              QStringList());
    EXPECT_EQ(LatinWords(QStringLiteral("No quarter with key %1")), (QStringList{"No", "quarter", "with", "key"}));
    EXPECT_EQ(ErrorTexts(QStringLiteral("throw TcError(QStringLiteral(\"A \"\n  \"b %1\").arg(x)); "
                                        "TcLogger::Error(QStringLiteral(\"log only\"));")),
              QStringList{QStringLiteral("A b %1")});
}

// Every error the program raises with a text of its own may reach a message
// box or the error stream of the command line: none is in English.
TEST(TcErrorTextsTest, NoErrorTextOfTheSourcesIsEnglish)
{
    const QString root = QStringLiteral(TUNDRAVIS_SOURCE_DIR "/src/");
    QStringList english;
    int scanned = 0;
    for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString relative = path.mid(root.size());
        if (Kept(relative))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QString& text : ErrorTexts(QString::fromUtf8(file.readAll()))) {
            ++scanned;
            if (!LatinWords(text).isEmpty())
                english << relative + QStringLiteral(": ") + text;
        }
    }
    EXPECT_GT(scanned, 100);
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
}

} // namespace
