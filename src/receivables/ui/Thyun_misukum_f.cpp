/*
 * Shows each receivable holder from the stored site statistics in one grid, together with the
 * closing date of those statistics and the total balance. fill reads the listing and the ledger
 * date together and changes the screen only when both reads succeed. recompute runs the statistics
 * for the date in edt_date and then calls fill. A double-click copies the row into
 * session().Ledger and opens Twonjang_f. Two timers make the date label blink, and the export
 * sends the grid with its header to a spreadsheet.
 */
#include "receivables/ui/Thyun_misukum_f.h"
#include "data/Session.h"
#include "receivables/CustomerStatus.h"
#include "receivables/SiteStatistics.h"
#include "receivables/ui/Twonjang_f.h"
#include "reports/ui/GridExport.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/NumberMask.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Whole-won mask, used both for the amounts and for the day-count columns.
const QString kAmount = QStringLiteral("#,##0");

// The grid's columns: fields of CustomerStatus::load().
QList<GridColumn> columns()
{
    // Three column kinds: plain text; amounts, which are summed on the totals line; and day
    // counts, which use the whole-number mask but have no total.
    auto text = [](const char* field, const char* title, int width) {
        return GridColumn{.field = QLatin1String(field), .title = QString::fromUtf8(title), .width = width};
    };
    auto amount = [](const char* field, const char* title) {
        return GridColumn{.field = QLatin1String(field), .title = QString::fromUtf8(title), .width = 96,
                          .mask = kAmount, .sum = true, .totalMask = QStringLiteral("%.0n")};
    };
    auto days = [](const char* field, const char* title) {
        return GridColumn{.field = QLatin1String(field), .title = QString::fromUtf8(title), .width = 62, .mask = kAmount};
    };
    return {text("grcd", "코드", 44),
            text("grcd_name", "거래처명", 140),
            text("code", "코드", 36),
            text("name", "현장명", 170),
            amount("misu_kum", "외매잔액"),
            amount("sil_misukum", "실잔액"),
            text("man_name", "담당자", 60),
            text("first_sale_date", "최초거래일", 80),
            text("last_sale_date", "최종거래일", 80),
            text("last_collection", "최종수금일", 80),
            days("oemae_receive", "외매  일수"),
            days("sil_receive", "실회전  일수"),
            amount("year_maechul", "년 매출"),
            amount("year_sukum", "년 수금"),
            amount("mido_au", "미도래어음"),
            amount("jun_year_misu", "전년말미수금"),
            days("pan_bu", "판매부동 일수"),
            days("sukum_bu", "수금부동 일수"),
            text("grade", "상태", 44),
            text("man_code", "담당자코드", 66),
            GridColumn{.field = QStringLiteral("order_nul"), .title = QStringLiteral("계약율"), .width = 50,
                       .mask = QStringLiteral("#,##0.##")},
            text("daepyo", "대표자", 70),
            text("post", "우편번호", 60),
            text("address", "거래처주소", 260)};
}

// ISO date text, the form passed to SiteStatistics::run.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

Thyun_misukum_f::Thyun_misukum_f(QWidget* parent) : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Thyun_misukum_f"));
    setWindowTitle(QStringLiteral("거래처 종합 현황"));
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1280, 800);

    date_lab = new QLabel(this);
    date_lab->setObjectName(QStringLiteral("date_lab"));
    QFont bold = date_lab->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    date_lab->setFont(bold);
    date_lab->setMinimumWidth(220);

    auto* title = new QLabel(QStringLiteral("[[ 거래처 종합 현황 ]]"), this);
    title->setObjectName(QStringLiteral("title_lab"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* totalCaption = new QLabel(QStringLiteral("합계"), this);
    totalCaption->setFont(bold);
    tot_kum = new QLabel(this);
    tot_kum->setObjectName(QStringLiteral("tot_kum"));
    tot_kum->setFont(bold);
    tot_kum->setMinimumWidth(150);
    tot_kum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Auto-default is off, so pressing Enter while typing the date does not click a focused
    // button.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    close_btn = button("close_btn", QStringLiteral("종료"));
    excel_btn = button("excel_btn", QStringLiteral("Excel 변환"));
    edt_date = new Field(FieldSpec{.name = QStringLiteral("edt_date"), .kind = FieldKind::Date}, this);
    // The search date starts at today.
    edt_date->setDate(QDate::currentDate());
    sel_btn = button("sel_btn", QStringLiteral("검색일자"));

    auto* top = new QHBoxLayout;
    top->addWidget(date_lab);
    top->addWidget(title, 1);
    top->addWidget(totalCaption);
    top->addWidget(tot_kum);
    top->addSpacing(16);
    top->addWidget(edt_date);
    top->addWidget(sel_btn);
    top->addWidget(excel_btn);
    top->addWidget(close_btn);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    RGrid_sin1 = new DataGrid(QStringLiteral("RGrid_sin1"), PageControl1);
    RGrid_sin1->setColumns(columns());
    RGrid_sin1->setTotalsLine(true, QStringLiteral("합계"));
    // A holder with notes not yet due (외매잔액 and 실잔액 differ) shows lime.
    RGrid_sin1->rows()->setRowColor([this](int record) {
        const GridModel* m = RGrid_sin1->rows();
        // Compares the two balances as formatted whole-won text, so values that differ only below
        // one won count as equal and the row is not coloured lime.
        if (FormatNumber(m->number(record, QStringLiteral("misu_kum")), kAmount)
            != FormatNumber(m->number(record, QStringLiteral("sil_misukum")), kAmount))
            return QColor(Qt::green);
        // Rows with equal balances alternate: even records are pale yellow and odd ones keep the
        // default colour.
        return record % 2 == 0 ? QColor(254, 252, 186) : QColor();
    });
    // The tab title is set to the company name when the dialog is first shown.
    PageControl1->addTab(RGrid_sin1, QString());

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(PageControl1, 1);

    connect(close_btn, &QPushButton::clicked, this, &QDialog::accept);
    connect(excel_btn, &QPushButton::clicked, this, [this] { exportGrid(); });
    connect(sel_btn, &QPushButton::clicked, this, [this] { recompute(); });
    connect(edt_date, &Field::datePicked, this, [this] { recompute(); });
    // The view row is mapped to a model record before the ledger is opened. openLedger rejects any
    // record outside the rows.
    connect(RGrid_sin1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { openLedger(RGrid_sin1->rows()->recordOf(index.row())); });

    // The date of the statistics blinks: shown every second in red or blue,
    // hidden every two seconds.
    showTimer_ = new QTimer(this);
    showTimer_->setInterval(1000);
    connect(showTimer_, &QTimer::timeout, this, [this] { blinkShow(); });
    hideTimer_ = new QTimer(this);
    hideTimer_->setInterval(2000);
    connect(hideTimer_, &QTimer::timeout, this, [this] { blinkHide(); });
}

void Thyun_misukum_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Loads the data and starts the blink timers on the first show only, so showing the dialog
    // again does not query the data a second time.
    if (opened_)
        return;
    opened_ = true;
    PageControl1->setTabText(0, session().SessionCompanyName);
    fill();
    showTimer_->start();
    hideTimer_->start();
}

void Thyun_misukum_f::blinkShow()
{
    // Each show tick flips the colour, so the label alternates between red and blue.
    red_ = !red_;
    date_lab->setText(QStringLiteral("마감일자 : ") + ledgerDate_);
    date_lab->setStyleSheet(red_ ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    date_lab->setVisible(true);
}

void Thyun_misukum_f::blinkHide() { date_lab->setVisible(false); }

void Thyun_misukum_f::fill()
{
    // Read everything first: a failure leaves the grid as it was.
    CustomerStatus::Listing listing;
    QString ledgerDate;
    const bool read = Kit::guarded(this, [&] {
        listing = CustomerStatus::load(session().SessionLevel);
        ledgerDate = SiteStatistics::LedgerDate();
    });
    // After a failed read, the previous grid, date and total stay on screen.
    if (!read)
        return;
    ledgerDate_ = ledgerDate;
    date_lab->setText(QStringLiteral("마감일자 : ") + ledgerDate_);
    RGrid_sin1->load(listing.rows);
    // The total comes from the listing, not from summing the grid, and is shown in whole won
    // followed by "원".
    tot_kum->setText(FormatNumber(listing.total, QStringLiteral("%.0n")) + QStringLiteral("원"));
    // Holders without a grade are reported in a message after the grid has loaded.
    if (listing.ungraded > 0)
        Messages::info(this, CustomerStatus::ungradedMessage(listing.ungraded));
}

void Thyun_misukum_f::recompute()
{
    // The typed date is committed first, so date() reads what is in the field rather than an older
    // value.
    Kit::commitInput(edt_date);
    const QDate day = edt_date->date();
    if (!day.isValid()) {
        Messages::info(this, QStringLiteral("검색일자를 YYYY-MM-DD로 바르게 입력하시오."));
        edt_date->setFocus();
        return;
    }
    setCursor(Qt::WaitCursor);
    // The wait cursor is shown only while the statistics run. The grid is reloaded only if the run
    // succeeded; on failure the old listing stays.
    const bool done = Kit::guarded(this, [&] { SiteStatistics::run(dayText(day)); });
    unsetCursor();
    if (done)
        fill();
}

void Thyun_misukum_f::openLedger(int record)
{
    const GridModel* m = RGrid_sin1->rows();
    // Guards against records outside the model, such as a double-click that maps to no row.
    if (record < 0 || record >= m->size())
        return;
    LedgerHandOver h;
    h.grcd = m->text(record, QStringLiteral("grcd"));
    h.grcdName = m->text(record, QStringLiteral("grcd_name"));
    h.code = m->text(record, QStringLiteral("code"));
    h.codeName = m->text(record, QStringLiteral("name"));
    // The hand-over uses the closing date of the loaded statistics, not the date typed in
    // edt_date.
    h.day = ledgerDate_;
    h.figures = true;
    h.realBalance = m->number(record, QStringLiteral("sil_misukum"));
    h.manName = m->text(record, QStringLiteral("man_name"));
    h.manCode = m->text(record, QStringLiteral("man_code"));
    h.firstSale = m->text(record, QStringLiteral("first_sale_date"));
    h.lastSale = m->text(record, QStringLiteral("last_sale_date"));
    h.lastCollection = m->text(record, QStringLiteral("last_collection"));
    h.oemaeDays = m->number(record, QStringLiteral("oemae_receive"));
    h.realDays = m->number(record, QStringLiteral("sil_receive"));
    h.yearSales = m->number(record, QStringLiteral("year_maechul"));
    h.yearCollections = m->number(record, QStringLiteral("year_sukum"));
    h.notesNotDue = m->number(record, QStringLiteral("mido_au"));
    h.lastYearBalance = m->number(record, QStringLiteral("jun_year_misu"));
    h.daysWithoutSales = m->number(record, QStringLiteral("pan_bu"));
    h.daysWithoutCollection = m->number(record, QStringLiteral("sukum_bu"));
    h.status = m->text(record, QStringLiteral("grade"));
    // The row is stored in the session before the ledger window is built, so the session holds
    // this row's figures when it opens.
    session().Ledger = h;
    Twonjang_f ledger(this);
    Kit::execModal(&ledger);
}

void Thyun_misukum_f::exportGrid()
{
    Kit::guarded(this, [this] {
        // The header is passed along with the model so the spreadsheet gets the grid's column
        // titles.
        GridExport::toSpreadsheet(this, *RGrid_sin1->rows(), *RGrid_sin1->horizontalHeader(),
                                  QStringLiteral("거래처 종합 현황"));
    });
}
