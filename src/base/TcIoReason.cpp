#include "base/TcIoReason.h"

#include <QHash>

// POSIX locale.h: newlocale and locale_t, which <clocale> need not declare.
#include <locale.h> // NOLINT(modernize-deprecated-headers)

#include <cerrno>
#include <cstring>

namespace {
struct Known
{
    int code;
    const char* text;
};

// The reasons a user can do something about, in the words of a Russian
// desktop.
const Known kKnown[] = {
    {ENOSPC, "на диске нет свободного места"},
#ifdef EDQUOT
    {EDQUOT, "превышена дисковая квота"},
#endif
    {EFBIG, "файл слишком велик"},
    {EACCES, "нет прав доступа"},
    {EPERM, "операция не разрешена"},
    {EROFS, "диск доступен только для чтения"},
    {ENOENT, "файл или папка не найдены"},
    {ENOTDIR, "часть пути не является папкой"},
    {EISDIR, "по этому пути находится папка"},
    {EEXIST, "файл уже существует"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EMFILE, "открыто слишком много файлов"},
    {ENFILE, "открыто слишком много файлов"},
    {EIO, "ошибка ввода-вывода"},
    {EBUSY, "файл занят"},
    {ETXTBSY, "файл занят"},
    {ENOMEM, "недостаточно памяти"},
    {EXDEV, "перемещение на другой диск не поддерживается"},
    {EINVAL, "недопустимый аргумент"},
};

const char* KnownText(int code)
{
    for (const Known& known : kKnown)
        if (known.code == code)
            return known.text;
    return nullptr;
}

// strerror_r comes in two forms: the GNU one returns the text, the POSIX one
// fills the buffer and returns a status.
[[maybe_unused]] const char* ErrorText(const char* text, const char*)
{
    return text;
}

[[maybe_unused]] const char* ErrorText(int status, const char* buffer)
{
    return status == 0 ? buffer : "";
}

// The system's own text of a code in the user's language; strerror_r, as
// export threads may fail at the same time.
QString SystemText(int code)
{
#ifdef _WIN32
    return QString::fromLocal8Bit(std::strerror(code));
#else
    char buffer[256] = {};
    return QString::fromLocal8Bit(ErrorText(strerror_r(code, buffer, sizeof buffer), buffer));
#endif
}

// The English text of a code, as the C library gives it under the C locale
// and as Qt gives the common ones.
QString EnglishText(int code)
{
#ifdef _WIN32
    return QString::fromLocal8Bit(std::strerror(code));
#else
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c == static_cast<locale_t>(nullptr) ? QString() : QString::fromLocal8Bit(strerror_l(code, c));
#endif
}

// The database engine's reasons that come from the disk, in its words.
const struct
{
    const char* english;
    const char* russian;
} kEngine[] = {
    {"database or disk is full", "на диске нет свободного места"},
    {"disk I/O error", "ошибка ввода-вывода"},
    {"attempt to write a readonly database", "база данных доступна только для чтения"},
    {"database is locked", "база данных занята другой программой"},
    {"unable to open database file", "не удалось открыть файл базы данных"},
};

// English reason to code, for the known codes only.
const QHash<QString, int>& CodesByEnglishText()
{
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> result;
        for (const Known& known : kKnown)
            result.insert(EnglishText(known.code), known.code);
        return result;
    }();
    return codes;
}
}

QString TcIoReason::OfCode(int code)
{
    if (const char* text = KnownText(code))
        return QString::fromUtf8(text);
    return QStringLiteral("системная ошибка %1 (%2)").arg(code).arg(SystemText(code));
}

QString TcIoReason::OfText(const QString& text)
{
    const auto found = CodesByEnglishText().constFind(text);
    if (found != CodesByEnglishText().constEnd())
        return OfCode(*found);
    for (const auto& engine : kEngine)
        if (text == QLatin1String(engine.english))
            return QString::fromUtf8(engine.russian);
    return text;
}
