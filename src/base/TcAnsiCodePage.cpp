#include "base/TcAnsiCodePage.h"

#include <QList>

#include <iconv.h>

#include <array>
#include <bitset>
#include <cerrno>

namespace {

constexpr const char* kCodePage = "WINDOWS-1251";
constexpr const char* kWide = "UTF-32LE";

// One conversion descriptor for the length of a call; iconv descriptors are
// not to be shared between threads, and names are short.
class IconvHandle
{
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (Valid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; an input unit iconv rejects is skipped and
    // replaced by `replacement` (already in the output encoding).
    QByteArray Convert(const QByteArray& input, int inputUnit, const QByteArray& replacement)
    {
        QByteArray output;
        if (!Valid())
            return output;
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = static_cast<size_t>(input.size());
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            // Taken before the append: growing the output may change errno,
            // and a full buffer would then pass for an unknown character.
            const bool rejected = rc == static_cast<size_t>(-1) && errno != E2BIG;
            output.append(buffer, static_cast<qsizetype>(out - buffer));
            if (rejected) {
                const size_t skip = qMin(inLeft, static_cast<size_t>(inputUnit));
                in += skip;
                inLeft -= skip;
                output.append(replacement);
            }
        }
        return output;
    }

private:
    iconv_t m_cd;
};

QByteArray WideOf(char32_t c)
{
    QByteArray w(4, '\0');
    for (int i = 0; i < 4; ++i)
        w[i] = static_cast<char>((c >> (8 * i)) & 0xFFu);
    return w;
}

// The byte iconv gives for each character of the basic plane, asked once:
// reports of many megabytes are encoded a character at a time without a
// call into iconv. A character iconv does not turn into exactly one byte
// (one the code page lacks, a surrogate) is left to iconv itself.
struct EncodeTable
{
    std::array<char, 0x10000> byte{};
    std::bitset<0x10000> single;
};

const EncodeTable& Table()
{
    static const EncodeTable table = [] {
        EncodeTable t;
        IconvHandle handle(kCodePage, kWide);
        for (char32_t c = 0; c < 0x10000; ++c) {
            const QByteArray out = handle.Convert(WideOf(c), 4, QByteArray());
            if (out.size() == 1) {
                t.byte[c] = out[0];
                t.single.set(c);
            }
        }
        return t;
    }();
    return table;
}

void AppendByIconv(QByteArray& out, QByteArray& wide)
{
    if (wide.isEmpty())
        return;
    out.append(IconvHandle(kCodePage, kWide).Convert(wide, 4, QByteArray("?")));
    wide.clear();
}

} // namespace

QByteArray TcAnsiCodePage::Encode(const QString& text)
{
    const EncodeTable& table = Table();
    // Nearly every text is made of characters of the table, read straight
    // from the UTF-16 units (a surrogate is never in the table).
    QByteArray direct(text.size(), Qt::Uninitialized);
    char* at = direct.data();
    bool whole = true;
    for (const QChar unit : text) {
        if (!table.single.test(unit.unicode())) {
            whole = false;
            break;
        }
        *at++ = table.byte[unit.unicode()];
    }
    if (whole)
        return direct;
    const QList<uint> characters = text.toUcs4();
    const auto inTable = [&table](uint c) { return c < 0x10000 && table.single.test(c); };
    QByteArray out;
    QByteArray others; // characters for iconv, in their order
    for (const char32_t c : characters) {
        if (inTable(c)) {
            AppendByIconv(out, others);
            out.append(table.byte[c]);
        } else {
            others.append(WideOf(c));
        }
    }
    AppendByIconv(out, others);
    return out;
}

QString TcAnsiCodePage::Decode(const QByteArray& bytes)
{
    const QByteArray wide = IconvHandle(kWide, kCodePage).Convert(bytes, 1, WideOf(0xFFFD));
    QList<char32_t> units;
    for (qsizetype i = 0; i + 3 < wide.size(); i += 4) {
        char32_t c = 0;
        for (int b = 3; b >= 0; --b)
            c = (c << 8) | static_cast<quint8>(wide[i + b]);
        units.append(c);
    }
    return QString::fromUcs4(units.constData(), units.size());
}
