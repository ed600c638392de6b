#pragma once

// The report formats of the export dialog's format list; the ordinal is the
// index of the list entry.
enum TReportType {
    rtAdicom = 0,        // federal-portal XML
    rtAviaArchive = 1,   // DATAPACKET set packed into one file
    rtAviaDirectory = 2, // DATAPACKET set as a folder of files
};
