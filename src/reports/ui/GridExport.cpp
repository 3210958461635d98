/*
 * Exports the rows of an item model to a timestamped .xlsx file, keeping only the columns the
 * header shows, in their on-screen order, then asks the desktop to open the file. toSpreadsheet
 * picks the folder through exportFolder and builds the file name. It then calls write, which
 * collects the column titles and cell values and hands them to ReportExport::gridXlsx, and it
 * shows any ReportError in a message box. Opening goes through a function held in a function-local
 * static; once setOpener has stored one, it is used instead of the desktop launch. If opening
 * fails, the user is told where the file was saved.
 */
#include "reports/ui/GridExport.h"
#include "reports/engine/ReportFormat.h"
#include "data/Config.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "widgets/Messages.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Starts out empty, so toSpreadsheet falls back to openWithDesktop until setOpener stores a
// function here.
std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> f;
    return f;
}


// xdg-open starts even when no program handles the type, so ask first
// whether the desktop has a spreadsheet program at all.
bool openWithDesktop(const QString& path)
{
#ifdef Q_OS_LINUX
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    // Waits at most 5 seconds. A failed, crashed or non-zero run, or empty output (no default
    // program for the spreadsheet type), returns false without launching anything.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0
        || query.readAllStandardOutput().trimmed().isEmpty())
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Keeps only letters, digits, '_' and '-', so "Sales by area (A)" becomes "SalesbyareaA". A title
// with none of these gives "grid".
QString fileTitle(const QString& title)
{
    QString t;
    for (const QChar c : title)
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))
            t += c;
    return t.isEmpty() ? QStringLiteral("grid") : t;
}

} // namespace

namespace GridExport {

QString exportFolder()
{
    // Tried in order: the configured export_dir, then the user's Documents folder, then the home
    // folder.
    QString dir = Config::value(QStringLiteral("export_dir"));
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir;
}

void write(const QString& path, const QAbstractItemModel& model, const QHeaderView& header, const QString& title)
{
    QList<int> columns; // logical indexes of the visible columns, in the order shown
    // Walks visual positions so the file's columns follow the order the user sees, skipping
    // positions with no logical section and hidden sections.
    for (int visual = 0; visual < header.count(); ++visual) {
        const int logical = header.logicalIndex(visual);
        if (logical >= 0 && !header.isSectionHidden(logical))
            columns << logical;
    }
    QStringList titles;
    for (int c : columns)
        titles << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QList<QVariantList> rows;
    rows.reserve(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList row;
        for (int c : columns) {
            const QModelIndex index = model.index(r, c);
            const QVariant v = model.data(index, Qt::EditRole);
            // Numeric edit values are kept as numbers so the spreadsheet gets numeric cells.
            // Everything else goes as the text the grid displays.
            row << (ReportFormat::isNumber(v) ? v : QVariant(model.data(index, Qt::DisplayRole).toString()));
        }
        rows << row;
    }
    ReportExport::gridXlsx(path, title, titles, rows);
}

QString toSpreadsheet(QWidget* parent, const QAbstractItemModel& model, const QHeaderView& header,
                      const QString& title)
{
    const QString dir = exportFolder();
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("%1_%2.xlsx").arg(
        fileTitle(title), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    try {
        write(path, model, header, title);
    } catch (const ReportError& e) {
        Messages::error(parent, e.message());
        // An empty path tells the caller that nothing was written.
        return {};
    }
    const bool opened = opener() ? opener()(path) : openWithDesktop(path);
    if (!opened)
        Messages::info(parent, QStringLiteral("Excel이 설치되어 있지 않습니다.\n파일은 %1 에 저장했습니다.")
                                   .arg(QDir::toNativeSeparators(path)));
    return path;
}

void setOpener(std::function<bool(const QString&)> f) { opener() = std::move(f); }

} // namespace GridExport
