// Sales and deposits by customer or by staff member (판매 및 입금 현황): one
// line per receivable holder over a range of months, from the sales book or
// the tax book: carried receivable, sales, deposits and the balance after
// them; by staff member each member on pages of its own with its sums.
#include "data/Session.h"
#include "receivables/MonthlyReports.h"
#include "reports/defs/MonthlyPrint.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/engine/ReportError.h"

using namespace PeriodPrint;
using MonthlyReports::By;

namespace {

// Each column is x, width and title; each starts one unit after the one before ends (kCustomer 0
// to 40, kSite 41 to 85, kCarried from 86), and the last, kLast, ends at 265 + 12 = 277.
const Column kCustomer{0, 40, "거래처"}, kSite{41, 44, "현    장"}, kCarried{86, 24, "전월미수"},
    kM3{111, 18, "수  량"}, kHap{130, 24, "합 계"}, kHyun{155, 22, "현 금"}, kAu{178, 22, "어 음"},
    kTot{201, 24, "합 계"}, kBalance{226, 24, "현재잔액"}, kMan{251, 13, "담당자"}, kLast{265, 12, " 최종 거래일"};
// Money prints as whole numbers with thousands separators, and quantities keep two decimals.
const QString kMoney = QStringLiteral("#,##0");
const QString kQuantity = QStringLiteral("#,##0.00");

// The layout differs by mode. By staff the header shows the member and each member starts a page;
// by customer the staff column gets a title and every row falls into one footer group.
ReportDefinition definition(By by)
{
    ReportDefinition d =
        MonthlyPrint::listDefinition(QStringLiteral("qr_mastipkum_f1"), QStringLiteral("판매 및 입금 현황"), by);
    const double w = d.contentWidth();

    // The header band is 43 high, and its last rule is drawn at 42.
    ReportBand& head = MonthlyPrint::listHeader(d, by, 43);
    head.label(QStringLiteral("title"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    // Only by staff does build fill damdang, with "[담당자]" followed by the member's name.
    if (by == By::Staff)
        head.field(QStringLiteral("damdang"), QRectF(0, 12, 80, 5));
    japumLine(head, 18);
    periodLine(head, 24, QStringLiteral("기      간 : "));
    head.hline(0, 30, w);
    // Centres a group title over the span from x0 to x1, one line above the column titles under
    // it.
    const auto title = [&](const QString& t, double x0, double x1, double y) {
        head.text(t, QRectF(x0, y, x1 - x0, 5)).centre();
    };
    // The sales title spans the quantity and total columns, from 111 to 130 + 24 = 154.
    title(QStringLiteral("판                       매"), kM3.x, kHap.x + kHap.w, 31);
    // The deposits title spans the cash, note and total columns, from 155 to 201 + 24 = 225.
    title(QStringLiteral("입                           금"), kHyun.x, kTot.x + kTot.w, 31);
    // The rule under the two group titles runs from 111 for a width of 225 - 111 = 114.
    head.hline(kM3.x, 36, kTot.x + kTot.w - kM3.x);
    // Columns with no group title are titled at 33.5, halfway down both title rows, while grouped
    // ones sit below the rule at 36.5.
    titles(head, 33.5, {kCustomer, kSite, kCarried, kBalance, kLast});
    titles(head, 36.5, {kM3, kHap, kHyun, kAu, kTot});
    // By staff the staff column stays untitled, because the member's name is already in the
    // header.
    if (by == By::Customer)
        titles(head, 33.5, {kMan});
    head.hline(0, 42, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    // The lambda returns a pointer so that money columns can chain right alignment onto the new
    // field.
    const auto field = [&](const QString& column, const Column& c, const QString& mask, const QString& caption) {
        return &row.field(column, cell(c), mask).withCaption(caption);
    };
    field(QStringLiteral("grcd_name"), kCustomer, QString(), QStringLiteral("거래처"));
    field(QStringLiteral("code_name"), kSite, QString(), QStringLiteral("현장"));
    // This prints the signed carried figure. The footer does not sum it; it sums its split into
    // ulmisu and ulsunsu.
    field(QStringLiteral("dsulmisu"), kCarried, kMoney, QStringLiteral("전월미수"))->right();
    field(QStringLiteral("m3"), kM3, kQuantity, QStringLiteral("수량"))->right();
    field(QStringLiteral("hap"), kHap, kMoney, QStringLiteral("판매합계"))->right();
    field(QStringLiteral("hyun"), kHyun, kMoney, QStringLiteral("현금"))->right();
    field(QStringLiteral("au"), kAu, kMoney, QStringLiteral("어음"))->right();
    field(QStringLiteral("tot"), kTot, kMoney, QStringLiteral("입금합계"))->right();
    field(QStringLiteral("dsmisu"), kBalance, kMoney, QStringLiteral("현재잔액"))->right();
    // build writes man_1 only by customer. By staff the name goes to man, so this column prints
    // empty.
    field(QStringLiteral("man_1"), kMan, QString(), QStringLiteral("담당자"));
    // last_ilja holds characters 5 to 9 of the last sale date, e.g. "2024-03-15" becomes "03-15",
    // so ten-character ISO dates are assumed.
    field(QStringLiteral("last_ilja"), kLast, QString(), QStringLiteral("최종거래일"))->centre();

    // [합 계]: per staff member (by staff), or once after the last line.
    ReportGroup& g = d.group(QStringLiteral("man_code"), 0, 17);
    // build leaves man_code empty by customer, so there is one group and its footer prints once
    // after the last row. Only by staff does a new member begin a page.
    g.header.newPage = by == By::Staff;
    // The footer is 17 high. It has the receivable line at y 1, the sales and deposit line at 6,
    // the prepayment line at 11, and rules at 0.3 and 16.
    ReportBand& f = g.footer;
    f.hline(0, 0.3, w);
    f.text(QStringLiteral("[합 계]"), cell(kCustomer, 6));
    // AfterPrint resets each sum once its footer is printed, so each staff member's totals start
    // from zero.
    const auto sum = [&](const QString& column, const Column& c, double y, const QString& mask) {
        f.sum(column, cell(c, y), mask, SumReset::AfterPrint).right();
    };
    f.text(QStringLiteral("미수금"), cell(kSite, 1));
    // ulmisu receives dsulmisu only when it is above zero, and ulsunsu receives it otherwise, zero
    // included. Receivables and prepayments carried in are therefore summed apart.
    sum(QStringLiteral("ulmisu"), kCarried, 1, kMoney);
    // misu and sunsu split dsmisu the same way, so the balance column carries a receivable sum and
    // a prepayment sum.
    sum(QStringLiteral("misu"), kBalance, 1, kMoney);
    sum(QStringLiteral("m3"), kM3, 6, kQuantity);
    sum(QStringLiteral("hap"), kHap, 6, kMoney);
    sum(QStringLiteral("hyun"), kHyun, 6, kMoney);
    sum(QStringLiteral("au"), kAu, 6, kMoney);
    sum(QStringLiteral("tot"), kTot, 6, kMoney);
    f.text(QStringLiteral("선수금"), cell(kSite, 11));
    sum(QStringLiteral("ulsunsu"), kCarried, 11, kMoney);
    sum(QStringLiteral("sunsu"), kBalance, 11, kMoney);
    f.hline(0, 16, w);

    d.addStandardPageFooter(true);
    return d;
}

// The column set for the rows build appends. Text columns have widths; number columns follow, and
// last_ilja comes last.
MemTable memlist()
{
    MemTable t;
    t.text(QStringLiteral("grcd"), 4)
        .text(QStringLiteral("grcd_name"), 30)
        .text(QStringLiteral("code"), 3)
        .text(QStringLiteral("code_name"), 40)
        .text(QStringLiteral("man_code"), 3)
        .text(QStringLiteral("man"), 10)
        .text(QStringLiteral("man_1"), 10)
        .text(QStringLiteral("damdang"), 20);
    for (const char* n : {"dsulmisu", "ulmisu", "ulsunsu", "m3", "kum", "vatkum", "hap", "yul", "hyun", "au", "gi",
                          "hal", "dae", "lee", "tot", "dsmisu", "misu", "sunsu"})
        t.number(QLatin1String(n));
    t.text(QStringLiteral("last_ilja"), 10);
    return t;
}

ReportJob build(const ReportParams& p)
{
    MonthlyReports::SalesAndDepositsOptions o;
    o.firstMonth = p.value(QStringLiteral("from-month"));
    o.lastMonth = p.value(QStringLiteral("to-month"));
    // Both months are required, and the messages name the command-line options.
    if (o.firstMonth.isEmpty() || o.lastMonth.isEmpty())
        throw ReportError(QStringLiteral("기간(--from-month, --to-month)을 입력하시오."));
    // This compares the months as strings. With zero-padded YYYY-MM that matches calendar order,
    // e.g. "2023-12" < "2024-02".
    if (o.firstMonth > o.lastMonth)
        throw ReportError(QStringLiteral("시작월이 끝월보다 늦습니다."));
    o.by = MonthlyPrint::by(p);
    // The book comes from the book option, whose help lists 0 sales and 1 tax.
    o.book = PeriodPrint::book(p, 2);
    // The range is read with false, and only its on, from and to parts are passed. Unlike the
    // monthly receivables report, no site bounds are used.
    const MonthlyPrint::Range r = MonthlyPrint::range(p, false);
    o.range = {r.on, r.from, r.to};
    o.skipZero = p.has(QStringLiteral("skip-zero"));
    // The reader receives the session's level along with the period and range.
    o.level = session().SessionLevel;
    const bool staff = o.by == By::Staff;

    MemTable rows = memlist();
    for (const MonthlyReports::SalesAndDepositsRow& s : MonthlyReports::ReadSalesAndDeposits(o)) {
        // There is one table row per reader row. The name goes to man by staff and to man_1 by
        // customer. The carried figure and the balance each appear twice: signed, and again under
        // a receivable or prepayment column chosen by sign. E.g. dsulmisu -500 lands in ulsunsu.
        rows.append({{QStringLiteral("grcd"), s.grcd},
                     {QStringLiteral("grcd_name"), s.grcdName},
                     {QStringLiteral("code"), s.code},
                     {QStringLiteral("code_name"), s.codeName},
                     {QStringLiteral("man_code"), staff ? s.manCode : QString()},
                     {staff ? QStringLiteral("man") : QStringLiteral("man_1"), s.man},
                     {QStringLiteral("damdang"), staff ? QStringLiteral("[담당자]") + s.man : QString()},
                     {QStringLiteral("dsulmisu"), s.dsulmisu},
                     {s.dsulmisu > 0 ? QStringLiteral("ulmisu") : QStringLiteral("ulsunsu"), s.dsulmisu},
                     {QStringLiteral("m3"), s.m3},
                     {QStringLiteral("kum"), s.kum},
                     {QStringLiteral("vatkum"), s.vatkum},
                     {QStringLiteral("hap"), s.hap},
                     {QStringLiteral("yul"), s.yul},
                     {QStringLiteral("hyun"), s.hyun},
                     {QStringLiteral("au"), s.au},
                     {QStringLiteral("gi"), s.gi},
                     {QStringLiteral("hal"), s.hal},
                     {QStringLiteral("dae"), s.dae},
                     {QStringLiteral("lee"), s.lee},
                     {QStringLiteral("tot"), s.tot},
                     {QStringLiteral("dsmisu"), s.dsmisu},
                     {s.dsmisu > 0 ? QStringLiteral("misu") : QStringLiteral("sunsu"), s.dsmisu},
                     {QStringLiteral("last_ilja"), s.lastSale.mid(5, 5)}});
    }

    ReportJob job;
    job.def = definition(o.by);
    job.table = rows.table();
    setStandardLabels(job.labels);
    // The title label names the mode, either by staff or by customer.
    job.labels.set(QStringLiteral("title"), staff ? QStringLiteral("[담당자별 판매 및 입금 현황]")
                                                  : QStringLiteral("[거래처별 판매 및 입금 현황]"));
    // The raw YYYY-MM bounds are stored as labels ilja1 and ilja2.
    job.labels.set(QStringLiteral("ilja1"), o.firstMonth);
    job.labels.set(QStringLiteral("ilja2"), o.lastMonth);
    return job;
}

} // namespace

// Each option entry holds a name, a value placeholder, help text and a flag. The flag is true only
// for the two months, which build also rejects when empty. skip-zero has no value, and build only
// tests whether it is present.
VARER_REPORT(RegisteredReport{
    QStringLiteral("sales-and-deposits"),
    QStringLiteral("qr_mastipkum_f1"),
    QStringLiteral("판매 및 입금 현황"),
    {{QStringLiteral("from-month"), QStringLiteral("YYYY-MM"), QStringLiteral("First month."), true},
     {QStringLiteral("to-month"), QStringLiteral("YYYY-MM"), QStringLiteral("Last month."), true},
     MonthlyPrint::byOption(),
     bookOption(QStringLiteral("Book: 0 sales (default), 1 tax.")),
     {QStringLiteral("skip-zero"), QString(), QStringLiteral("Leave out sites whose balance after the months is 0."),
      false},
     MonthlyPrint::rangeOption(false)},
    build});
