/*
 * Writes a laid-out report as CSV, as plain text in aligned columns, as an Excel workbook through
 * libxlsxwriter, as a PDF or as the document's own file, and writes a grid's rows as a workbook.
 * The text exports stream each part's printed rows from forEachRow into a Writer that sends UTF-8
 * to the device in chunks. The workbook export writes cells as the rows arrive. write() checks the
 * format first; writeWhole then hands produce() a temporary or scratch path, and produce() picks
 * the exporter and rewrites error messages so they name the path the user asked for. gridXlsx
 * takes the same route for grids.
 */
#include "reports/engine/ReportExport.h"
#include "data/Sql.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportPaint.h"

#include "data/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <xlsxwriter.h>

#include <cmath>

namespace {

// Quotes a field only when it holds a comma, a double quote, a line feed or a carriage return, and
// doubles each inner quote: 1,234 becomes "1,234" and say "hi" becomes "say ""hi""". Every other
// field passes through unchanged.
QString csvField(const QString& v)
{
    if (!v.contains(QLatin1Char(',')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\n'))
        && !v.contains(QLatin1Char('\r')))
        return v;
    QString q = v;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Every line ends in one line feed, the last one too; an empty list gives just "\n".
QString csvLine(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}


// Pads by width in code page 949 bytes, not by character count, so a caption of three Hangul
// syllables fills six columns. A text already wider than width comes back uncut. With right set
// the spaces go in front, as for numeric columns.
QString padded(const QString& s, int width, bool right)
{
    const int fill = qMax(0, width - ReportFormat::cp949Width(s));
    return right ? QString(fill, QLatin1Char(' ')) + s : s + QString(fill, QLatin1Char(' '));
}

// A sheet name Excel accepts: no []:*?/\, at most 31 characters.
QString sheetName(const QString& title)
{
    // Drops each forbidden character, then trims and cuts to 31 characters; a title made only of
    // such characters or blanks falls back to Sheet1.
    QString s;
    for (const QChar c : title)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            s += c;
    s = s.trimmed().left(31);
    return s.isEmpty() ? QStringLiteral("Sheet1") : s;
}

// Excel column width (characters) for the widest of the texts.
double columnWidth(int widest) { return qBound(6, widest + 2, 60); }

// A printed figure ("1,234", "-12.50") as a number and the mask it was
// printed with; false when it is not a number.
bool printedNumber(const QString& printed, double& value, QString& mask)
{
    // Thousands separators go before parsing, so "1,234" reads as 1234 with mask "#,##0". The mask
    // keeps as many decimals as were printed: "-12.50" gives -12.5 with "#,##0.00". A text such as
    // "12 kg" fails to parse and is written as text.
    QString plain = printed;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    value = plain.toDouble(&ok);
    if (!ok || plain.isEmpty())
        return false;
    const int dot = int(plain.indexOf(QLatin1Char('.')));
    mask = dot < 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(plain.size() - dot - 1, QLatin1Char('0'));
    return true;
}

// Owns one libxlsxwriter workbook. close() writes it out and throws on failure; the destructor
// closes only a workbook that close() never reached, as when an exception leaves an export early.
class Workbook {
public:
    explicit Workbook(const QString& path, bool constantMemory = false) : path_(path)
    {
        const QByteArray name = QFile::encodeName(path);
        // In constant memory mode libxlsxwriter flushes each row to a temporary file once a later
        // row is begun, so rows have to be written top to bottom. use_zip64 lets the archive grow
        // past the classic ZIP limits.
        if (constantMemory) {
            lxw_workbook_options options{};
            options.constant_memory = LXW_TRUE;
            options.use_zip64 = LXW_TRUE;
            book_ = workbook_new_opt(name.constData(), &options);
        } else {
            book_ = workbook_new(name.constData());
        }
        if (!book_)
            throw ReportError(QStringLiteral("%1: 파일을 만들 수 없습니다.").arg(path));
    }
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    lxw_worksheet* sheet(const QString& name)
    {
        return workbook_add_worksheet(book_, name.toUtf8().constData());
    }
    // Formats are cached per mask, so each distinct mask is added to the workbook once, however
    // many cells use it. bold() has no cache and adds a new format on every call.
    lxw_format* numberFormat(const QString& mask)
    {
        auto it = formats_.find(mask);
        if (it != formats_.end())
            return it.value();
        lxw_format* f = workbook_add_format(book_);
        format_set_num_format(f, mask.toUtf8().constData());
        formats_.insert(mask, f);
        return f;
    }
    lxw_format* bold(double size = 0)
    {
        lxw_format* f = workbook_add_format(book_);
        format_set_bold(f);
        if (size > 0)
            format_set_font_size(f, size);
        return f;
    }
    void close()
    {
        const lxw_error err = workbook_close(book_);
        // book_ is cleared before the error check, so the destructor, which runs while the throw
        // unwinds, does not close the same workbook a second time.
        book_ = nullptr;
        if (err != LXW_NO_ERROR)
            throw ReportError(QStringLiteral("%1: %2").arg(path_, QString::fromUtf8(lxw_strerror(err))));
    }
private:
    QString path_;
    lxw_workbook* book_ = nullptr;
    QHash<QString, lxw_format*> formats_;
};

void writeString(lxw_worksheet* ws, int row, int col, const QString& s, lxw_format* f = nullptr)
{
    // Empty texts are skipped, leaving the cell blank rather than holding an empty string; null
    // values, whose string form is empty, end up as blank cells this way.
    if (!s.isEmpty())
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), s.toUtf8().constData(), f);
}

// Rows above which a workbook is written row by row through temporary files.
constexpr int ConstantMemoryRows = 50000;

// Text written to a device in UTF-8 chunks.
class Writer {
public:
    // Text builds up in a QString and becomes UTF-8 only when more than 32768 characters are
    // pending, or on flush(), so the device sees few large writes. A short write throws with the
    // device's error. The QChar overload never flushes, and callers must end with flush() or the
    // tail is lost.
    explicit Writer(QIODevice& out) : out_(out) {}
    Writer& operator<<(const QString& s)
    {
        buffer_ += s;
        if (buffer_.size() > 32768)
            flush();
        return *this;
    }
    Writer& operator<<(QChar c)
    {
        buffer_ += c;
        return *this;
    }
    void flush()
    {
        if (buffer_.isEmpty())
            return;
        const QByteArray bytes = buffer_.toUtf8();
        buffer_.clear();
        if (out_.write(bytes) != bytes.size())
            throw ReportError(out_.errorString());
    }
private:
    QIODevice& out_;
    QString buffer_;
};

// Labels first, then group footer figures, then summary figures: the order in which every export
// writes them.
ReportPairs namesAndValues(const ReportPartInfo& p) { return p.labels + p.groupFigures + p.figures; }

// Runs a streaming writer against an in-memory buffer, so the byte array overloads of csv() and
// text() give the same output as their device overloads.
template <typename Fn>
QByteArray toBytes(Fn write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return bytes;
}

// Writes the report in `format` to `file`, a file of this run's own; errors
// name `shownAs`, the file the user asked for.
void produce(const ReportDocument& doc, const QString& format, const QString& file, const QString& shownAs)
{
    const auto failed = [&](const QString& reason) {
        return ReportError(QStringLiteral("%1: %2").arg(shownAs, reason));
    };
    try {
        if (format == QLatin1String("pdf") || format == QLatin1String("csv") || format == QLatin1String("txt")) {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw failed(out.errorString());
            if (format == QLatin1String("pdf")) {
                ReportPaint::pdf(doc, &out);
            } else {
                if (format == QLatin1String("csv"))
                    ReportExport::csv(doc, out);
                else
                    ReportExport::text(doc, out);
            }
            // flush() and the error state are checked before close(), so a full disk shows up as
            // an error instead of being dropped at close.
            if (!out.flush() || out.error() != QFileDevice::NoError)
                throw failed(out.errorString());
            out.close();
        } else if (format == QLatin1String("xlsx")) {
            ReportExport::xlsx(doc, file);
        } else {
            // Any other format can only be the document's own suffix, since write() refuses the
            // rest before calling here.
            doc.save(file);
        }
    } catch (const ReportError& e) {
        // The exporters' errors name the temporary file; swapping in shownAs shows the user the
        // path they chose.
        QString message = e.message();
        throw ReportError(message.replace(file, shownAs));
    }
}

// Everything a report writes goes through here: a file is made whole under a
// temporary name and renamed into place, so a full disk, an unwritable
// folder or a failure half-way leaves no empty or partial file and the old
// one as it was; a device or pipe (/dev/full, /dev/stdout) is written in
// place with every write checked.
void writeWhole(const QString& path, const std::function<void(const QString&)>& make)
{
    try {
        // A device or pipe cannot be renamed over, so the report is made in a scratch folder and
        // copied into it. The folder and its file are removed when scratch goes out of scope.
        if (SafeFile::isSpecial(path)) {
            QTemporaryDir scratch;
            if (!scratch.isValid())
                throw ReportError(QStringLiteral("%1: %2").arg(path, scratch.errorString()));
            const QString temp = scratch.filePath(QStringLiteral("report"));
            make(temp);
            SafeFile::copyInto(temp, path);
            return;
        }
        ReplacingFile file(path);
        make(file.tempPath());
        file.commit();
    } catch (const FileError& e) {
        // File errors from the helpers become ReportError, so callers catch a single kind.
        throw ReportError(e.message());
    }
}

} // namespace

namespace ReportExport {

// Rows stream straight from forEachRow, so only one row is held at a time. The header holds field
// names, not captions. Each part after the first starts with an extra empty line.
void csv(const ReportDocument& doc, QIODevice& out)
{
    Writer w(out);
    for (int part = 0; part < doc.parts.size(); ++part) {
        const ReportPartInfo& p = doc.parts.at(part);
        if (part > 0)
            w << QChar(QLatin1Char('\n'));
        w << csvLine(p.fieldNames);
        doc.forEachRow(part, [&](const QStringList& printed, const QVariantList&) { w << csvLine(printed); });
        w << QChar(QLatin1Char('\n'));
        for (const auto& [name, value] : namesAndValues(p))
            w << csvLine({name, value});
    }
    w.flush();
}

QByteArray csv(const ReportDocument& doc)
{
    return toBytes([&](QIODevice& out) { csv(doc, out); });
}

void text(const ReportDocument& doc, QIODevice& out)
{
    Writer w(out);
    for (int part = 0; part < doc.parts.size(); ++part) {
        const ReportPartInfo& p = doc.parts.at(part);
        // n comes from fieldNames; captions and every row are read with at() up to n, so they need
        // at least as many entries.
        const int n = int(p.fieldNames.size());
        // Column widths over every row first, then the rows themselves.
        QList<int> widths(n, 0);
        QList<bool> right(n, false);
        for (int c = 0; c < n; ++c)
            widths[c] = ReportFormat::cp949Width(p.fieldCaptions.at(c));
        // A first pass over the rows only measures the widest cell of each column, and a second
        // pass below prints them; this way the widths are known without keeping the rows. A column
        // turns right-aligned as soon as any row holds a number in it.
        doc.forEachRow(part, [&](const QStringList& printed, const QVariantList& values) {
            for (int c = 0; c < n; ++c) {
                widths[c] = qMax(widths[c], ReportFormat::cp949Width(printed.at(c)));
                if (ReportFormat::isNumber(values.at(c)))
                    right[c] = true;
            }
        });
        auto line = [&](const QStringList& cells) {
            QString l;
            for (int c = 0; c < n; ++c) {
                if (c > 0)
                    l += QStringLiteral("  ");
                l += padded(cells.value(c), widths.at(c), right.at(c));
            }
            // Trailing blanks are cut, so a short last cell or empty trailing columns leave no
            // padding at the end of the line.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            return l + QLatin1Char('\n');
        };
        if (part > 0)
            w << QChar(QLatin1Char('\n'));
        w << p.title + QStringLiteral("\n\n") << line(p.fieldCaptions);
        doc.forEachRow(part, [&](const QStringList& printed, const QVariantList&) { w << line(printed); });
        const ReportPairs pairs = namesAndValues(p);
        if (!pairs.isEmpty())
            w << QChar(QLatin1Char('\n'));
        for (const auto& [name, value] : pairs)
            w << name + QStringLiteral(" : ") + value + QLatin1Char('\n');
    }
    w.flush();
}

QByteArray text(const ReportDocument& doc)
{
    return toBytes([&](QIODevice& out) { text(doc, out); });
}

void xlsx(const ReportDocument& doc, const QString& path)
{
    // Rows of all parts are summed to choose constant memory mode: two parts of 30000 rows each
    // add up to 60000, which is above ConstantMemoryRows.
    int rows = 0;
    for (const ReportPartInfo& p : doc.parts)
        rows += p.rowCount;
    Workbook book(path, rows > ConstantMemoryRows);
    QStringList sheetNames;
    for (int part = 0; part < doc.parts.size(); ++part) {
        const ReportPartInfo& p = doc.parts.at(part);
        QString sheet = sheetName(p.title);
        // Sheet names are compared without regard to case. Cutting to 27 characters leaves room
        // for a suffix such as " (2)" within 31, so a second part titled Sales becomes "Sales
        // (2)".
        for (int i = 2; sheetNames.contains(sheet, Qt::CaseInsensitive); ++i)
            sheet = sheetName(p.title).left(27) + QStringLiteral(" (%1)").arg(i);
        sheetNames << sheet;
        lxw_worksheet* ws = book.sheet(sheet);
        if (!ws)
            throw ReportError(QStringLiteral("%1: 시트를 만들 수 없습니다.").arg(path));
        const int n = int(p.fieldNames.size());
        // At least two widths even for fewer fields, because the name/value pairs below the rows
        // use columns 0 and 1.
        QList<int> widest(qMax(n, 2), 0);
        writeString(ws, 0, 0, p.title, book.bold(14));
        lxw_format* head = book.bold();
        for (int c = 0; c < n; ++c) {
            writeString(ws, 1, c, p.fieldCaptions.at(c), head);
            widest[c] = ReportFormat::cp949Width(p.fieldCaptions.at(c));
        }
        // Row 0 holds the title and row 1 the captions. Detail rows start at row 2 and only move
        // downwards, as constant memory mode needs.
        int row = 2;
        doc.forEachRow(part, [&](const QStringList& printed, const QVariantList& values) {
            for (int c = 0; c < n; ++c) {
                const QVariant& v = values.at(c);
                widest[c] = qMax(widest[c], ReportFormat::cp949Width(printed.at(c)));
                // Numbers take the field's mask as Excel number format, or General when it has
                // none. Other values go in as their uncut string form. Widths are measured on the
                // printed text.
                if (ReportFormat::isNumber(v)) {
                    const QString mask = p.fieldMasks.at(c).isEmpty() ? QStringLiteral("General") : p.fieldMasks.at(c);
                    worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(c), v.toDouble(), book.numberFormat(mask));
                } else {
                    writeString(ws, row, c, v.toString());
                }
            }
            ++row;
        });
        // One blank row separates the detail rows from the name/value pairs.
        ++row;
        for (const auto& [name, value] : namesAndValues(p)) {
            writeString(ws, row, 0, name);
            double number;
            QString mask;
            // Figures are kept as printed strings, so they are parsed back, and the mask derived
            // from them keeps the printed decimals.
            if (printedNumber(value, number, mask))
                worksheet_write_number(ws, lxw_row_t(row), 1, number, book.numberFormat(mask));
            else
                writeString(ws, row, 1, value);
            widest[0] = qMax(widest[0], ReportFormat::cp949Width(name));
            widest[1] = qMax(widest[1], ReportFormat::cp949Width(value));
            ++row;
        }
        // Each width is the widest text plus two, clamped to 6..60 characters.
        for (int c = 0; c < widest.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), columnWidth(widest.at(c)), nullptr);
    }
    // close() is called here so that a failure to write the file throws; in the destructor the
    // error would be dropped.
    book.close();
}

void write(const ReportDocument& doc, const QString& format, const QString& path)
{
    // Unknown formats are refused before writeWhole runs, so a file already at path stays as it
    // was.
    if (!QStringList{QStringLiteral("pdf"), QStringLiteral("xlsx"), QStringLiteral("csv"), QStringLiteral("txt"),
                     ReportFileSuffix}
             .contains(format))
        throw ReportError(QStringLiteral("unknown format %1").arg(format));
    writeWhole(path, [&](const QString& file) { produce(doc, format, file, path); });
}

// Row 0 stays empty and the titles go in row 1. A whole number gets "#,##0" and any other number
// "#,##0.##", so 3 shows as 3 and 2.5 as 2.5. Widths are measured on the number as
// ReportFormat::mask prints it. Cells past the end of a short row, or past the titles, are
// skipped.
static void gridXlsxInto(const QString& path, const QString& sheetTitle, const QStringList& titles,
                         const QList<QVariantList>& rows)
{
    Workbook book(path);
    lxw_worksheet* ws = book.sheet(sheetName(sheetTitle));
    const int n = int(titles.size());
    QList<int> widest(n, 0);
    lxw_format* head = book.bold();
    for (int c = 0; c < n; ++c) {
        writeString(ws, 1, c, titles.at(c), head);
        widest[c] = ReportFormat::cp949Width(titles.at(c));
    }
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < n && c < rows.at(r).size(); ++c) {
            const QVariant& v = rows.at(r).at(c);
            QString shown;
            if (ReportFormat::isNumber(v)) {
                const double d = v.toDouble();
                const QString mask = d == std::floor(d) ? QStringLiteral("#,##0") : QStringLiteral("#,##0.##");
                worksheet_write_number(ws, lxw_row_t(r + 2), lxw_col_t(c), d, book.numberFormat(mask));
                shown = ReportFormat::mask(d, mask);
            } else {
                shown = Sql::textOf(v);
                writeString(ws, r + 2, c, shown);
            }
            widest[c] = qMax(widest[c], ReportFormat::cp949Width(shown));
        }
    }
    for (int c = 0; c < n; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), columnWidth(widest.at(c)), nullptr);
    book.close();
}


void gridXlsx(const QString& path, const QString& sheetTitle, const QStringList& titles,
              const QList<QVariantList>& rows)
{
    writeWhole(path, [&](const QString& file) {
        try {
            gridXlsxInto(file, sheetTitle, titles, rows);
        } catch (const ReportError& e) {
            QString message = e.message();
            throw ReportError(message.replace(file, path));
        }
    });
}

} // namespace ReportExport
