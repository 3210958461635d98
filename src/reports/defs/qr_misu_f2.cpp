// Monthly receivables by customer or by staff member (월별 미수 발생현황):
// each holder's receivable at the end of a month split by the month of sale
// it comes from, the month and the three before it, and what is left of
// everything older; by staff member each member on pages of its own with its
// row numbers and sums.
#include "data/Session.h"
#include "receivables/MonthlyReports.h"
#include "reports/defs/MonthlyPrint.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/engine/ReportError.h"

using namespace PeriodPrint;
using MonthlyReports::By;

namespace {

// kD1 to kD4 have empty titles, because definition heads them with labels ul4 to ul1 plus "월". The
// last column ends at 254 + 23 = 277.
const Column kNo{0, 10, "번호"}, kCustomer{11, 38, "거래처"}, kSite{50, 44, "현    장"}, kMan{95, 16, "담당자"},
    kUl1{112, 24, "미수금"}, kD1{137, 22, ""}, kD2{160, 22, ""}, kD3{183, 22, ""}, kD4{206, 22, ""},
    kD5{229, 24, "이전금액"}, kLast{254, 23, "최종일"};
// Row figures show up to two decimals, while the footer sums print whole numbers.
const QString kFigure = QStringLiteral("#,##0.##");
const QString kSum = QStringLiteral("#,##0");

ReportDefinition definition(By by)
{
    ReportDefinition d = MonthlyPrint::listDefinition(QStringLiteral("qr_misu_f2"), QStringLiteral("월별 미수 발생현황"), by);
    const double w = d.contentWidth();
    const bool staff = by == By::Staff;

    // The header band is 38 high, with column titles between the rules at 31 and 37.5.
    ReportBand& head = MonthlyPrint::listHeader(d, by, 38);
    head.text(staff ? QStringLiteral("[담당자별 미수 발생현황]") : QStringLiteral("[거래처별 미수 발생현황]"),
              QRectF(0, 0, w, 10))
        .withFont(18, true)
        .centre();
    if (staff) {
        head.text(QStringLiteral("담  당  자 :"), QRectF(0, 18, 22, 5));
        head.field(QStringLiteral("man"), QRectF(23, 18, 60, 5));
    }
    head.text(QStringLiteral("기      간 :"), QRectF(0, 24, 22, 5));
    // iljal is followed by the text 월분. build sets it from keys[0], e.g. "2024-03" gives
    // "2024년03월".
    head.label(QStringLiteral("iljal"), QRectF(23, 24, 24, 5));
    head.text(QStringLiteral("월분"), QRectF(47, 24, 12, 5));
    head.hline(0, 31, w);
    titles(head, 32, {kNo, kCustomer, kSite, kMan, kUl1, kD5, kLast});
    // The month columns: M, M-1, M-2, M-3 (labels ul4 … ul1).
    for (const auto& [label, c] : {std::pair{"ul4", kD1}, {"ul3", kD2}, {"ul2", kD3}, {"ul1", kD4}}) {
        // The month number is right-aligned in the left half of the column, and "월" fills the
        // right half.
        head.label(QLatin1String(label), QRectF(c.x, 32, c.w / 2, 5)).right();
        head.text(QStringLiteral("월"), QRectF(c.x + c.w / 2, 32, c.w / 2, 5));
    }
    head.hline(0, 37.5, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.lineNumber(cell(kNo), staff ? 0 : -1).centre();
    row.field(QStringLiteral("grcd_name"), cell(kCustomer)).withCaption(QStringLiteral("거래처"));
    row.field(QStringLiteral("code_name"), cell(kSite)).withCaption(QStringLiteral("현장"));
    row.field(QStringLiteral("man"), cell(kMan)).withCaption(QStringLiteral("담당자"));
    // This prints the signed ul1. The footer sums misuul1 and sunsuul1 instead, on separate lines.
    row.field(QStringLiteral("ul1"), cell(kUl1), kFigure).withCaption(QStringLiteral("미수금")).right();
    // The five bucket columns dsp1 to dsp5 fill kD1 to kD5 in order. Each caption is the column
    // name itself.
    for (const auto& [column, c] : {std::pair{"dsp1", kD1}, {"dsp2", kD2}, {"dsp3", kD3}, {"dsp4", kD4},
                                    {"dsp5", kD5}})
        row.field(QLatin1String(column), cell(c), kFigure).withCaption(QLatin1String(column)).right();
    row.field(QStringLiteral("lastdate"), cell(kLast)).withCaption(QStringLiteral("최종일")).centre();

    // 미수금 합계 and 선수금 합계: per staff member (by staff), or once after
    // the last line.
    ReportGroup& g = d.group(QStringLiteral("man_code"), 0, 12);
    g.header.newPage = staff;
    ReportBand& f = g.footer;
    f.hline(0, 0.3, w);
    f.text(QStringLiteral("미수금 합계"), cell(kSite, 1));
    // AfterPrint resets the sums after each footer, so each member's totals start at zero.
    f.sum(QStringLiteral("misuul1"), cell(kUl1, 1), kSum, SumReset::AfterPrint).right();
    for (const auto& [column, c] : {std::pair{"dsp1", kD1}, {"dsp2", kD2}, {"dsp3", kD3}, {"dsp4", kD4},
                                    {"dsp5", kD5}})
        f.sum(QLatin1String(column), cell(c, 1), kSum, SumReset::AfterPrint).right();
    f.text(QStringLiteral("선수금 합계"), cell(kSite, 6));
    f.sum(QStringLiteral("sunsuul1"), cell(kUl1, 6), kSum, SumReset::AfterPrint).right();
    f.hline(0, 11, w);

    d.addStandardPageFooter(true, FooterDate::Hidden);
    return d;
}

// The bucket columns are added from 5 down to 1, four per bucket: misuul5, sunsuul5, ul5, dsp5,
// then misuul4 and so on.
MemTable memlist()
{
    MemTable t;
    t.text(QStringLiteral("grcd"), 4)
        .text(QStringLiteral("grcd_name"), 30)
        .text(QStringLiteral("code"), 3)
        .text(QStringLiteral("code_name"), 40)
        .text(QStringLiteral("man_code"), 3)
        .text(QStringLiteral("man"), 10)
        .number(QStringLiteral("ipkum"));
    for (int n = 5; n >= 1; --n)
        for (const char* f : {"misuul", "sunsuul", "ul", "dsp"})
            t.number(QLatin1String(f) + QString::number(n));
    t.text(QStringLiteral("lastdate"), 10);
    for (const char* f : {"misu", "sunsu", "tot", "hap"})
        t.number(QLatin1String(f));
    return t;
}

ReportJob build(const ReportParams& p)
{
    MonthlyReports::AgedOptions o;
    o.month = p.value(QStringLiteral("month"));
    // The month is required. Unlike the sales report, its format is not checked here.
    if (o.month.isEmpty())
        throw ReportError(QStringLiteral("월(--month)을 입력하시오."));
    o.by = MonthlyPrint::by(p);
    const bool staff = o.by == By::Staff;
    // Site bounds are read only by customer. By staff the range is over staff codes.
    const MonthlyPrint::Range r = MonthlyPrint::range(p, !staff);
    o.rangeOn = r.on;
    if (staff) {
        o.fromStaff = r.from;
        o.toStaff = r.to;
    } else {
        o.fromCustomer = r.from;
        o.fromSite = r.fromSite;
        o.toCustomer = r.to;
        o.toSite = r.toSite;
    }
    o.level = session().SessionLevel;
    // build later reads keys[0] to keys[3], so this needs at least four entries.
    const QStringList keys = MonthlyReports::AgedMonths(o.month);

    MemTable rows = memlist();
    for (const MonthlyReports::AgedRow& a : MonthlyReports::ReadAgedReceivables(o)) {
        QList<QPair<QString, QVariant>> v = {{QStringLiteral("grcd"), a.grcd},
                                             {QStringLiteral("grcd_name"), a.grcdName},
                                             {QStringLiteral("code"), a.code},
                                             {QStringLiteral("code_name"), a.codeName},
                                             {QStringLiteral("man_code"), staff ? a.manCode : QString()},
                                             {QStringLiteral("man"), a.man},
                                             {QStringLiteral("ipkum"), a.ipkum},
                                             {QStringLiteral("lastdate"), a.lastSale}};
        // Buckets 1 to 5 are read, and their numbers become the column suffixes, e.g.
        // bucket[2].dsp fills dsp2.
        for (int n = 1; n <= 5; ++n) {
            const MonthlyReports::AgedBucket& b = a.bucket[n];
            const QString k = QString::number(n);
            // Each bucket value is optional, and only the present ones are appended. A missing one
            // leaves that column without a value for the row.
            for (const auto& [name, value] : {std::pair{"misuul", b.misuul}, {"sunsuul", b.sunsuul}, {"ul", b.ul},
                                              {"dsp", b.dsp}})
                if (value)
                    v.append({QLatin1String(name) + k, *value});
        }
        rows.append(v);
    }

    ReportJob job;
    job.def = definition(o.by);
    job.table = rows.table();
    setStandardLabels(job.labels);
    // The labels run in reverse: n = 0 sets ul4 from keys[0], and n = 3 sets ul1 from keys[3].
    // mid(5, 2) keeps the month, so "2024-03" gives "03".
    for (int n = 0; n < 4; ++n)
        job.labels.set(QStringLiteral("ul%1").arg(4 - n), keys[n].mid(5, 2));
    job.labels.set(QStringLiteral("iljal"), keys[0].left(4) + QStringLiteral("년") + keys[0].mid(5, 2)
                                                + QStringLiteral("월"));
    return job;
}

} // namespace

// There is one required month, plus the shared mode and range options.
VARER_REPORT(RegisteredReport{
    QStringLiteral("monthly-receivables"),
    QStringLiteral("qr_misu_f2"),
    QStringLiteral("월별 미수 발생현황"),
    {{QStringLiteral("month"), QStringLiteral("YYYY-MM"), QStringLiteral("The month."), true},
     MonthlyPrint::byOption(),
     MonthlyPrint::rangeOption(true)},
    build});
