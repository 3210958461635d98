/*
 * Shows the rows of a sales or deposit search for a period in a dialog grid. The kind picks the
 * column set, the object name, the title and the colour set of lineColour. lineColour tints rows
 * whose code_name holds one of BookSearch's labels. After loading, fitFigures widens the masked
 * columns. The button bar moves the current record, exports the grid and closes the dialog.
 * Tmastlist_f and Tipkumlist_f only fix the kind.
 */
#include "books/ui/BookListForm.h"
#include "reports/ui/GridExport.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Columns with a mask are treated as figures and are the only ones fitFigures may widen.
QList<GridColumn> salesColumns()
{
    const QString money = QStringLiteral("#,##0");
    return {{.field = "ilja", .title = "일자", .width = 48},
            {.field = "grcd", .title = "코드", .width = 44},
            {.field = "grcd_name", .title = "거래처명", .width = 150},
            {.field = "code", .title = "코드", .width = 36},
            {.field = "code_name", .title = "현장명", .width = 170},
            {.field = "remi_code", .title = "코드", .width = 44},
            {.field = "kind", .title = "종류", .width = 70},
            {.field = "standard", .title = "규격", .width = 90},
            {.field = "m3", .title = "수량", .width = 70, .mask = "#,##0.00"},
            {.field = "cost", .title = "단가", .width = 64, .mask = money},
            {.field = "vat", .title = "구분", .width = 32},
            {.field = "kum", .title = "금액", .width = 96, .mask = money},
            {.field = "vatkum", .title = "부가세", .width = 84, .mask = money},
            {.field = "hap", .title = "합계", .width = 96, .mask = money},
            {.field = "memo", .title = "메모", .width = 120}};
}

// Same rule as the sales columns: only the masked money columns can be widened, and the others
// keep the width set here.
QList<GridColumn> depositColumns()
{
    const QString money = QStringLiteral("#,##0");
    return {{.field = "ilja", .title = "일자", .width = 48},
            {.field = "jun", .title = "번호", .width = 32},
            {.field = "grcd", .title = "코드", .width = 44},
            {.field = "grcd_name", .title = "거래처명", .width = 150},
            {.field = "code", .title = "코드", .width = 36},
            {.field = "code_name", .title = "현장명", .width = 170},
            {.field = "cost1", .title = "현금", .width = 84, .mask = money},
            {.field = "cost2", .title = "어음", .width = 84, .mask = money},
            {.field = "cost3", .title = "기타", .width = 72, .mask = money},
            {.field = "cost4", .title = "할인", .width = 72, .mask = money},
            {.field = "cost5", .title = "대체", .width = 72, .mask = money},
            {.field = "cost6", .title = "이익", .width = 72, .mask = money},
            {.field = "card_num", .title = "어음번호", .width = 90},
            {.field = "last_date", .title = "마감일자", .width = 80},
            {.field = "bank", .title = "은행명", .width = 80},
            {.field = "memo", .title = "메모", .width = 120},
            {.field = "hap", .title = "입금액", .width = 96, .mask = money}};
}

// Widens every figure column to its widest figure (the largest amount;
// totals over a long period run to eleven digits and more), so that no
// amount is shown cut short.
void fitFigures(DataGrid* grid)
{
    // A record may span several display lines, which is why lines() is used below when picking the
    // display row.
    GridModel* m = grid->rows();
    const QFontMetrics fm(grid->font());
    // Two average character widths of slack beyond the text.
    const int margin = 2 * fm.averageCharWidth();
    for (int c = 0; c < m->columnCount(); ++c) {
        const GridColumn* col = m->cell(0, c);
        // Columns without a mask are not figures, and an empty grid has no record to measure.
        if (!col || col->mask.isEmpty() || m->size() == 0)
            continue;
        // Picks the record with the largest absolute value; of 1200 and -90000, the record holding
        // -90000 wins.
        int widest = 0;
        for (int r = 1; r < m->size(); ++r)
            if (std::abs(m->number(r, col->field)) > std::abs(m->number(widest, col->field)))
                widest = r;
        // A minus sign may make a smaller amount the wider text.
        const QString text = m->data(m->index(widest * m->lines(), c), Qt::DisplayRole).toString();
        // A minus sign is always added to the measured text, covering a negative amount. Columns
        // only ever grow here, never shrink below their set width.
        const int need = fm.horizontalAdvance(QLatin1Char('-') + text) + margin;
        if (need > grid->columnWidth(c))
            grid->setColumnWidth(c, need);
    }
}

} // namespace

QColor BookListForm::lineColour(BookSearch::Kind kind, const QString& label)
{
    // Sales rows: Site and SpecTotal share Year's colour, and Customer shares Running's.
    if (kind == BookSearch::Kind::Sales) {
        if (label == BookSearch::Day)
            return QColor(240, 253, 131);
        if (label == BookSearch::Month)
            return QColor(122, 207, 254);
        if (label == BookSearch::Year || label == BookSearch::Site || label == BookSearch::SpecTotal)
            return QColor(149, 240, 153);
        if (label == BookSearch::Running || label == BookSearch::Customer)
            return QColor(254, 192, 192);
        // Any other code_name gets an empty QColor.
        return {};
    }
    // Deposit rows use a different pairing: Site shares Day's colour and Customer shares Month's;
    // SpecTotal gets no colour.
    if (label == BookSearch::Day || label == BookSearch::Site)
        return QColor(240, 252, 131);
    if (label == BookSearch::Month || label == BookSearch::Customer)
        return QColor(122, 205, 254);
    if (label == BookSearch::Year)
        return QColor(149, 240, 153);
    if (label == BookSearch::Running)
        return QColor(254, 192, 192);
    return {};
}

BookListForm::BookListForm(BookSearch::Kind kind, const QString& from, const QString& to, const Rows& listing,
                           QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    const bool sales = kind == BookSearch::Kind::Sales;
    // The object name depends on the kind; the grid and buttons get fixed names of their own.
    setObjectName(sales ? QStringLiteral("Tmastlist_f") : QStringLiteral("Tipkumlist_f"));
    setWindowTitle(sales ? QStringLiteral("판매조회") : QStringLiteral("입금 조회"));

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(sales ? QStringLiteral("기    간") : QStringLiteral("기     간"), this));
    auto* label1 = new QLabel(from, this);
    label1->setObjectName(QStringLiteral("label1"));
    auto* label3 = new QLabel(to, this);
    label3->setObjectName(QStringLiteral("Label3"));
    Kit::addPeriod(head, label1, label3);
    head->addStretch();

    grid_ = new DataGrid(QStringLiteral("DBGrid1"), this);
    grid_->setColumns(sales ? salesColumns() : depositColumns());
    grid_->load(listing);
    // Must come after load, because the widths are measured from the loaded figures.
    fitFigures(grid_);
    // The colour is worked out per record from its code_name each time the model asks.
    grid_->rows()->setRowColor([this, kind](int record) {
        return lineColour(kind, grid_->rows()->text(record, QStringLiteral("code_name")));
    });

    auto* bar = new QHBoxLayout;
    const auto button = [&](const QString& name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        // Keeps a focused button from becoming the dialog's default, so Enter does not press it.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    // go ignores out-of-range targets, so Prior on the first record, Next on the last and Last on
    // an empty grid do nothing.
    connect(button("nav_first", "|◀", "처음"), &QPushButton::clicked, this, [this] { go(0); });
    connect(button("nav_prior", "◀", "이전"), &QPushButton::clicked, this,
            [this] { go(grid_->currentRecord() - 1); });
    connect(button("nav_next", "▶", "다음"), &QPushButton::clicked, this, [this] { go(grid_->currentRecord() + 1); });
    connect(button("nav_last", "▶|", "마지막"), &QPushButton::clicked, this,
            [this] { go(grid_->rows()->size() - 1); });
    bar->addStretch();
    // Built once here, so the export title names the period the dialog was opened with.
    const QString title = windowTitle() + QStringLiteral(" ") + from + QStringLiteral(" ~ ") + to;
    connect(button("excelbtn", "엑셀", "엑셀로 보내기"), &QPushButton::clicked, this, [this, title] {
        GridExport::toSpreadsheet(this, *grid_->rows(), *grid_->horizontalHeader(), title);
    });
    // Closing accepts the dialog; none of the buttons rejects it.
    connect(button("clsbtn", "닫기", "닫기"), &QPushButton::clicked, this, &QDialog::accept);

    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addWidget(grid_, 1);
    root->addLayout(bar);
    resize(1280, 680);
}

void BookListForm::go(int record)
{
    // Out-of-range records, such as -1, are ignored and leave the current record as it was.
    if (record < 0 || record >= grid_->rows()->size())
        return;
    grid_->setCurrentRecord(record);
    grid_->setFocus();
}

// Only fixes the kind to sales.
Tmastlist_f::Tmastlist_f(const QString& from, const QString& to, const Rows& listing, QWidget* parent)
    : BookListForm(BookSearch::Kind::Sales, from, to, listing, parent)
{
}

// Only fixes the kind to deposits.
Tipkumlist_f::Tipkumlist_f(const QString& from, const QString& to, const Rows& listing, QWidget* parent)
    : BookListForm(BookSearch::Kind::Deposits, from, to, listing, parent)
{
}
