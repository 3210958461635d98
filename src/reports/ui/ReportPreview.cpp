/*
 * A preview dialog for a ReportDocument that lays out and paints only the page on screen. It
 * offers three zoom modes, page navigation, printing, saving, and opening a saved report file.
 * ReportPreview holds the document, the current page index and the zoom mode. Each change goes
 * through refresh, which clamps the page, syncs the page spin box and buttons, and then has
 * ReportPageView lay out that page and resize itself at pixelsPerMm. The dialog filters resize
 * events of the scroll area's viewport so that Fit and PageWidth rescale. Saving chooses an export
 * by file suffix, and printing turns the print dialog's range into 0-based pages for
 * ReportPaint::print.
 */
#include "reports/ui/ReportPreview.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportPaint.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// Paints the current page on a grey desk at the preview's scale. Only the
// page shown is laid out and drawn, so a long report opens at once at any
// page.
class ReportPageView : public QWidget {
public:
    // Created without a parent; setWidget in the dialog's constructor reparents it into the scroll
    // area.
    explicit ReportPageView(ReportPreview* preview) : QWidget(nullptr), preview_(preview)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }
    static constexpr int Desk = 12; // pixels of grey around the paper

    // Takes the preview's current page and scale; the page is painted at that scale.
    void updateSize()
    {
        const ReportDocument& d = preview_->document();
        // Reset to an empty page carrying the document's orientation, so that with no pages or a
        // layout error the paper still has a size to draw.
        page_ = ReportPage();
        page_.landscape = d.landscape;
        error_.clear();
        try {
            if (preview_->page() < d.pageCount())
                page_ = d.page(preview_->page());
        } catch (const ReportError& e) {
            // The message is drawn centred on the blank paper by paintEvent rather than shown in a
            // box, so paging past a bad page keeps working.
            error_ = e.message();
        }
        scale_ = preview_->pixelsPerMm();
        // At 4 px/mm, a paper 210 mm wide gives 840 + 24 = 864 pixels; the scroll area scrolls
        // whatever exceeds its viewport.
        resize(int(page_.paperWidth() * scale_) + 2 * Desk, int(page_.paperHeight() * scale_) + 2 * Desk);
        update();
    }
    double scale() const { return scale_; }
    const ReportPage& shown() const { return page_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const double s = scale_;
        const QRectF paper(Desk, Desk, page_.paperWidth() * s, page_.paperHeight() * s);
        // The dark rectangle, offset by 3 pixels and painted before the white paper, shows as a
        // drop shadow.
        p.fillRect(paper.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(paper, Qt::white);
        // ReportPaint::page paints with the page's top-left at the painter's origin, so the origin
        // is moved onto the paper first.
        p.translate(paper.topLeft());
        ReportPaint::page(p, preview_->document(), page_, s);
        if (!error_.isEmpty())
            p.drawText(QRectF(0, 0, paper.width(), paper.height()), Qt::AlignCenter | Qt::TextWordWrap, error_);
    }

private:
    ReportPreview* preview_;
    ReportPage page_;
    QString error_;
    double scale_ = 1;
};

ReportPreview::ReportPreview(ReportDocument doc, QWidget* parent) : QDialog(parent), doc_(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(doc_.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    // Captures bar by reference; the lambda is used only while the constructor runs.
    auto zoomButton = [&](const QString& name, const QString& text, Zoom z) {
        QToolButton* b = button(name, text, text);
        connect(b, &QToolButton::clicked, this, [this, z] { setZoom(z); });
        bar->addWidget(b);
    };
    zoomButton(QStringLiteral("zoomFit"), QStringLiteral("전체 보기"), Zoom::Fit);
    zoomButton(QStringLiteral("zoom100"), QStringLiteral("100 %"), Zoom::Actual);
    zoomButton(QStringLiteral("zoomWidth"), QStringLiteral("폭 맞춤"), Zoom::PageWidth);
    bar->addSpacing(12);
    first_ = button(QStringLiteral("firstPage"), QStringLiteral("|◀"), QStringLiteral("첫 페이지"));
    prev_ = button(QStringLiteral("prevPage"), QStringLiteral("◀"), QStringLiteral("이전 페이지"));
    next_ = button(QStringLiteral("nextPage"), QStringLiteral("▶"), QStringLiteral("다음 페이지"));
    last_ = button(QStringLiteral("lastPage"), QStringLiteral("▶|"), QStringLiteral("마지막 페이지"));
    connect(first_, &QToolButton::clicked, this, [this] { goToPage(0); });
    connect(prev_, &QToolButton::clicked, this, [this] { goToPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { goToPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { goToPage(doc_.pageCount() - 1); });
    pageBox_ = new QSpinBox;
    pageBox_->setObjectName(QStringLiteral("pageEdit"));
    pageBox_->setToolTip(QStringLiteral("페이지 이동"));
    // With tracking off, valueChanged fires only on Enter or focus loss, so typing "12" does not
    // first jump to page 1.
    pageBox_->setKeyboardTracking(false);
    // The spin box counts from 1, and pages are 0-based.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    pageCount_ = new QLabel;
    pageCount_->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(first_);
    bar->addWidget(prev_);
    bar->addWidget(pageBox_);
    bar->addWidget(pageCount_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addSpacing(12);
    QToolButton* printButton = button(QStringLiteral("printButton"), QStringLiteral("인쇄"), QStringLiteral("인쇄"));
    QToolButton* saveButton = button(QStringLiteral("saveButton"), QStringLiteral("저장"), QStringLiteral("파일로 저장"));
    QToolButton* openButton = button(QStringLiteral("openButton"), QStringLiteral("열기"), QStringLiteral("보고서 파일 열기"));
    QToolButton* closeButton = button(QStringLiteral("closeButton"), QStringLiteral("닫기"), QStringLiteral("닫기"));
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(saveButton, &QToolButton::clicked, this, &ReportPreview::save);
    connect(openButton, &QToolButton::clicked, this, &ReportPreview::open);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    bar->addWidget(printButton);
    bar->addWidget(saveButton);
    bar->addWidget(openButton);
    bar->addStretch();
    bar->addWidget(closeButton);

    view_ = new ReportPageView(this);
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(view_);
    // Lets eventFilter see viewport resizes, which drive the Fit and PageWidth scales.
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    resize(1000, 760);
    // scroll_ and view_ must exist here, because refresh sizes the view from the scroll area's
    // size.
    refresh();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::showModal(const ReportDocument& doc, QWidget* parent)
{
    // The document parameter is taken by value, so the dialog works on its own copy of doc.
    ReportPreview preview(doc, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    Kit::execModal(&preview);
}

QToolButton* ReportPreview::button(const QString& objectName, const QString& text, const QString& tip)
{
    auto* b = new QToolButton;
    b->setObjectName(objectName);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // Clicking a tool button leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

double ReportPreview::pixelsPerMm() const
{
    // Actual size is the screen's logical resolution, e.g. 96 dpi / 25.4 ≈ 3.78 px/mm. It is also
    // returned while the scroll area does not exist yet.
    const double screen = logicalDpiX() / 25.4;
    if (zoom_ == Zoom::Actual || !scroll_)
        return screen;
    // The scroll area's own size, not its viewport's, so that a scroll bar
    // coming or going does not change the scale.
    const int pad = 2 * ReportPageView::Desk + 2 * scroll_->frameWidth() + 2;
    const QSize area = scroll_->size() - QSize(pad, pad);
    // The page size in millimetres is taken as 210 × 297, swapped for landscape, using the
    // orientation of the current page's part.
    const double width = pageLandscape() ? 297 : 210, height = pageLandscape() ? 210 : 297;
    if (zoom_ == Zoom::PageWidth) {
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        // Leaves room for a vertical scroll bar, since a page fitted to the width is usually
        // taller than the area. The scale never drops below 0.5 px/mm.
        return qMax(0.5, (area.width() - bar) / width);
    }
    // Fit takes the smaller ratio, so an 800 × 600 area for a portrait page gives min(3.81, 2.02)
    // = 2.02 px/mm.
    return qMax(0.5, qMin(area.width() / width, area.height() / height));
}

bool ReportPreview::pageLandscape() const
{
    // A page inside a part follows that part's orientation; other pages use the document's.
    for (const ReportPartInfo& part : doc_.parts)
        if (page_ >= part.firstPage && page_ < part.firstPage + part.pageCount)
            return part.landscape;
    return doc_.landscape;
}

void ReportPreview::setZoom(Zoom z)
{
    zoom_ = z;
    refresh();
}

void ReportPreview::goToPage(int index)
{
    // Clamps to the valid pages; with no pages the index is 0.
    index = qBound(0, index, qMax(0, doc_.pageCount() - 1));
    // Skips the refresh only when the page is already shown and the spin box agrees, so an
    // out-of-sync box still gets reset.
    if (index == page_ && pageBox_->value() == index + 1)
        return;
    page_ = index;
    refresh();
}

void ReportPreview::refresh()
{
    const int n = doc_.pageCount();
    // Clamped again because openFile can replace the document with one of a different length.
    page_ = qBound(0, page_, qMax(0, n - 1));
    {
        // Blocks signals so that setting the range and value does not call goToPage back through
        // valueChanged.
        const QSignalBlocker block(pageBox_);
        // An empty document gets the range 0..0, so setting the value to 1 is clamped to 0.
        pageBox_->setRange(n > 0 ? 1 : 0, n);
        pageBox_->setValue(page_ + 1);
    }
    pageCount_->setText(QStringLiteral(" / %1").arg(n));
    first_->setEnabled(page_ > 0);
    prev_->setEnabled(page_ > 0);
    // With n = 0 the limit is -1, so page 0 disables both forward buttons.
    next_->setEnabled(page_ < n - 1);
    last_->setEnabled(page_ < n - 1);
    view_->updateSize();
    // Every page change, zoom change or newly opened file starts at the top of the page.
    scroll_->verticalScrollBar()->setValue(0);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* e)
{
    // Fit and page width follow the space the page has.
    if (watched == scroll_->viewport() && e->type() == QEvent::Resize && zoom_ != Zoom::Actual
        && !qFuzzyCompare(pixelsPerMm(), view_->scale()))
        view_->updateSize();
    return QDialog::eventFilter(watched, e);
}

void ReportPreview::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        goToPage(page_ + 1);
        return;
    case Qt::Key_PageUp:
        goToPage(page_ - 1);
        return;
    case Qt::Key_Home:
        goToPage(0);
        return;
    case Qt::Key_End:
        goToPage(doc_.pageCount() - 1);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

QStringList ReportPreview::saveFilters() const
{
    // The report file filter comes first, so it is the dialog's default choice.
    QStringList f{QStringLiteral("보고서 파일 (*.%1)").arg(ReportFileSuffix), QStringLiteral("PDF 문서 (*.pdf)")};
    if (doc_.spreadsheetFilter)
        f << QStringLiteral("Excel 통합 문서 (*.xlsx)");
    if (doc_.textFilter)
        f << QStringLiteral("텍스트 (*.txt)");
    return f;
}

bool ReportPreview::saveTo(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Checked again here because the user can type any suffix in the file dialog, and saveTo can
    // also be called directly.
    const bool offered = suffix == ReportFileSuffix || suffix == QLatin1String("pdf")
        || (suffix == QLatin1String("xlsx") && doc_.spreadsheetFilter)
        || (suffix == QLatin1String("txt") && doc_.textFilter);
    if (!offered) {
        Messages::info(this, QStringLiteral("이 보고서는 %1 형식으로 저장할 수 없습니다.").arg(suffix));
        return false;
    }
    try {
        ReportExport::write(doc_, suffix, path);
        return true;
    } catch (const ReportError& e) {
        Messages::error(this, e.message());
        return false;
    }
}

bool ReportPreview::openFile(const QString& path)
{
    try {
        // load either returns or throws before the assignment, so on failure the current document
        // stays shown.
        doc_ = ReportDocument::load(path);
    } catch (const ReportError& e) {
        Messages::error(this, e.message());
        return false;
    }
    setWindowTitle(doc_.title);
    // Opens the new document at its first page.
    page_ = 0;
    refresh();
    return true;
}

void ReportPreview::save()
{
    const QStringList filters = saveFilters();
    QString selected = filters.first();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("저장"), doc_.title, filters.join(QStringLiteral(";;")),
                                                &selected);
    if (path.isEmpty())
        return;
    // With no suffix typed, the suffix is cut from the chosen filter: "PDF 문서 (*.pdf)" gives the
    // text after "*.", "pdf)", and chopping 1 character leaves "pdf".
    if (QFileInfo(path).suffix().isEmpty()) {
        const int star = int(selected.indexOf(QLatin1String("*.")));
        path += QLatin1Char('.') + selected.mid(star + 2).chopped(1);
    }
    saveTo(path);
}

void ReportPreview::open()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("보고서 열기"), QString(),
                                                      QStringLiteral("보고서 파일 (*.%1)").arg(ReportFileSuffix));
    if (!path.isEmpty())
        openFile(path);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, doc_.pageCount());
    // Enables the current-page choice in the print dialog.
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 0, to = doc_.pageCount() - 1;
    // A from page of 0 means no range was entered. Otherwise the 1-based range is made 0-based and
    // capped at the last page, so 3–99 on a 10-page report prints pages 2 to 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = qMin(printer.toPage(), doc_.pageCount()) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = page_;
    }
    // An empty document gives to = -1, so nothing is printed.
    if (from > to)
        return;
    try {
        ReportPaint::print(doc_, printer, {}, from, to);
    } catch (const ReportError& e) {
        Messages::error(this, e.message());
    }
}
