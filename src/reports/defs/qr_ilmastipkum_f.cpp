// Sales and deposits journal (판매 및 입금 일보): every customer and site with
// business on the day, its sales, and on its first line the cash and bills
// received with the days to the bill's due date and the receivable; then the
// day, month and year figures of public works and private customers, and the
// prepayments and receivables of every holder.
#include "reports/defs/qr_ilmastipkum_f.h"

#include "data/Session.h"
#include "reports/defs/DayJournal.h"
#include "reports/defs/ReportingJournalLabels.h"
#include "reports/engine/ReportRegistry.h"

using DayJournal::Col;

namespace {

// Printed columns (277 mm wide).
const Col kCustomer{0, 30}, kSite{31, 33}, kStandard{65, 17}, kM3{83, 14}, kDanga{98, 13}, kKum{112, 22},
    kVatkum{135, 20}, kHap{156, 22}, kHyun{179, 20}, kAu{200, 20}, kDays{221, 8}, kIpkum{230, 22}, kMisukum{253, 24};
// Height of every detail row and summary line in millimetres.
const double kLine = 5;
const QString kMoney = QStringLiteral("#,###");
// Blocks and groups combine through labelName with a figure suffix, for example "ul_minsu_hap" for
// the private month total.
const QStringList kBlocks = {QStringLiteral("il"), QStringLiteral("ul"), QStringLiteral("yun")};
const QStringList kGroups = {QStringLiteral("kwan"), QStringLiteral("minsu"), QStringLiteral("hap")};
// The figure columns of the summary lines: label suffix, printed column.
const QList<std::pair<QString, Col>> kFigures = {
    {QStringLiteral("m3"), kM3},     {QStringLiteral("kum"), kKum}, {QStringLiteral("vatkum"), kVatkum},
    {QStringLiteral("hap"), kHap},   {QStringLiteral("hyun"), kHyun}, {QStringLiteral("au"), kAu},
    {QStringLiteral("ipkum"), kIpkum}};

// Builds label names as block_group_figure. Both the summary band and setFigures use it, so
// printed and filled names always agree.
QString labelName(const QString& block, const QString& group, const QString& figure)
{
    return block + QLatin1Char('_') + group + QLatin1Char('_') + figure;
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_ilmastipkum_f");
    d.title = QStringLiteral("판매 및 입금 일보");
    d.landscape = true;
    const double w = d.contentWidth();

    ReportBand& head = d.band(BandKind::PageHeader, 40);
    head.text(QStringLiteral("   판매 및 입금 일보   "), QRectF(0, 2, w, 10)).withFont(18, true).centre();
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    head.label(QStringLiteral("ilja1"), QRectF(0, 20, 90, 5));
    head.hline(0, 27, w);
    // The two group titles span the sales columns from standard to the end of hap (65 to 178 mm)
    // and the deposit columns from cash to the end of the total (179 to 252 mm).
    const double groups = 27.5;
    head.text(QStringLiteral("매    출    금    액"), QRectF(kStandard.x, groups, kHap.x + kHap.w - kStandard.x, 5))
        .centre();
    head.text(QStringLiteral("입    금    내    용"), QRectF(kHyun.x, groups, kIpkum.x + kIpkum.w - kHyun.x, 5))
        .centre();
    head.hline(kStandard.x, groups + 5.5, kIpkum.x + kIpkum.w - kStandard.x);
    // The column titles go on the second header row at y=34. Customer, site and receivable have no
    // group title above them, so they sit at 30.5, between the two rows.
    const auto title = [&](const Col& c, const QString& t, double y = 34) { head.text(t, c.at(y, 5)).centre(); };
    title(kCustomer, QStringLiteral("거 래 처 명"), 30.5);
    title(kSite, QStringLiteral("현    장    명"), 30.5);
    title(kStandard, QStringLiteral("규   격"));
    title(kM3, QStringLiteral("수량(㎥)"));
    title(kDanga, QStringLiteral("단    가"));
    title(kKum, QStringLiteral("공 급 가 액"));
    title(kVatkum, QStringLiteral("세    액"));
    title(kHap, QStringLiteral("합 계 액"));
    title(kHyun, QStringLiteral("현  금"));
    title(kAu, QStringLiteral("어  음"));
    title(kDays, QStringLiteral("일수"));
    title(kIpkum, QStringLiteral("계"));
    title(kMisukum, QStringLiteral("당일미수금"), 30.5);
    head.hline(0, 39.5, w);

    ReportBand& row = d.band(BandKind::Detail, kLine);
    // Returns a pointer so the caller can chain ->right(). Each field is 1 mm shorter than the
    // line and sits 0.5 mm down.
    const auto field = [&](const QString& column, const Col& c, const QString& mask, const QString& caption) {
        return &row.field(column, c.at(0.5, kLine - 1), mask).withCaption(caption);
    };
    field(QStringLiteral("grcd_name"), kCustomer, QString(), QStringLiteral("거래처명"));
    field(QStringLiteral("code_name"), kSite, QString(), QStringLiteral("현장명"));
    field(QStringLiteral("standard"), kStandard, QString(), QStringLiteral("규격"));
    field(QStringLiteral("m3"), kM3, QStringLiteral("#,##0.00"), QStringLiteral("수량"))->right();
    field(QStringLiteral("danga"), kDanga, kMoney, QStringLiteral("단가"))->right();
    field(QStringLiteral("kum"), kKum, kMoney, QStringLiteral("공급가액"))->right();
    field(QStringLiteral("vatkum"), kVatkum, kMoney, QStringLiteral("세액"))->right();
    field(QStringLiteral("hap"), kHap, kMoney, QStringLiteral("합계액"))->right();
    field(QStringLiteral("hyun"), kHyun, kMoney, QStringLiteral("현금"))->right();
    field(QStringLiteral("au"), kAu, kMoney, QStringLiteral("어음"))->right();
    // days is a text column in the row table, so it is right-aligned with no number mask.
    field(QStringLiteral("days"), kDays, QString(), QStringLiteral("일수"))->right();
    field(QStringLiteral("ipkum"), kIpkum, kMoney, QStringLiteral("계"))->right();
    field(QStringLiteral("misukum"), kMisukum, QStringLiteral("#,##0"), QStringLiteral("당일미수금"))->right();

    // Day, month and year: public, private and total; the day's total is the
    // sum of the printed rows, the others are computed.
    ReportBand& sum = d.band(BandKind::Summary, 3 + 12 * kLine + 4);
    sum.hline(0, 0.5, w);
    double y = 1.5;
    const QStringList blockTitles = {QStringLiteral("[일 계]"), QStringLiteral("[월 계]"), QStringLiteral("[년 계]")};
    const QStringList groupTitles = {QStringLiteral("[관     수]"), QStringLiteral("[민 수 계]"),
                                     QStringLiteral("[합     계]")};
    for (int b = 0; b < 3; ++b) {
        sum.text(blockTitles.at(b), kCustomer.at(y, kLine - 1));
        for (int g = 0; g < 3; ++g) {
            sum.text(groupTitles.at(g), kSite.at(y, kLine - 1));
            for (const auto& [figure, col] : kFigures) {
                const QString name = labelName(kBlocks.at(b), kGroups.at(g), figure);
                // Only the day total line (b=0, g=2) sums the detail rows. SumReset::Never keeps
                // it over every printed row, and figure names it, for example "il_hap_m3". The
                // other eight lines are labels set in salesDepositJournalJob, which has no call
                // for il_hap.
                if (b == 0 && g == 2)
                    sum.sum(figure, col.at(y, kLine - 1), figure == QLatin1String("m3") ? QStringLiteral("#,##0.00")
                                                                                         : QStringLiteral("#,##0"),
                            SumReset::Never)
                        .withFont(8)
                        .right()
                        .figure = name;
                else
                    sum.label(name, col.at(y, kLine - 1)).withFont(8).right();
            }
            y += kLine;
        }
        sum.hline(0, y, w);
        // Each block ends with a rule and a 0.5 mm step before the next block.
        y += 0.5;
    }
    y += 1.5;
    const QStringList captions = {QStringLiteral("관수선수"), QStringLiteral("민수선수"), QStringLiteral("선수합계"),
                                  QStringLiteral("관수미수"), QStringLiteral("민수미수"), QStringLiteral("미수합계"),
                                  QStringLiteral("관수계"),   QStringLiteral("민수계"),   QStringLiteral("합  계")};
    const double pw = w / 3;
    // The same 3×3 holder grid as the combined journal: 30 mm captions, and labels 10 mm short of
    // the column's remaining width.
    for (int i = 0; i < 9; ++i) {
        const double x = (i % 3) * pw, line = y + (i / 3) * kLine;
        sum.text(captions.at(i), QRectF(x, line, 30, kLine - 1));
        sum.label(ReportingJournalLabels::receivableNames().at(i), QRectF(x + 30, line, pw - 40, kLine - 1)).right();
    }

    // The company name and the paper only.
    ReportBand& foot = d.band(BandKind::PageFooter, 12);
    foot.hline(0, 0.5, w);
    foot.label(QStringLiteral("namel"), QRectF(w / 2 - 70, 2, 140, 9)).withFont(14, true).centre();
    foot.text(QStringLiteral("A4(210*297)mm"), QRectF(w - 60, 2, 60, 5)).withFont(8).right();
    return d;
}

// Sets up the in-memory row table: text columns with their widths, numeric figure columns, and
// days stored as text.
MemTable memhord()
{
    MemTable t;
    t.text(QStringLiteral("grcd"), 4)
        .text(QStringLiteral("grcd_name"), 30)
        .text(QStringLiteral("code"), 4)
        .text(QStringLiteral("code_name"), 40)
        .text(QStringLiteral("standard"), 10)
        .text(QStringLiteral("remi_code"), 4)
        .text(QStringLiteral("kind"), 10);
    for (const char* n : {"m3", "danga", "kum", "vatkum", "hap", "hyun", "au", "ipkum", "misukum", "yul"})
        t.number(QLatin1String(n));
    t.text(QStringLiteral("days"), 8);
    return t;
}

// Fills one summary line. The quantity gets two decimals, and the deposit total is d.all().
void setFigures(ReportLabels& l, const QString& block, const QString& group, const SalesSums& s,
                const DepositSums& d)
{
    l.setNumber(labelName(block, group, QStringLiteral("m3")), double(s.m3), QStringLiteral("%.2n"));
    l.setNumber(labelName(block, group, QStringLiteral("kum")), double(s.kum));
    l.setNumber(labelName(block, group, QStringLiteral("vatkum")), double(s.vatkum));
    l.setNumber(labelName(block, group, QStringLiteral("hap")), double(s.hap));
    l.setNumber(labelName(block, group, QStringLiteral("hyun")), double(d.hyun));
    l.setNumber(labelName(block, group, QStringLiteral("au")), double(d.au));
    l.setNumber(labelName(block, group, QStringLiteral("ipkum")), double(d.all()));
}

} // namespace

// The journal is read at the session's level. now is passed on so the bill due days count from
// that moment.
ReportJob salesDepositJournalJob(const QString& day, const QDateTime& now)
{
    const QDate date = DayJournal::dayOf(day);
    const SalesDepositJournal j = ReadSalesDepositJournal(date.toString(Qt::ISODate), session().SessionLevel, now);

    MemTable rows = memhord();
    // Each journal line becomes one row holding its customer and site. A line can carry sale
    // fields, deposit fields, both or neither.
    for (const SalesDepositLine& line : j.lines) {
        QList<QPair<QString, QVariant>> v = {{QStringLiteral("grcd"), line.grcd},
                                             {QStringLiteral("grcd_name"), line.grcdName},
                                             {QStringLiteral("code"), line.code},
                                             {QStringLiteral("code_name"), line.codeName}};
        // Sale fields are added only to sale lines, so other lines leave the sales columns unset.
        if (line.sale)
            v << QPair<QString, QVariant>{QStringLiteral("standard"), line.standard}
              << QPair<QString, QVariant>{QStringLiteral("remi_code"), line.remiCode}
              << QPair<QString, QVariant>{QStringLiteral("kind"), line.kind}
              << QPair<QString, QVariant>{QStringLiteral("m3"), line.m3}
              << QPair<QString, QVariant>{QStringLiteral("danga"), line.danga}
              << QPair<QString, QVariant>{QStringLiteral("kum"), line.kum}
              << QPair<QString, QVariant>{QStringLiteral("vatkum"), line.vatkum}
              << QPair<QString, QVariant>{QStringLiteral("hap"), line.hap}
              << QPair<QString, QVariant>{QStringLiteral("yul"), line.yul};
        // The deposit figures and the receivable go only on the first line of a customer and site.
        // They print once there, and the day total sums each of them once.
        if (line.first)
            v << QPair<QString, QVariant>{QStringLiteral("hyun"), line.hyun}
              << QPair<QString, QVariant>{QStringLiteral("au"), line.au}
              << QPair<QString, QVariant>{QStringLiteral("ipkum"), line.ipkum()}
              << QPair<QString, QVariant>{QStringLiteral("misukum"), line.misukum}
              << QPair<QString, QVariant>{QStringLiteral("days"), line.dueDays};
        rows.append(v);
    }

    ReportJob job;
    job.def = definition();
    job.rows = rows.rows();
    ReportLabels& l = job.labels;
    l.set(QStringLiteral("namel"), session().SessionCompanyName);
    l.set(QStringLiteral("ilja1"), DayJournal::longDate(date));
    // The private figures are class L plus the others, and the totals add the public figures on
    // top.
    const DayMonthYear<SalesSums> privateSales = j.classLSales + j.otherSales;
    const DayMonthYear<DepositSums> privateDeposits = j.classLDeposits + j.otherDeposits;
    const DayMonthYear<SalesSums> allSales = j.publicSales + privateSales;
    const DayMonthYear<DepositSums> allDeposits = j.publicDeposits + privateDeposits;
    // Day totals are not set here: the summary's running sums of the rows supply them.
    setFigures(l, QStringLiteral("il"), QStringLiteral("kwan"), j.publicSales.day, j.publicDeposits.day);
    setFigures(l, QStringLiteral("il"), QStringLiteral("minsu"), privateSales.day, privateDeposits.day);
    setFigures(l, QStringLiteral("ul"), QStringLiteral("kwan"), j.publicSales.month, j.publicDeposits.month);
    setFigures(l, QStringLiteral("ul"), QStringLiteral("minsu"), privateSales.month, privateDeposits.month);
    setFigures(l, QStringLiteral("ul"), QStringLiteral("hap"), allSales.month, allDeposits.month);
    setFigures(l, QStringLiteral("yun"), QStringLiteral("kwan"), j.publicSales.year, j.publicDeposits.year);
    setFigures(l, QStringLiteral("yun"), QStringLiteral("minsu"), privateSales.year, privateDeposits.year);
    setFigures(l, QStringLiteral("yun"), QStringLiteral("hap"), allSales.year, allDeposits.year);
    ReportingJournalLabels::setReceivables(l, j.receivables);
    return job;
}

namespace {

ReportJob build(const ReportParams& p)
{
    // The bill due days count from the moment the report is built.
    return salesDepositJournalJob(p.value(QStringLiteral("date")), QDateTime::currentDateTime());
}

} // namespace

// Registered with a single day option.
VARER_REPORT(RegisteredReport{QStringLiteral("sales-deposit-journal"), QStringLiteral("qr_ilmastipkum_f"),
                              QStringLiteral("판매 및 입금 일보"), {DayJournal::dayOption()}, build});
