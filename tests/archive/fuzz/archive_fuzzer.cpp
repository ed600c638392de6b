// libFuzzer entry for the archive reader: every input, as given and with its
// trailer CRC made to match, must either read back consistently or fail with
// one of the container's own errors. Anything else stops the run.

#include "archive/ArchiveProbe.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString ScratchFolder()
{
    // Memory-backed when the system has it: every input is written to a file.
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("archive_fuzzer-%1").arg(QCoreApplication::applicationPid()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ArchiveProbe probe(ScratchFolder());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& input : {bytes, ArchiveProbe::WithMatchingCrc(bytes)}) {
        const QString problem = probe.Check(input);
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "archive_fuzzer: %s\n", qPrintable(problem));
            std::abort();
        }
    }
    return 0;
}
