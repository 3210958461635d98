// Daily receivables (일일 미수금 현황): every receivable holder with a sale, a
// deposit or a receivable on the day, with the day's figures, the receivable
// before and after the day, and the day's, month's and prepayments' totals.
#include "data/Session.h"
#include "receivables/DailyReceivables.h"
#include "reports/defs/DayJournal.h"
#include "reports/engine/ReportRegistry.h"

using DayJournal::Col;

namespace {

// Printed columns (277 mm wide).
const Col kNo{0, 10}, kCustomer{11, 38}, kSite{50, 44}, kMan{95, 16}, kM3{112, 17}, kJunmisu{130, 23},
    kKum{154, 22}, kVatkum{177, 19}, kIpkum{197, 22}, kJankum{220, 23}, kTel{246, 31};
// Rows are 5 high. Fields sit 0.5 down and are 4 high, i.e. kLine - 1.
const double kLine = 5;
// Money here shows up to two decimals when present, while quantities always show two.
const QString kMoney = QStringLiteral("#,##0.##");
const QString kQuantity = QStringLiteral("#,##0.00");

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_misu_f1");
    d.title = QStringLiteral("일일 미수금 현황");
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    d.ruleReset = 1;
    const double w = d.contentWidth();

    // The page header is 34 high. The approval box takes the top right 80 by 24, and the column
    // titles sit between the rules at 27 and 33.5.
    ReportBand& head = d.band(BandKind::PageHeader, 34);
    head.text(QStringLiteral("[일일 미수금 현황]"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    head.text(QStringLiteral("품      명 :"), QRectF(0, 14, 20, 5));
    head.label(QStringLiteral("japuml"), QRectF(21, 14, 80, 5));
    head.text(QStringLiteral("일      자 :"), QRectF(0, 20, 20, 5));
    // build sets iljal to the long form of the day.
    head.label(QStringLiteral("iljal"), QRectF(21, 20, 80, 5));
    head.hline(0, 27, w);
    // All column titles share the same 5-high row at y 28.
    const auto title = [&](const Col& c, const QString& t) { head.text(t, c.at(28, 5)).centre(); };
    title(kNo, QStringLiteral("번호"));
    title(kCustomer, QStringLiteral("거래처"));
    title(kSite, QStringLiteral("현    장"));
    title(kMan, QStringLiteral("담당자"));
    title(kM3, QStringLiteral("판매량"));
    title(kJunmisu, QStringLiteral("미수금"));
    title(kKum, QStringLiteral("판매액"));
    title(kVatkum, QStringLiteral("판매세액"));
    title(kIpkum, QStringLiteral("입금액"));
    title(kJankum, QStringLiteral("잔  액"));
    title(kTel, QStringLiteral("전화번호"));
    head.hline(0, 33.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    const auto field = [&](const QString& column, const Col& c, const QString& mask, const QString& caption) {
        return &row.field(column, c.at(0.5, kLine - 1), mask).withCaption(caption);
    };
    // The number column prints the running row number rather than a table column.
    row.lineNumber(kNo.at(0.5, kLine - 1)).centre();
    field(QStringLiteral("grcd_name"), kCustomer, QString(), QStringLiteral("거래처"));
    field(QStringLiteral("code_name"), kSite, QString(), QStringLiteral("현장"));
    field(QStringLiteral("man"), kMan, QString(), QStringLiteral("담당자"));
    field(QStringLiteral("m3"), kM3, kQuantity, QStringLiteral("판매량"))->right();
    // This prints the signed receivable before the day. The summary sums misu and sunsu, its split
    // by sign, instead.
    field(QStringLiteral("junmisu"), kJunmisu, kMoney, QStringLiteral("미수금"))->right();
    field(QStringLiteral("kum"), kKum, kMoney, QStringLiteral("판매액"))->right();
    field(QStringLiteral("vatkum"), kVatkum, kMoney, QStringLiteral("판매세액"))->right();
    field(QStringLiteral("ipkum"), kIpkum, kMoney, QStringLiteral("입금액"))->right();
    field(QStringLiteral("jankum"), kJankum, kMoney, QStringLiteral("잔액"))->right();
    field(QStringLiteral("ground_tel"), kTel, QString(), QStringLiteral("전화번호"));

    // [일 계], [월 계] and [선수금계]: sums of the printed rows and the month's labels.
    ReportBand& sum = d.band(BandKind::Summary, 3 + 3 * kLine);
    sum.hline(0, 0.5, w);
    // SumReset::Never keeps each sum over all printed rows. Each sum also gets its own figure
    // name, e.g. il_m3.
    const auto total = [&](const QString& column, const Col& c, double y, const QString& mask, const QString& figure) {
        sum.sum(column, c.at(y, kLine - 1), mask, SumReset::Never).right().figure = figure;
    };
    const auto label = [&](const QString& name, const Col& c, double y) { sum.label(name, c.at(y, kLine - 1)).right(); };
    double y = 1;
    sum.text(QStringLiteral("[일      계]"), kCustomer.at(y, kLine - 1));
    total(QStringLiteral("m3"), kM3, y, kQuantity, QStringLiteral("il_m3"));
    // The day line sums misu, which holds the before-day values that are zero or more. The
    // negative ones sum on the prepayment line.
    total(QStringLiteral("misu"), kJunmisu, y, kMoney, QStringLiteral("il_misu"));
    total(QStringLiteral("kum"), kKum, y, kMoney, QStringLiteral("il_kum"));
    total(QStringLiteral("vatkum"), kVatkum, y, kMoney, QStringLiteral("il_vatkum"));
    total(QStringLiteral("ipkum"), kIpkum, y, kMoney, QStringLiteral("il_ipkum"));
    total(QStringLiteral("misujankum"), kJankum, y, kMoney, QStringLiteral("il_misujankum"));
    y += kLine;
    sum.text(QStringLiteral("[월      계]"), kCustomer.at(y, kLine - 1));
    // On the month line, quantity, sales, tax and deposits come from labels that build fills with
    // the reader's month totals, not from row sums.
    label(QStringLiteral("ulm3l"), kM3, y);
    // The month receivable sums ulmisu, the month-opening values that are zero or more.
    total(QStringLiteral("ulmisu"), kJunmisu, y, kMoney, QStringLiteral("ul_misu"));
    label(QStringLiteral("ulkuml"), kKum, y);
    label(QStringLiteral("ulvatkuml"), kVatkum, y);
    label(QStringLiteral("ulipkuml"), kIpkum, y);
    // This is the same misujankum sum as the day line, so the balance is the same on both lines.
    total(QStringLiteral("misujankum"), kJankum, y, kMoney, QStringLiteral("ul_misujankum"));
    y += kLine;
    sum.text(QStringLiteral("[선수금계]"), kCustomer.at(y, kLine - 1));
    // The prepayment line sums the negative before-day values and the after-day balances of zero
    // or less.
    total(QStringLiteral("sunsu"), kJunmisu, y, kMoney, QStringLiteral("sunsu"));
    total(QStringLiteral("sunsujankum"), kJankum, y, kMoney, QStringLiteral("sunsujankum"));
    sum.hline(0, y + kLine, w);

    d.addStandardPageFooter(true);
    return d;
}

// The column set for the rows build appends: the holder, site, staff and phone as text, then the
// figures as numbers.
MemTable memhord()
{
    MemTable t;
    t.text(QStringLiteral("grcd"), 4)
        .text(QStringLiteral("grcd_name"), 30)
        .text(QStringLiteral("code"), 3)
        .text(QStringLiteral("code_name"), 40)
        .text(QStringLiteral("man"), 10)
        .text(QStringLiteral("ground_tel"), 35);
    for (const char* n : {"m3", "kum", "vatkum", "ipkum", "junmisu", "misu", "sunsu", "jankum", "misujankum",
                          "sunsujankum", "ulmisu", "ulsunsu"})
        t.number(QLatin1String(n));
    return t;
}

ReportJob build(const ReportParams& p)
{
    // The day comes from the date option. The reader gets it as an ISO string together with the
    // session level, and returns the rows and the month totals.
    const QDate day = DayJournal::dayOf(p.value(QStringLiteral("date")));
    const DailyReceivables r = ReadDailyReceivables(day.toString(Qt::ISODate), session().SessionLevel);

    MemTable rows = memhord();
    for (const DailyReceivableRow& h : r.rows) {
        // Each figure goes into the receivable or the prepayment column by its sign.
        const QString before = h.junmisu >= 0 ? QStringLiteral("misu") : QStringLiteral("sunsu");
        const QString after = h.jankum > 0 ? QStringLiteral("misujankum") : QStringLiteral("sunsujankum");
        const QString month = h.monthOpening >= 0 ? QStringLiteral("ulmisu") : QStringLiteral("ulsunsu");
        // junmisu and jankum keep the signed values for the detail row, while before, after and
        // month hold the split copies that the summary sums.
        rows.append({{QStringLiteral("grcd"), h.grcd},
                     {QStringLiteral("grcd_name"), h.grcdName},
                     {QStringLiteral("code"), h.code},
                     {QStringLiteral("code_name"), h.codeName},
                     {QStringLiteral("man"), h.man},
                     {QStringLiteral("ground_tel"), h.groundTel},
                     {QStringLiteral("m3"), h.m3},
                     {QStringLiteral("kum"), h.kum},
                     {QStringLiteral("vatkum"), h.vatkum},
                     {QStringLiteral("ipkum"), h.ipkum},
                     {QStringLiteral("junmisu"), h.junmisu},
                     {before, h.junmisu},
                     {QStringLiteral("jankum"), h.jankum},
                     {after, h.jankum},
                     {month, h.monthOpening}});
    }

    ReportJob job;
    job.def = definition();
    job.rows = rows.rows();
    ReportLabels& l = job.labels;
    setStandardLabels(l);
    l.set(QStringLiteral("iljal"), DayJournal::longDate(day));
    // The month quantity is formatted with two decimals. The other month totals use the default
    // number format.
    l.setNumber(QStringLiteral("ulm3l"), r.monthM3, QStringLiteral("%.2n"));
    l.setNumber(QStringLiteral("ulkuml"), r.monthKum);
    l.setNumber(QStringLiteral("ulvatkuml"), r.monthVatkum);
    l.setNumber(QStringLiteral("ulipkuml"), r.monthIpkum);
    return job;
}

} // namespace

// The only option is the day.
VARER_REPORT(RegisteredReport{QStringLiteral("daily-receivables"), QStringLiteral("qr_misu_f1"),
                              QStringLiteral("일일 미수금 현황"), {DayJournal::dayOption()}, build});
