/*
 * Shows one customer site's year month by month on two tabs. One tab has quantity, sales, tax,
 * total, deposits and balance; the other has the deposits split by kind. The user enters the year,
 * then the customer, then the site. Choosing a site reads the site's manager and calls compute().
 * compute() reads YearlySales for the book taken at construction and writes the same lines into
 * both grids. It also stores the year totals in totals_, which the grids' totals lines read
 * through callbacks. Changing the year recomputes only when both codes are filled in.
 */
#include "receivables/ui/Tmastipkum_f.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "reports/ui/MonthFields.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/NumberMask.h"
#include "widgets/PickList.h"
#include "receivables/ui/YearWindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace YearWindowParts;

namespace {

// The quantity mask keeps two decimals; amounts have none.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0");

// Each amount column has the same width, the won mask and the same totals mask.
GridColumn amount(const char* field, const char* title)
{
    return {.field = QLatin1String(field), .title = QString::fromUtf8(title), .width = 100, .mask = kWon,
            .totalMask = QStringLiteral("%.0n")};
}

// With kinds false the line fills DBGrid1's fields, and with kinds true DBGrid2's fields. The
// month "ul" goes into both, and each key must match a field name given in setColumns.
void fillRow(GridModel* m, const YearlySales::Line& l, bool kinds)
{
    const int i = m->append();
    m->setValue(i, QStringLiteral("ul"), l.ul);
    if (!kinds) {
        m->setValue(i, QStringLiteral("chul"), l.chul);
        m->setValue(i, QStringLiteral("kum"), l.kum);
        m->setValue(i, QStringLiteral("vatkum"), l.vatkum);
        m->setValue(i, QStringLiteral("mast"), l.mast);
        m->setValue(i, QStringLiteral("ipkum"), l.ipkum);
        m->setValue(i, QStringLiteral("misu"), l.misu);
        return;
    }
    m->setValue(i, QStringLiteral("hyun"), l.hyun);
    m->setValue(i, QStringLiteral("au"), l.au);
    m->setValue(i, QStringLiteral("hal"), l.hal);
    m->setValue(i, QStringLiteral("gi"), l.gi);
    m->setValue(i, QStringLiteral("dea"), l.dea);
    m->setValue(i, QStringLiteral("lee"), l.lee);
    m->setValue(i, QStringLiteral("hap"), l.hap);
}

} // namespace

// The book is read from the session once, so later changes to BookMode do not affect an open
// window.
Tmastipkum_f::Tmastipkum_f(QWidget* parent) : QDialog(parent), book_(session().BookMode)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tmastipkum_f"));
    setWindowTitle(QStringLiteral("거래처별 년 판매 및 입금액 현황"));
    resize(820, 560);

    yunl = yearSpin(this);
    // The range is set here after yearSpin builds the spin box.
    yunl->setRange(1, 9999);
    yunl->installEventFilter(this);
    hy01 = SelectorCode(this, QStringLiteral("hy01"), this);
    hy02 = SelectorName(this, QStringLiteral("hy02"));
    hy03 = SelectorCode(this, QStringLiteral("hy03"), this);
    hy04 = SelectorName(this, QStringLiteral("hy04"));
    const auto label = [this](const char* name, int width) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(width);
        return l;
    };
    hy05_1 = label("hy05_1", 30);
    hy05 = label("hy05", 80);
    hy06 = label("hy06", 110);
    hy06->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The carried-over balance shows "0" until compute runs, and cancel sets it back to "0".
    hy06->setText(QStringLiteral("0"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("년  도"), this));
    top->addWidget(yunl);
    top->addWidget(new QLabel(QStringLiteral("거래처"), this));
    top->addWidget(hy01);
    top->addWidget(hy02);
    top->addWidget(new QLabel(QStringLiteral("현장"), this));
    top->addWidget(hy03);
    top->addWidget(hy04);
    top->addStretch();
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("담당자 :"), this));
    second->addWidget(hy05_1);
    second->addWidget(hy05);
    second->addStretch();
    second->addWidget(new QLabel(QStringLiteral("전년이월 :"), this));
    second->addWidget(hy06);

    // This one month column definition is shared by both grids.
    const GridColumn month{.field = QStringLiteral("ul"), .title = QStringLiteral("월"), .width = 40};
    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setColumns({month,
                         {.field = QStringLiteral("chul"), .title = QStringLiteral("출하량"), .width = 90, .mask = kQty,
                          .totalMask = QStringLiteral("%.2n")},
                         amount("kum", "판매금액"), amount("vatkum", "판매세액"), amount("mast", "합계"),
                         amount("ipkum", "입금액"), amount("misu", "미수금액")});
    DBGrid2 = new DataGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setColumns({month, amount("hyun", "현금"), amount("au", "어음"), amount("hal", "할인"),
                         amount("gi", "기타"), amount("dea", "대체"), amount("lee", "이익"), amount("hap", "입금액")});
    // Binds a totals cell to one member of totals_ through a pointer to member, read each time the
    // cell paints. For example &L::kum shows totals_.kum. DBGrid1's "misu" gets no binding here.
    const auto total = [this](DataGrid* g, const char* field, double YearlySales::Line::*v) {
        g->setTotal(QLatin1String(field), [this, v] { return totals_.*v; });
    };
    using L = YearlySales::Line;
    total(DBGrid1, "chul", &L::chul);
    total(DBGrid1, "kum", &L::kum);
    total(DBGrid1, "vatkum", &L::vatkum);
    total(DBGrid1, "mast", &L::mast);
    total(DBGrid1, "ipkum", &L::ipkum);
    total(DBGrid2, "hyun", &L::hyun);
    total(DBGrid2, "au", &L::au);
    total(DBGrid2, "hal", &L::hal);
    total(DBGrid2, "gi", &L::gi);
    total(DBGrid2, "dea", &L::dea);
    total(DBGrid2, "lee", &L::lee);
    total(DBGrid2, "hap", &L::hap);
    DBGrid1->setTotalsLine(true, QStringLiteral("합계"));
    DBGrid2->setTotalsLine(true, QStringLiteral("합계"));
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(DBGrid1, QStringLiteral("통   합"));
    tabs->addTab(DBGrid2, QStringLiteral("입금종류"));

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    btn_cancel = button(this, bar, "btn_cancel", QStringLiteral("&6.취소"));
    btn_close = button(this, bar, "btn_close", QStringLiteral("닫   기"));
    onClick(btn_cancel, this, [this] { cancel(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    // The spin's arrows recompute once a holder is chosen.
    connect(yunl, &QSpinBox::valueChanged, this, [this] {
        // Both codes must be non-blank after trimming. With only a customer chosen, the arrows
        // change the year without reading anything.
        if (!hy01->text().trimmed().isEmpty() && !hy03->text().trimmed().isEmpty())
            Kit::guarded(this, [this] { compute(); });
    });

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(second);
    root->addWidget(tabs, 1);
    root->addLayout(bar);
    yunl->setFocus();
}

// The typed customer code goes to every lookup, so the site lookup gets the customer it belongs
// to.
bool Tmastipkum_f::lookup(QLineEdit* code, QLabel* name, int kind)
{
    return LookupInto(code, name, kind, hy01->text());
}

bool Tmastipkum_f::eventFilter(QObject* o, QEvent* e)
{
    if (isEnter(e)) {
        if (auto* w = qobject_cast<QLineEdit*>(o))
            Kit::commitInput(w);
        // Enter on the year only moves on to the customer and does not recompute.
        if (o == yunl) {
            hy01->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (o == hy01) {
            Kit::guarded(this, [this] {
                // A new customer clears the site chosen for the previous one. The grids keep the
                // old figures until a site is chosen.
                if (lookup(hy01, hy02, CodeLookup::Customer)) {
                    hy03->clear();
                    hy04->clear();
                    hy03->setFocus(Qt::TabFocusReason);
                }
            });
            return true;
        }
        if (o == hy03) {
            Kit::guarded(this, [this] {
                if (lookup(hy03, hy04, CodeLookup::ReceivableSite))
                    siteChosen();
            });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tmastipkum_f::siteChosen()
{
    // Only row 0 of the site's manager code and name is shown.
    const Rows r = Sql::select(QStringLiteral("select man_code, man_name from r_hyunjang where grcd = ? and code = ?"),
                               {hy01->text().trimmed(), hy03->text().trimmed()});
    hy05_1->setText(r.text(0, "man_code"));
    hy05->setText(r.text(0, "man_name"));
    // Focus goes back to the year afterwards, so the arrows can step through the years of this
    // holder.
    compute();
    yunl->setFocus(Qt::TabFocusReason);
}

void Tmastipkum_f::clearGrids()
{
    // The totals lines read totals_ when they paint; the grids repaint them
    // as their rows change.
    totals_ = {};
    DBGrid1->rows()->clear();
    DBGrid2->rows()->clear();
}

void Tmastipkum_f::compute()
{
    // The year is read before the grids are cleared, so an exception from Read leaves the grids
    // unchanged.
    const YearlySales::Year y =
        YearlySales::Read(hy01->text().trimmed(), hy03->text().trimmed(), yunl->value(), book_);
    clearGrids();
    // Assigned after clearGrids, because clearGrids resets totals_.
    totals_ = y.totals;
    hy06->setText(FormatNumber(y.carried, kWon));
    QList<YearlySales::Line> lines = y.months;
    // The optional year-end line follows the months. For example, 12 months plus a year-end line
    // give 13 rows in each grid.
    if (y.yearEnd)
        lines << *y.yearEnd;
    for (const YearlySales::Line& l : lines) {
        fillRow(DBGrid1->rows(), l, false);
        fillRow(DBGrid2->rows(), l, true);
    }
}

void Tmastipkum_f::cancel()
{
    // Cancel returns to the first tab and empties the codes, the names, the manager and both
    // grids.
    tabs->setCurrentIndex(0);
    clearGrids();
    for (QLineEdit* e : {hy01, hy03})
        e->clear();
    for (QLabel* l : {hy02, hy04, hy05, hy05_1})
        l->clear();
    hy06->setText(QStringLiteral("0"));
    yunl->setFocus(Qt::TabFocusReason);
}
