/*
 * Shows a list of invoices in a grid dialog and returns the key of the one picked. choose loads
 * the rows, runs the dialog modally and returns chosen_, which confirm fills from the current
 * record. print uses the same rows. The first dialog made is kept as the instance until it is
 * destroyed.
 */
#include "tax/ui/Ttax_list_f.h"
#include "reports/defs/Tqr_taxlist_f.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Set by the first constructor only; later dialogs do not replace it.
Ttax_list_f* theList = nullptr;
}

Ttax_list_f::Ttax_list_f(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Ttax_list_f"));
    setWindowTitle(QStringLiteral("세금계산서 조회"));
    if (!theList)
        theList = this;

    grid_ = new DataGrid(QStringLiteral("DBGrid1"), this);
    QList<GridColumn> cols = {
        {.field = "ilja", .title = QStringLiteral("일자"), .width = 84},
        {.field = "kawn", .title = QStringLiteral("권"), .width = 30},
        {.field = "ho", .title = QStringLiteral("호"), .width = 30},
        {.field = "seq", .title = QStringLiteral("일련번호"), .width = 70},
        {.field = "grcd_name", .title = QStringLiteral("거래처명"), .width = 130},
        {.field = "code_name", .title = QStringLiteral("현장명"), .width = 150},
    };
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        cols << GridColumn{.field = "ul_" + s, .title = QStringLiteral("년/월(%1)").arg(s), .width = 60}
             << GridColumn{.field = "japum_" + s, .title = QStringLiteral("제품명(%1)").arg(s), .width = 90}
             << GridColumn{.field = "m3_" + s, .title = QStringLiteral("수량(%1)").arg(s), .width = 70,
                           .mask = "#,##0.00"}
             << GridColumn{.field = "danga_" + s, .title = QStringLiteral("단가(%1)").arg(s), .width = 70,
                           .mask = "#,##0"}
             << GridColumn{.field = "kum_" + s, .title = QStringLiteral("금액(%1)").arg(s), .width = 90,
                           .mask = "#,##0"}
             << GridColumn{.field = "vatkum_" + s, .title = QStringLiteral("세액(%1)").arg(s), .width = 80,
                           .mask = "#,##0"};
    }
    cols << GridColumn{.field = "hap", .title = QStringLiteral("합 계"), .width = 100, .mask = "#,##0"}
         << GridColumn{.field = "hap_kum", .title = QStringLiteral("합계 금액"), .width = 100, .mask = "#,##0"}
         << GridColumn{.field = "hap_vatkum", .title = QStringLiteral("합계 세액"), .width = 90, .mask = "#,##0"}
         << GridColumn{.field = "youngsu", .title = QStringLiteral("영수(0)/청구(1)"), .width = 100}
         << GridColumn{.field = "jungsang", .title = QStringLiteral("정상(0)/회수(1)"), .width = 100}
         << GridColumn{.field = "bigo", .title = QStringLiteral("비고"), .width = 150};
    grid_->setColumns(cols);
    // Activating a record in the grid confirms it, the same as the OK button.
    connect(grid_, &DataGrid::recordActivated, this, [this] { confirm(); });

    const auto button = [this](const QString& name, const QString& caption, auto handler) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true); // Enter on the focused button presses it
        // handler is a member-function pointer called on this, and each click runs inside
        // Kit::guarded.
        connect(b, &QPushButton::clicked, this, [this, handler] { Kit::guarded(this, [this, handler] { (this->*handler)(); }); });
        return b;
    };
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(button(QStringLiteral("okbtn"), QStringLiteral("확 인"), &Ttax_list_f::confirm));
    bar->addWidget(button(QStringLiteral("prnbtn"), QStringLiteral("출   력"), &Ttax_list_f::print));
    auto* close = new QPushButton(QStringLiteral("닫 기"), this);
    close->setObjectName(QStringLiteral("clsbtn"));
    close->setAutoDefault(true);
    // Close rejects without touching chosen_, which choose has just reset, so choose then returns
    // nothing.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);

    auto* root = new QVBoxLayout(this);
    root->addWidget(grid_, 1);
    root->addLayout(bar);
    resize(1100, 560);
}

Ttax_list_f::~Ttax_list_f()
{
    if (theList == this)
        theList = nullptr;
}

Ttax_list_f* Ttax_list_f::instance() { return theList; }

std::optional<InvoiceKey> Ttax_list_f::choose(const Rows& invoices)
{
    rows_ = invoices;
    // chosen_ is cleared on each call so an earlier pick cannot carry into this one.
    chosen_.reset();
    grid_->load(rows_);
    // Selecting record 0 lets Enter confirm the first invoice at once; an empty list leaves no
    // current record.
    if (!rows_.isEmpty())
        grid_->setCurrentRecord(0);
    grid_->setFocus();
    Kit::execModal(this);
    return chosen_;
}

void Ttax_list_f::confirm()
{
    // On an empty list there is nothing to load: the window just closes.
    const int r = grid_->currentRecord();
    if (r >= 0)
        chosen_ = InvoiceKey{grid_->rows()->text(r, "ilja"), grid_->rows()->text(r, "kawn"),
                             grid_->rows()->text(r, "ho")};
    accept();
}

// Prints the whole list passed to choose, not only the current record.
void Ttax_list_f::print() { ReportOutput::run(this, invoiceListJob(rows_)); }
