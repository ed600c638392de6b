#pragma once

#include "archive/TZLBArchiveRec.h"
#include "archive/TZLBCrc32.h"
#include "archive/TZLBFileRec.h"
#include "base/TcFileWrite.h"

#include <QIODevice>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class TZLBWriter;

enum TInternalFlags { ifOpening, ifExtracting, ifAdding, ifUpdating, ifWritingRegistry, ifClear };

using TReplaceFileEvent = std::function<void(const QString& Filename, bool& Replace)>;
using TFileNameEvent = std::function<void(const QString& Filename)>;
using TNotifyEvent = std::function<void()>;
using TProgressEvent = std::function<void(const QString& Msg, int Percentage)>;

// The program's single-file archive: the entries' data (each a zlib stream
// or stored as is) from offset 0, then the registry of 532-byte entry
// records (one zlib stream, or plain records), then a 36-byte trailer whose
// CRC-32 covers everything before it.
//
// The object holds the name, trailer and registry of at most one archive and
// never keeps a file handle open between calls. Every add writes a complete
// new file beside the archive and moves it over the old one in one step, so
// the archive file is never seen half-written; an add that fails leaves the
// old file, is logged through fOnErrorLog and raises its error. Reading trusts no size or
// offset of the file: a damaged archive raises one of the container's
// errors (TZLBError), never reads outside the file.
class TZLBArchive : public QObject
{
    Q_OBJECT

public:
    explicit TZLBArchive(QObject* AOwner = nullptr);
    ~TZLBArchive() override;

    // Used by the program.
    void CreateArchive(const QString& filename);
    void AddStream(const QString& Filename, QIODevice& InStream);
    bool OpenArchive(const QString& filename);
    void CloseArchive();

    // The rest of the container's operations.
    int GetFileCount() const;
    TZLBFileRec GetFileItem(int index) const;
    int FileInArchive(const QString& filename) const;
    void ExtractAll(const QString& destination);
    void ExtractFileByIndex(const QString& destination, int index);
    void ExtractFileByName(const QString& destination, const QString& name);
    QByteArray ExtractStreamByIndex(int index);
    QByteArray ExtractStreamByName(const QString& name);
    void ExtractToStreamByIndex(int index, QIODevice& OutStream);
    void AddFile(const QString& filename);
    void AddFiles(const QStringList& filenames);

    // The entry name and path that a file name is stored under.
    static QString EntryName(const QString& filename);
    static QString EntryPath(const QString& filename);

    QString fArchive;
    bool fNewArchive = false;
    TZLBArchiveRec fArchiveDetails;
    QList<TZLBFileRec> fArchiveRegistry;
    TFileCompressionLevel fCompressionLevel = fcDefault;
    bool fExtractWithPath = false;
    bool fRecursePaths = false;
    bool fSavePaths = false;
    bool fCheckCRC = false;
    TZLBCrc32 fCRC32Table;

    TInternalFlags fProgressFlag = ifClear;
    QString fProgressText;
    qint64 fProgressTotal = 0;
    qint64 fProgressIndex = 0;

    TReplaceFileEvent fOnReplaceFile;
    TFileNameEvent fOnFileExtracted;
    TFileNameEvent fOnStreamExtracted;
    TNotifyEvent fOnArchiveOpened;
    TFileNameEvent fOnErrorLog;
    TProgressEvent fOnProgress;
    // For tests: the device every write of an add goes through.
    TcFileWrite::Filter fWriteFilter;

private:
    void RequireOpen() const;
    void RequireIndex(int index) const;
    int RequireName(const QString& name) const;
    void Progress(TInternalFlags flag, const QString& text, qint64 index, qint64 total);
    void ArchiveOpened();

    void ReadTrailer(QFile& file);
    void ReadRegistry(QFile& file);
    bool ReadRegistryBytes(QFile& file, QByteArray& registry);
    bool ReadEntry(QFile& file, const TZLBFileRec& rec, const std::function<void(const char*, qint64)>& sink);
    QString ExtractTarget(const QString& destination, int index) const;
    bool MayReplace(const QString& target);

    void WriteArchive(QIODevice& target, const QString& Filename, QIODevice& InStream);
    void CopyDataArea(TZLBWriter& writer);
    TZLBFileRec WriteEntry(TZLBWriter& writer, const QString& Filename, const QByteArray& content);
    void WriteRegistry(TZLBWriter& writer, const QList<TZLBFileRec>& registry);

    bool m_destroying = false;
};
