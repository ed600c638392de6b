#pragma once

#include <QtGlobal>

// How much a download may bring and how long it may take: the stall limit
// alone lets a server that sends a byte now and then hold the program for
// ever, and a body without end fill the disk.
struct TcDownloadLimits
{
    static constexpr int kDefaultStallMs = 30000;

    // The largest body accepted, in bytes.
    qint64 maxBytes = 0;
    // How long the server may stay silent.
    int stallMs = kDefaultStallMs;
    // How long the whole download may take.
    int totalMs = 0;

    // The description file "updates.ini" holds a few lines: 64 KiB is a
    // hundred times what it needs, and a check must not keep the start or
    // the window waiting for more than a minute.
    static TcDownloadLimits Description()
    {
        constexpr qint64 kBytes = qint64{64} * 1024;
        constexpr int kTotalMs = 60000;
        return {kBytes, kDefaultStallMs, kTotalMs};
    }

    // A component's archive: the program with its companion and libraries,
    // or the reference database, is a few tens of megabytes; 512 MiB leaves
    // room for years of growth and still stops an endless body long before
    // a disk fills. Two hours are enough for that size on a slow line of
    // 1 Mbit/s.
    static TcDownloadLimits Archive()
    {
        constexpr qint64 kBytes = qint64{512} * 1024 * 1024;
        constexpr int kTotalMs = 2 * 60 * 60 * 1000;
        return {kBytes, kDefaultStallMs, kTotalMs};
    }
};
