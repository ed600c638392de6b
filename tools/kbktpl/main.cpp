// Writes the workbook template of the КБК summary: one worksheet "Лист1" with
// the headers in rows 2 to 5; the export fills rows from 6 on.
//
// With ARCHIVE, the template is also packed into that zip archive as the
// entry "КБК": the program carries it as its template resource.
//
// Usage: tundravis-kbktpl OUTPUT [ARCHIVE]
#include <xlsxwriter.h>
#include <zip.h>

#include <cstdio>

namespace {
// These are the captions for sheet row 4, columns C to F, paired by index with kCodes below them
// in row 5. Both arrays must keep four entries for the loop in Headers.
const char* const kTitles[] = {
    "Плата за выбросы загрязняющих веществ в атмосферный воздух стационарными объектами",
    "Плата за выбросы загрязняющих веществ в атмосферный воздух передвижными объектами",
    "Плата за сбросы загрязняющих веществ в водные объекты",
    "Плата за размещение отходов производства и потребления",
};
const char* const kCodes[] = {
    "КБК 048 1 12 01010 01 6000 120",
    "КБК 048 1 12 01020 01 6000 120",
    "КБК 048 1 12 01030 01 6000 120",
    "КБК 048 1 12 01040 01 6000 120",
};
// This is the index of the sheet's last column, so the narrow width set in Layout reaches every
// column after F.
constexpr lxw_col_t kLastColumn = 16383;

// Each call adds a new format to the workbook, so the bold and plain variants are separate objects
// with the same centring, wrap and thin border.
lxw_format* HeaderFormat(lxw_workbook* book, bool bold)
{
    lxw_format* format = workbook_add_format(book);
    if (bold)
        format_set_bold(format);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(format);
    format_set_border(format, LXW_BORDER_THIN);
    return format;
}

void Layout(lxw_worksheet* sheet)
{
    // Indices are zero-based: 0 is column A, 1 is B, and 2 to 5 are C to F.
    worksheet_set_column(sheet, 0, 0, 5.14, nullptr);
    worksheet_set_column(sheet, 1, 1, 43.57, nullptr);
    worksheet_set_column(sheet, 2, 5, 26, nullptr);
    // Every column from G to the last one gets the narrow width.
    worksheet_set_column(sheet, 6, kLastColumn, 0.71, nullptr);
    worksheet_set_default_row(sheet, 12.95, LXW_FALSE);
    // Row index 3 is sheet row 4, made taller so the wrapped captions fit.
    worksheet_set_row(sheet, 3, 36.95, nullptr);
}

void Headers(lxw_workbook* book, lxw_worksheet* sheet)
{
    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 12);
    format_set_align(title, LXW_ALIGN_CENTER);
    // Row index 1 is sheet row 2, where the title is merged across columns A to F.
    worksheet_merge_range(sheet, 1, 0, 1, 5, "Разбивка по КБК", title);

    lxw_format* header = HeaderFormat(book, true);
    // The number and ОКТМО headers each span sheet rows 4 and 5.
    worksheet_merge_range(sheet, 3, 0, 4, 0, "№ п/п", header);
    worksheet_merge_range(sheet, 3, 1, 4, 1, "ОКТМО", header);
    lxw_format* caption = HeaderFormat(book, false);
    // Captions use the plain format and the codes below them use the bold one.
    for (lxw_col_t i = 0; i < 4; ++i) {
        worksheet_write_string(sheet, 3, 2 + i, kTitles[i], caption);
        worksheet_write_string(sheet, 4, 2 + i, kCodes[i], header);
    }
}
}

// A fixed entry time keeps the archive the same from build to build.
bool Pack(const char* templatePath, const char* archivePath)
{
    int error = 0;
    // ZIP_TRUNCATE empties an existing archive, so a rerun leaves one entry rather than two.
    zip_t* archive = zip_open(archivePath, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // Offset 0 with length -1 takes the whole template file.
    zip_source_t* source = zip_source_file(archive, templatePath, 0, -1);
    const zip_int64_t index = source ? zip_file_add(archive, "КБК", source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // A source that zip_file_add did not take still belongs to the caller, so it is freed
        // here. zip_discard then drops the archive without writing it.
        if (source)
            zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 1577836800, 0);
    // Nothing reaches the disk until zip_close, so a nonzero result means the archive was not
    // written.
    return zip_close(archive) == 0;
}

int main(int argc, char** argv)
{
    // The exit code is 2 for wrong arguments and 1 for any write failure.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Usage: %s OUTPUT [ARCHIVE]\n", argv[0]);
        return 2;
    }
    lxw_workbook* book = workbook_new(argv[1]);
    if (!book) {
        std::fprintf(stderr, "Cannot create %s\n", argv[1]);
        return 1;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
    Layout(sheet);
    Headers(book, sheet);
    // workbook_close writes the file and frees the book, so its result is the only report of a
    // failed write.
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "Cannot write %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    // Packing runs only after workbook_close has written the template that it reads.
    if (argc == 3 && !Pack(argv[1], argv[2])) {
        std::fprintf(stderr, "Cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
