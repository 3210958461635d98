/*
 * Exports one PDF statement per holder into a folder and builds index.csv, with one row per
 * holder. write() checks the options first. It then walks the holders that
 * Statement::statementsOfAll yields, lays out the chosen variant's job for each one and exports it
 * under fileName(). It appends the holder's index row and reports progress. The index is kept in
 * memory and written only after the last holder, so a holder that throws leaves no index.csv.
 */
#include "reports/StatementFiles.h"
#include "data/SafeFile.h"
#include "reports/defs/StatementPrint.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportLayout.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

namespace StatementFiles {

namespace {

QString csvText(const QString& s)
{
    // Only text holding a comma, quote or newline is quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')))
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Amounts print as whole won, rounded: 1234.6 gives 1235.
QString won(double v) { return QString::number(v, 'f', 0); }

} // namespace

QString fileName(const Statement::Data& d)
{
    // Code 000 or an empty site name falls back to the customer name. Trimmed runs of spaces and
    // forbidden characters each become one '_', so A01, 002, "Main St / East" gives
    // A01-002-Main_St_East.pdf.
    QString name = d.code == QLatin1String("000") || d.siteName.isEmpty() ? d.customerName : d.siteName;
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\s]+"));
    name = name.trimmed().replace(unsafe, QStringLiteral("_"));
    return QStringLiteral("%1-%2-%3.pdf").arg(d.grcd, d.code, name);
}

int write(const Options& o, const std::function<void(int, const QString&)>& progress)
{
    // Both checks run before the folder is made, so a bad variant or book creates nothing on disk.
    if (o.variant < 1 || o.variant > 3)
        throw ReportError(QStringLiteral("거래명세서의 종류는 1, 2, 3입니다."));
    if (o.book != 0 && o.book != 1)
        throw ReportError(QStringLiteral("장부는 0(판매) 또는 1(세금)입니다."));
    QDir dir(o.folder);
    if (!dir.exists() && !QDir().mkpath(o.folder))
        throw ReportError(QStringLiteral("폴더를 만들 수 없습니다: %1").arg(o.folder));

    QString index;
    QTextStream out(&index);
    out << "grcd,code,name,carried,sales,deposits,closing,pages,file\n";
    StatementPrint::Options print;
    print.request.from = o.from;
    print.request.to = o.to;
    print.request.book = o.book;
    print.request.level = o.filter.level;
    print.siteColumn = true;
    int done = 0;
    // The same print options serve every holder, and only grcd and code are overwritten before
    // each job.
    Statement::statementsOfAll(o.from, o.to, o.book, o.filter, o.onlyActive, [&](const Statement::Data& d) {
        print.request.grcd = d.grcd;
        print.request.code = d.code;
        const ReportJob job = o.variant == 1   ? StatementPrint::carriedJob(d, print)
                              : o.variant == 2 ? StatementPrint::salesJob(d, print)
                                               : StatementPrint::ledgerJob(d, print);
        const ReportDocument doc = layoutReport(job);
        const QString file = fileName(d);
        ReportExport::write(doc, QStringLiteral("pdf"), dir.filePath(file));
        // The name column takes the customer name for code 000 and the site name otherwise.
        out << csvText(d.grcd) << ',' << csvText(d.code) << ',' << csvText(d.code == QLatin1String("000") ? d.customerName : d.siteName)
            << ',' << won(d.carried) << ',' << won(d.sales) << ',' << won(d.deposits) << ',' << won(d.closing) << ','
            << doc.pageCount() << ',' << csvText(file) << '\n';
        ++done;
        if (progress)
            progress(done, file);
    });
    out.flush();
    // Runs once after the loop, so index.csv lists exactly the holders whose PDFs were written.
    SafeFile::writeBytes(dir.filePath(QStringLiteral("index.csv")), index.toUtf8());
    return done;
}

} // namespace StatementFiles
