#pragma once

#include "update/TcDownloadLimits.h"
#include "update/TcUpdateComponent.h"

#include <QList>
#include <QObject>
#include <QString>

class TcUpdateIni;

// The update of the program, its reference database and its manual from the
// update server named by the setting "update_srv_1": the check, the download
// and the installation behind the update window, without the window. The
// window shows Components() as its rows, StageChanged as its progress label,
// Progress on its bar, and refuses to close while Updating() is set. Messages
// go through TErMessage, so the command line prints them.
class TcUpdateManager : public QObject
{
    Q_OBJECT

public:
    // Refused: the server answered with a description beyond the limits.
    enum class Status { Newer, Current, NoServer, NoFolder, Unavailable, BadDescription, Refused };

    explicit TcUpdateManager(QObject* parent = nullptr);

    // The folder of object.dll, objects.dll and help.pdf; by default (empty)
    // the databases' folder at the time of use. The working folder ".updates" lies in it.
    void SetFolder(const QString& folder);
    QString Folder() const;
    QString WorkFolder() const;
    // The folder of the executables; by default the running one's.
    void SetProgramFolder(const QString& folder);
    QString ProgramFolder() const { return m_programFolder; }
    // How long the server may stay silent during a download.
    void SetTimeout(int milliseconds);
    // The limits of the description file's and of the archives' downloads;
    // by default TcDownloadLimits::Description() and Archive().
    void SetLimits(const TcDownloadLimits& description, const TcDownloadLimits& archive);
    // Whether a program update starts the companion updater (the window) or
    // is left in the working folder for it (the command line).
    void SetStartUpdater(bool start);

    // The check without messages; Reason() tells why it failed.
    Status Check();
    // The check with the messages of the update window; true when something
    // is newer and the window should be shown. Silent: only the working
    // folder's failure is shown.
    bool CheckUpdates(bool silent);
    // "Обновить": downloads, unpacks, checks and installs what is newer;
    // false when a step failed. Nothing is installed before every unpacked
    // file has passed its check (TcUpdateFileCheck). An archive the
    // description gives no hash for is refused, or only warned about when
    // the setting "allow_update_without_hash" is "1".
    bool Update();

    // The three components in the order executable, reference database,
    // manual, as the last check found them.
    const QList<TcUpdateComponent>& Components() const { return m_components; }
    bool NeedExecutable() const { return Need(TcUpdateComponent::Kind::Executable); }
    bool NeedDictionary() const { return Need(TcUpdateComponent::Kind::Dictionary); }
    bool NeedHelp() const { return Need(TcUpdateComponent::Kind::Help); }
    bool Fail() const { return m_fail; }
    bool NeedReboot() const { return m_needReboot; }
    bool Updating() const { return m_updating; }
    // The cause of the last failure, for the log and the command line.
    QString Reason() const { return m_reason; }

    // Whether the settings name an update server: without one there is
    // nothing to check.
    static bool HasServer();
    static QString ProgramFileName();
    static QString UpdaterFileName();
    // Installed versions, normalised.
    static QString InstalledExecutableVersion();
    static QString InstalledDictionaryVersion();
    static QString InstalledHelpVersion();

    // The setting of what an archive without a hash gets: "1" a warning,
    // anything else a refusal.
    static const QString& WithoutHashKey();

Q_SIGNALS:
    // Before the check shows a message: the caller hides its waiting window.
    void WaitHidden();
    // Set when "Обновить" starts (the button panel hides), cleared when it
    // ends or before the restart message.
    void UpdatingChanged(bool updating);
    // The progress label's text for the download that starts; the bar
    // restarts at 0.
    void StageChanged(const QString& label);
    void Progress(int percent);

private:
    struct Files
    {
        QString archive;
        QString main;
        QStringList extra;
        QString label;
    };

    bool Need(TcUpdateComponent::Kind kind) const;
    TcUpdateComponent& Component(TcUpdateComponent::Kind kind);
    static Files FilesOf(TcUpdateComponent::Kind kind);
    QString WorkPath(const QString& name) const;
    QString FolderPath(const QString& name) const;
    bool PrepareWorkFolder();
    Status Fetch(const QString& server);
    void ReadComponents(const TcUpdateIni& ini);
    QString Placeholders(const QString& url) const;
    bool AcceptMissingHashes();
    bool DownloadAll();
    bool Download(const TcUpdateComponent& component);
    bool Unpack(const Files& files);
    bool CheckFiles();
    void CheckFiles(const TcUpdateComponent& component) const;
    void RemoveUnpacked();
    void InstallDictionary();
    bool InstallHelp();
    void InstallExecutable();
    bool StartUpdater();
    void SetUpdating(bool updating);
    void Failed(const QString& text, const QString& reason);

    QString m_folder;
    QString m_programFolder;
    TcDownloadLimits m_descriptionLimits = TcDownloadLimits::Description();
    TcDownloadLimits m_archiveLimits = TcDownloadLimits::Archive();
    bool m_startUpdater = true;
    QList<TcUpdateComponent> m_components;
    bool m_fail = false;
    bool m_needReboot = false;
    bool m_updating = false;
    QString m_reason;
};
