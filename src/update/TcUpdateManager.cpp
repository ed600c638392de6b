/*
 * Runs the update in two phases over one list of three rows, kept in the order executable,
 * reference database, manual. Check rebuilds the list with the installed versions, downloads the
 * description into the working folder and marks each row whose offer is newer and has an address.
 * Update relies on those rows, so it must follow a successful Check. Update's steps run in a fixed
 * order: hash policy, download and unpack of every needed archive, a check of every unpacked file,
 * then installation of the database, the manual and lastly the program. Failures pass through
 * Failed, which records, logs and shows them.
 */
#include "update/TcUpdateManager.h"

#include "base/TcError.h"
#include "base/TcFileReplace.h"
#include "base/TcVersion.h"
#include "base/log/TErMessage.h"
#include "base/log/TcLogger.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"
#include "update/TcDownloadError.h"
#include "update/TcDownloader.h"
#include "update/TcProgramReplace.h"
#include "update/TcUpdateArchive.h"
#include "update/TcUpdateFileCheck.h"
#include "update/TcUpdateIni.h"
#include "update/TcUpdatePassword.h"
#include "update/TcUpdateVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <exception>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
using Kind = TcUpdateComponent::Kind;

const QString kServerKey = QStringLiteral("update_srv_1");
// The manual carries no version of its own, so the installed one is remembered in the local
// settings.
const QString kHelpVersionKey = QStringLiteral("help_version");
const QString kWorkFolder = QStringLiteral(".updates");
const QString kDescription = QStringLiteral("updates.ini");
// Backups written beside the live files before the reference database or the program is replaced.
const QString kReferenceBackup = QStringLiteral("objects.bak");
const QString kDataBackup = QStringLiteral("object.bak");
const QString kHelpFile = QStringLiteral("help.pdf");
const QString kWithoutHashKey = QStringLiteral("allow_update_without_hash");

// Generic texts shown to the user; the detailed cause goes to the log and Reason().
const QString kDownloadFailed = QStringLiteral(
    "При загрузке обновлений произошла ошибка. Проверьте соединение с интернетом");
const QString kUnpackFailed = QStringLiteral(
    "В процессе применения обновлений произошла ошибка. Проверьте соединение с интернетом");

// Executable names get .exe only on Windows.
QString Suffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

void RemoveIfExists(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

// Owner may read, write and execute; group and others may read and execute. Applied to the
// installed companion updater.
constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// A folder whose name starts with a dot is hidden on Linux; Windows wants
// the attribute.
void Hide(const QString& folder)
{
#ifdef Q_OS_WIN
    const std::wstring path = QDir::toNativeSeparators(folder).toStdWString();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
#else
    Q_UNUSED(folder);
#endif
}

// A row without an offer: offered, url and hash stay empty and need stays false until
// ReadComponents fills them.
TcUpdateComponent Row(Kind kind, const QString& subject, const QString& installed)
{
    TcUpdateComponent component;
    component.kind = kind;
    component.subject = subject;
    component.installed = installed;
    return component;
}

// Releases the storage layer and closes the database connections so their files can be copied
// over; each caller runs TcStorage::Init afterwards.
void CloseStorage()
{
    TcStorage::Free();
    TcDbHelper::Close();
}
} // namespace

TcUpdateManager::TcUpdateManager(QObject* parent)
    : QObject(parent), m_programFolder(QCoreApplication::applicationDirPath())
{
}

void TcUpdateManager::SetFolder(const QString& folder)
{
    m_folder = folder;
}

void TcUpdateManager::SetProgramFolder(const QString& folder)
{
    m_programFolder = folder;
}

void TcUpdateManager::SetTimeout(int milliseconds)
{
    m_descriptionLimits.stallMs = milliseconds;
    m_archiveLimits.stallMs = milliseconds;
}

void TcUpdateManager::SetLimits(const TcDownloadLimits& description, const TcDownloadLimits& archive)
{
    m_descriptionLimits = description;
    m_archiveLimits = archive;
}

const QString& TcUpdateManager::WithoutHashKey()
{
    return kWithoutHashKey;
}

void TcUpdateManager::SetStartUpdater(bool start)
{
    m_startUpdater = start;
}

QString TcUpdateManager::Folder() const
{
    // Resolved on every call, so the databases' folder in use at that moment decides it.
    return m_folder.isEmpty() ? TcDbHelper::DatabaseFolder() : m_folder;
}

QString TcUpdateManager::WorkFolder() const
{
    return QDir(Folder()).filePath(kWorkFolder);
}

QString TcUpdateManager::WorkPath(const QString& name) const
{
    return QDir(WorkFolder()).filePath(name);
}

QString TcUpdateManager::FolderPath(const QString& name) const
{
    return QDir(Folder()).filePath(name);
}

bool TcUpdateManager::HasServer()
{
    return !TcLocalConfig::GetVal(kServerKey).trimmed().isEmpty();
}

QString TcUpdateManager::ProgramFileName()
{
    return QStringLiteral("tundravis") + Suffix();
}

QString TcUpdateManager::UpdaterFileName()
{
    return QStringLiteral("tundravis-updater") + Suffix();
}

QString TcUpdateManager::InstalledExecutableVersion()
{
    return TcUpdateVersion::Normalize(TcVersion::Program());
}

QString TcUpdateManager::InstalledDictionaryVersion()
{
    // A reference database without a Version table counts as version 1.0, so any offer newer than
    // that is proposed.
    if (!TcDbHelper::SprTableExists(QStringLiteral("Version")))
        return TcUpdateVersion::Normalize(QStringLiteral("1.0"));
    return TcUpdateVersion::Normalize(
        TcDbHelper::SprScalarString(QStringLiteral("Version"), QStringLiteral("select [Version] from [Version]")));
}

QString TcUpdateManager::InstalledHelpVersion()
{
    return TcUpdateVersion::Normalize(TcLocalConfig::GetVal(kHelpVersionKey));
}

// The first row of the kind decides. Before any Check the list is empty and nothing is needed.
bool TcUpdateManager::Need(Kind kind) const
{
    for (const TcUpdateComponent& component : m_components) {
        if (component.kind == kind)
            return component.need;
    }
    return false;
}

TcUpdateComponent& TcUpdateManager::Component(Kind kind)
{
    for (TcUpdateComponent& component : m_components) {
        if (component.kind == kind)
            return component;
    }
    // Reached only when the list lacks the kind, as before the first Check.
    throw TcError(QStringLiteral("Неизвестный компонент обновления"));
}

// Per kind: the archive to download, the file it must contain, further files it may contain and
// the progress label. The executable's extra is the companion updater. Help returns after the
// switch, so every path returns.
TcUpdateManager::Files TcUpdateManager::FilesOf(Kind kind)
{
    switch (kind) {
    case Kind::Executable:
        return {QStringLiteral("tundravis.zip"),
                ProgramFileName(),
                {UpdaterFileName()},
                QStringLiteral("Загрузка обновлений программы Tundravis")};
    case Kind::Dictionary:
        return {QStringLiteral("dictionary.zip"),
                TcDbHelper::ReferenceFileName(),
                {},
                QStringLiteral("Загрузка обновлений справочника")};
    case Kind::Help:
        break;
    }
    return {QStringLiteral("help.zip"), kHelpFile, {}, QStringLiteral("Загрузка обновлений помощи")};
}

TcUpdateManager::Status TcUpdateManager::Check()
{
    // Each Check starts from a clean state, so flags and reason describe only this run.
    m_needReboot = false;
    m_fail = false;
    m_updating = false;
    m_reason.clear();
    // Installed versions are read now from the open databases and settings. This order fixes the
    // indexes used by ReadComponents and Placeholders.
    m_components = {
        Row(Kind::Executable, QStringLiteral("Обновление программы Tundravis"), InstalledExecutableVersion()),
        Row(Kind::Dictionary, QStringLiteral("Обновление справочника"), InstalledDictionaryVersion()),
        Row(Kind::Help, QStringLiteral("Обновление помощи"), InstalledHelpVersion()),
    };
    const QString server = TcLocalConfig::GetVal(kServerKey).trimmed();
    if (server.isEmpty()) {
        m_reason = QStringLiteral("Адрес сервера обновлений (update_srv_1) не задан");
        return Status::NoServer;
    }
    // Only a working-folder failure sets Fail(); every other non-Newer status leaves it false.
    if (!PrepareWorkFolder()) {
        m_fail = true;
        return Status::NoFolder;
    }
    return Fetch(server);
}

bool TcUpdateManager::PrepareWorkFolder()
{
    // mkpath also succeeds when the folder already exists, so writability is tested separately.
    if (QDir().mkpath(WorkFolder()) && QFileInfo(WorkFolder()).isWritable()) {
        Hide(WorkFolder());
        return true;
    }
    m_reason = QStringLiteral("Не удалось создать каталог %1").arg(QDir::toNativeSeparators(WorkFolder()));
    return false;
}

TcUpdateManager::Status TcUpdateManager::Fetch(const QString& server)
{
    const QString description = WorkPath(kDescription);
    // A description left by an earlier run is removed first, so a failed download can never let a
    // stale file be read.
    RemoveIfExists(description);
    TcDownloader downloader;
    downloader.SetLimits(m_descriptionLimits);
    try {
        downloader.DownloadIndy(server + kDescription, description);
    } catch (const TcDownloadError& e) {
        m_reason = e.Reason();
        TcLogger::Error(QStringLiteral("Update check: ") + e.Reason());
        RemoveIfExists(description);
        // Refused means the server answered but its answer broke the limits. Any other download
        // error counts as the server being unavailable.
        return e.Refused() ? Status::Refused : Status::Unavailable;
    }
    try {
        ReadComponents(TcUpdateIni::Read(description));
    } catch (const TcError& e) {
        m_reason = e.Message();
        RemoveIfExists(description);
        return Status::BadDescription;
    }
    // The description is deleted on every outcome; only the rows keep what it said.
    RemoveIfExists(description);
    // Newer as soon as any one row is needed.
    return NeedExecutable() || NeedDictionary() || NeedHelp() ? Status::Newer : Status::Current;
}

void TcUpdateManager::ReadComponents(const TcUpdateIni& ini)
{
    // Section i belongs to row i. A missing or versionless section leaves its row without an offer
    // and with need false.
    const QString sections[] = {QStringLiteral("Executable"), QStringLiteral("Dictionary"), QStringLiteral("Help")};
    for (qsizetype i = 0; i < m_components.size(); ++i) {
        const TcUpdateEntry entry = ini.Section(sections[i]);
        TcUpdateComponent& component = m_components[i];
        if (!entry.Present)
            continue;
        component.offered = TcUpdateVersion::Normalize(entry.Version);
        component.url = entry.Url;
        component.hash = entry.Hash;
        // An offer without an address is still listed with its version, but it is never
        // downloaded.
        component.need = !entry.Url.isEmpty() && TcUpdateVersion::IsNewer(component.offered, component.installed);
    }
}

// Turns each Status into the window's message. WaitHidden goes out first so the waiting window
// does not cover the message. NoFolder is shown even when silent. BadDescription is only logged
// and emits no WaitHidden.
bool TcUpdateManager::CheckUpdates(bool silent)
{
    switch (Check()) {
    case Status::Newer:
        return true;
    case Status::NoServer:
        Q_EMIT WaitHidden();
        if (!silent)
            TErMessage::Warning(QStringLiteral("Не задан адрес сервера обновлений. Проверка обновлений невозможна."));
        return false;
    case Status::NoFolder:
        Q_EMIT WaitHidden();
        TErMessage::Warning(QStringLiteral("Не удается получить доступ к временному каталогу"));
        return false;
    case Status::Unavailable:
        Q_EMIT WaitHidden();
        if (!silent)
            TErMessage::Error(QStringLiteral("Сервер обновления недоступен. Проверьте соединение с интернетом"));
        return false;
    case Status::Refused:
        Q_EMIT WaitHidden();
        if (!silent)
            TErMessage::Error(QStringLiteral("Описание обновлений отклонено: ") + m_reason);
        return false;
    case Status::BadDescription:
        TcLogger::Error(QStringLiteral("Update check: ") + m_reason);
        return false;
    case Status::Current:
        break;
    }
    // Current: no row is newer.
    Q_EMIT WaitHidden();
    if (!silent)
        TErMessage::Info(QStringLiteral("Компоненты системы не нуждаются в обновлении"));
    return false;
}

// Uses the fixed row indexes. For example, an address ending in "v=%exever%" with 1.2 installed
// becomes "v=1.2".
QString TcUpdateManager::Placeholders(const QString& url) const
{
    return QString(url)
        .replace(QStringLiteral("%exever%"), m_components[0].installed)
        .replace(QStringLiteral("%sprver%"), m_components[1].installed)
        .replace(QStringLiteral("%helpver%"), m_components[2].installed);
}

bool TcUpdateManager::Update()
{
    // The window locks before any download starts.
    SetUpdating(true);
    // The rows' addresses are overwritten, so a second Update would find no placeholders left. A
    // new Check restores them from the description.
    for (TcUpdateComponent& component : m_components)
        component.url = Placeholders(component.url);
    try {
        // Short-circuit order: the hash policy is settled before anything downloads, and files are
        // checked only once every needed archive is unpacked.
        if (!AcceptMissingHashes() || !DownloadAll() || !CheckFiles()) {
            SetUpdating(false);
            return false;
        }
        RemoveIfExists(WorkPath(kDescription));
        // The program goes last because it may hand over to the companion updater and ask for a
        // restart.
        if (NeedDictionary())
            InstallDictionary();
        if (NeedHelp() && !InstallHelp()) {
            SetUpdating(false);
            return false;
        }
        // Without a program update, success is announced here; InstallExecutable shows its own
        // messages otherwise.
        if (NeedExecutable())
            InstallExecutable();
        else
            TErMessage::Info(QStringLiteral("Программа успешно обновлена"));
    } catch (const TcError& e) {
        Failed(e.Message(), e.Message());
        SetUpdating(false);
        return false;
    } catch (const std::exception& e) {
        // The engine's own errors while the settings are written.
        Failed(kUnpackFailed, QString::fromUtf8(e.what()));
        SetUpdating(false);
        return false;
    }
    SetUpdating(false);
    return true;
}

void TcUpdateManager::SetUpdating(bool updating)
{
    // Emits only on a real change, so the several exit paths send one signal each way.
    if (m_updating == updating)
        return;
    m_updating = updating;
    Q_EMIT UpdatingChanged(updating);
}

// text is what the user sees; reason is what the log and Reason() keep. The two differ when the
// shown message is generic.
void TcUpdateManager::Failed(const QString& text, const QString& reason)
{
    m_reason = reason;
    TcLogger::Error(QStringLiteral("Update: ") + reason);
    TErMessage::Error(text);
}

// Without a hash nothing tells the archive the server meant from another one.
bool TcUpdateManager::AcceptMissingHashes()
{
    // Collects the archive name of each needed row whose hash is blank or only spaces.
    QStringList archives;
    for (const TcUpdateComponent& component : std::as_const(m_components)) {
        if (component.need && component.hash.trimmed().isEmpty())
            archives << FilesOf(component.kind).archive;
    }
    if (archives.isEmpty())
        return true;
    const QString missing = QStringLiteral("Сервер обновлений не указал контрольную сумму архива %1")
                                .arg(archives.join(QStringLiteral(", ")));
    // Only the exact value "1" lets the install go on, and then the log and a warning both record
    // it.
    if (TcLocalConfig::GetVal(kWithoutHashKey) == QStringLiteral("1")) {
        TcLogger::Error(QStringLiteral("Update: ") + missing);
        TErMessage::Warning(missing + QStringLiteral(": архив будет установлен без проверки."));
        return true;
    }
    // The refusal tells the user which setting blocks it; the log keeps just the missing list.
    Failed(missing
               + QStringLiteral(". Обновление не установлено: установка без проверки контрольной суммы "
                                "запрещена в настройках программы."),
           missing);
    return false;
}

bool TcUpdateManager::DownloadAll()
{
    // Stops at the first failed row. Files already unpacked for earlier rows remain in the working
    // folder.
    for (const TcUpdateComponent& component : std::as_const(m_components)) {
        if (component.need && !Download(component))
            return false;
    }
    return true;
}

bool TcUpdateManager::Download(const TcUpdateComponent& component)
{
    const Files files = FilesOf(component.kind);
    const QString archive = WorkPath(files.archive);
    // Leftovers of an earlier run are removed first, so the later existence test sees only this
    // archive's files.
    RemoveIfExists(archive);
    RemoveIfExists(WorkPath(files.main));
    for (const QString& extra : files.extra)
        RemoveIfExists(WorkPath(extra));
    Q_EMIT StageChanged(files.label);
    Q_EMIT Progress(0);
    TcDownloader downloader;
    downloader.SetLimits(m_archiveLimits);
    // The downloader's progress is relayed as this object's Progress while the download runs.
    connect(&downloader, &TcDownloader::Progress, this, &TcUpdateManager::Progress);
    try {
        downloader.DownloadIndy(component.url, archive);
        // A hash mismatch is raised as a download error so that it shares the cleanup and
        // reporting below.
        if (!TcUpdateArchive::HashMatches(archive, component.hash))
            throw TcDownloadError(
                QStringLiteral("Контрольная сумма архива %1 не совпадает с объявленной сервером").arg(files.archive));
    } catch (const TcDownloadError& e) {
        RemoveIfExists(archive);
        // A refused download shows its reason to the user. Other errors show the generic
        // connection message, with the detail going to the log.
        Failed(e.Refused() ? QStringLiteral("Обновление не установлено: ") + e.Reason() : kDownloadFailed, e.Reason());
        return false;
    }
    return Unpack(files);
}

bool TcUpdateManager::Unpack(const Files& files)
{
    const QString archive = WorkPath(files.archive);
    try {
        // Everything unpacks into the working folder. Only the main file is required; the extra
        // files are optional.
        TcUpdateArchive::Unpack(archive, WorkFolder(), TcUpdatePassword::Value());
        if (!QFileInfo::exists(WorkPath(files.main)))
            throw TcError(QStringLiteral("В архиве %1 нет файла %2").arg(files.archive, files.main));
    } catch (const TcError& e) {
        RemoveIfExists(archive);
        RemoveIfExists(WorkPath(files.main));
        Failed(kUnpackFailed, e.Message());
        return false;
    }
    // The archive is deleted on success too; only the unpacked files stay for the check.
    RemoveIfExists(archive);
    return true;
}

// Every unpacked file is checked before the first one is installed, so a
// refused update leaves the installation as it was.
bool TcUpdateManager::CheckFiles()
{
    try {
        for (const TcUpdateComponent& component : std::as_const(m_components)) {
            if (component.need)
                CheckFiles(component);
        }
    } catch (const TcError& e) {
        // One refused file removes the unpacked files of every row, so nothing unchecked is left
        // for a later run.
        RemoveUnpacked();
        Failed(QStringLiteral("Обновление не установлено: ") + e.Message(), e.Message());
        return false;
    }
    return true;
}

void TcUpdateManager::CheckFiles(const TcUpdateComponent& component) const
{
    switch (component.kind) {
    case Kind::Executable: {
        // Every file the program replacement would install must pass, plus the companion updater
        // when the archive carried it. The check also makes each file executable.
        QStringList names = TcProgramReplace(WorkFolder(), m_programFolder).Files();
        if (QFileInfo::exists(WorkPath(UpdaterFileName())))
            names << UpdaterFileName();
        for (const QString& name : std::as_const(names))
            TcUpdateFileCheck::Executable(WorkPath(name));
        return;
    }
    case Kind::Dictionary:
        // Compared with the version this run's description offered.
        TcUpdateFileCheck::Dictionary(WorkPath(TcDbHelper::ReferenceFileName()), component.offered);
        return;
    case Kind::Help:
        TcUpdateFileCheck::Manual(WorkPath(kHelpFile));
        return;
    }
}

// Removes by name for every kind, needed or not, plus every file the program replacement lists.
// The archives are already gone after unpacking.
void TcUpdateManager::RemoveUnpacked()
{
    for (const TcUpdateComponent& component : std::as_const(m_components)) {
        const Files files = FilesOf(component.kind);
        RemoveIfExists(WorkPath(files.main));
        for (const QString& extra : files.extra)
            RemoveIfExists(WorkPath(extra));
    }
    for (const QString& name : TcProgramReplace(WorkFolder(), m_programFolder).Files())
        RemoveIfExists(WorkPath(name));
}

// The backup keeps the reference database the program ran with until now.
void TcUpdateManager::InstallDictionary()
{
    const QString reference = FolderPath(TcDbHelper::ReferenceFileName());
    const QString update = WorkPath(TcDbHelper::ReferenceFileName());
    // The connections close before the copy so the database file is free. Storage reopens on the
    // new file at the end.
    CloseStorage();
    if (QFileInfo::exists(reference))
        TcFileReplace::Copy(reference, FolderPath(kReferenceBackup));
    TcFileReplace::Copy(update, reference);
    TcFileReplace::Remove(update);
    TcStorage::Init();
}

bool TcUpdateManager::InstallHelp()
{
    const QString help = FolderPath(kHelpFile);
    // The installed manual is deleted first; if that fails, the update stops before copying.
    if (QFileInfo::exists(help) && !QFile::remove(help)) {
        Failed(QStringLiteral("При обновлении файла справки произошла ошибка. Пожалуйста, закройте программы, "
                              "использующие его, и повторите попытку."),
               QStringLiteral("Не удалось удалить %1").arg(help));
        return false;
    }
    TcFileReplace::Copy(WorkPath(kHelpFile), help);
    // The offered version is recorded only after the copy succeeds.
    TcLocalConfig::SetVal(kHelpVersionKey, Component(Kind::Help).offered);
    TcFileReplace::Remove(WorkPath(kHelpFile));
    return true;
}

// The program replaces itself only once it has closed: the companion updater
// does it from the working folder. Left for later (the command line), the
// program update has not been agreed to yet, so the new companion stays in
// the working folder with it.
void TcUpdateManager::InstallExecutable()
{
    // Storage closes while the data database is backed up, then reopens before the messages.
    CloseStorage();
    const QString data = FolderPath(TcDbHelper::DataFileName());
    if (QFileInfo::exists(data))
        TcFileReplace::Copy(data, FolderPath(kDataBackup));
    const QString updater = WorkPath(UpdaterFileName());
    const QString installed = QDir(m_programFolder).filePath(UpdaterFileName());
    // Only the companion is installed now. The program itself stays in the working folder for the
    // companion to move.
    if (m_startUpdater && QFileInfo::exists(updater)) {
        TcFileReplace::Copy(updater, installed);
        QFile::setPermissions(installed, kExecutable);
    }
    TcStorage::Init();
    // Cleared before the final messages so the window may close before the restart.
    SetUpdating(false);
    if (!m_startUpdater) {
        TErMessage::Info(QStringLiteral("Обновление программы загружено в каталог %1. Для его установки закройте "
                                        "программу и запустите %2.")
                             .arg(QDir::toNativeSeparators(WorkFolder()),
                                  QDir::toNativeSeparators(QFileInfo::exists(updater) ? updater : installed)));
        return;
    }
    // A failed start becomes a TcError, which Update's handler reports.
    if (!StartUpdater())
        throw TcError(
            QStringLiteral("Не удалось запустить программу обновления %1").arg(QDir::toNativeSeparators(installed)));
    TErMessage::Info(QStringLiteral("Обновления успешно загружены. Для их применения программа будет перезапущена"));
    // The restart is requested only after the companion has started.
    m_needReboot = true;
}

bool TcUpdateManager::StartUpdater()
{
    const QString updater = QDir(m_programFolder).filePath(UpdaterFileName());
    // The companion gets this process's id, the working folder as its source and the program
    // folder as its destination.
    const QStringList arguments = {QStringLiteral("--pid"),  QString::number(QCoreApplication::applicationPid()),
                                   QStringLiteral("--from"), WorkFolder(),
                                   QStringLiteral("--to"),   m_programFolder};
    if (!QProcess::startDetached(updater, arguments)) {
        TcLogger::Error(QStringLiteral("Update: cannot start ") + updater);
        return false;
    }
    TcLogger::Event(QStringLiteral("Создали процесс"));
    TcLogger::Event(QStringLiteral("Закрыли дескрипторы"));
    return true;
}
