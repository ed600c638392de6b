// Writes the workbook template of the КБК summary: one worksheet "Лист1" with
// the headers in rows 2 to 5; the export fills rows from 6 on.
//
// Usage: tundravis-kbktpl OUTPUT
#include <xlsxwriter.h>

#include <cstdio>

namespace {
const char* const kTitles[] = {
    "Плата за выбросы загрязняющих веществ в атмосферный воздух стационарными объектами",
    "Плата за выбросы загрязняющих веществ в атмосферный воздух передвижными объектами",
    "Плата за выбросы загрязняющих веществ в водные объекты",
    "Плата за размещение отходов производства и потребления",
};
const char* const kCodes[] = {
    "КБК 048 1 12 01010 01 6000 120",
    "КБК 048 1 12 01020 01 6000 120",
    "КБК 048 1 12 01030 01 6000 120",
    "КБК 048 1 12 01040 01 6000 120",
};
constexpr lxw_col_t kLastColumn = 16383;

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
    worksheet_set_column(sheet, 0, 0, 5.14, nullptr);
    worksheet_set_column(sheet, 1, 1, 43.57, nullptr);
    worksheet_set_column(sheet, 2, 5, 26, nullptr);
    worksheet_set_column(sheet, 6, kLastColumn, 0.71, nullptr);
    worksheet_set_default_row(sheet, 12.95, LXW_FALSE);
    worksheet_set_row(sheet, 3, 36.95, nullptr);
}

void Headers(lxw_workbook* book, lxw_worksheet* sheet)
{
    lxw_format* title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 12);
    format_set_align(title, LXW_ALIGN_CENTER);
    worksheet_merge_range(sheet, 1, 0, 1, 5, "Разбивка по КБК", title);

    lxw_format* header = HeaderFormat(book, true);
    worksheet_merge_range(sheet, 3, 0, 4, 0, "№ п/п", header);
    worksheet_merge_range(sheet, 3, 1, 4, 1, "ОКТМО", header);
    lxw_format* caption = HeaderFormat(book, false);
    for (lxw_col_t i = 0; i < 4; ++i) {
        worksheet_write_string(sheet, 3, 2 + i, kTitles[i], caption);
        worksheet_write_string(sheet, 4, 2 + i, kCodes[i], header);
    }
}
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT\n", argv[0]);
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
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "Cannot write %s: %s\n", argv[1], lxw_strerror(error));
        return 1;
    }
    return 0;
}
