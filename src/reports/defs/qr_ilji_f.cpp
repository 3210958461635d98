// Combined sales journal (레미콘 판매 일지): one page that sums up a day: sales
// quantity and amount, and the money received, for the day, the month to
// date and the year to date, private (사급), public (관급) and in total; then
// the prepayments and receivables of every holder at the end of the day.
#include "data/Session.h"
#include "receivables/ReportingJournals.h"
#include "reports/defs/DayJournal.h"
#include "reports/defs/ReportingJournalLabels.h"
#include "reports/engine/ReportRegistry.h"

namespace {

const double kHead = 7;  // a title row of the tables
const double kRow = 8;   // a figure row
const double kCaption = 30;
// The period parts of the label keys, in day, month, year order. This matches kPeriodTitles and
// the day, month, year order used by setSales and setDeposits.
const QStringList kPeriods = {QStringLiteral("il"), QStringLiteral("ul"), QStringLiteral("yun")};
const QStringList kPeriodTitles = {QStringLiteral("일 계"), QStringLiteral("월 누 계"), QStringLiteral("년 누 계")};
// Table rows: the label prefix and the caption.
const QList<std::pair<QString, QString>> kLines = {{QStringLiteral("sa"), QStringLiteral("사 급")},
                                                   {QStringLiteral("kwan"), QStringLiteral("관 급")},
                                                   {QStringLiteral("tot"), QStringLiteral("합 계")}};

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_ilji_f");
    d.title = QStringLiteral("레미콘 판매 일지");
    d.landscape = true;
    const double w = d.contentWidth();

    // The whole report is this one 166 mm title band. It has no detail rows, and every figure
    // comes from a label that build sets.
    ReportBand& t = d.band(BandKind::Title, 166);
    // cell draws a bordered box with fixed centred text. value draws a box with a right-aligned
    // label inset 1 mm on the left and 1.5 mm on the right.
    const auto cell = [&](const QRectF& r, const QString& text) {
        t.box(r);
        t.text(text, r).centre();
    };
    const auto value = [&](const QRectF& r, const QString& label) {
        t.box(r);
        t.label(label, r.adjusted(1, 0, -1.5, 0)).right();
    };
    t.approvalBox(QRectF(w - 80, 0, 80, 24));
    t.text(QStringLiteral("레 미 콘    판 매 일 지"), QRectF(0, 6, w, 12)).withFont(22, true).centre();
    t.text(QStringLiteral("판 매 일 :"), QRectF(0, 30, 22, 6)).withFont(10);
    t.label(QStringLiteral("ilja1"), QRectF(23, 30, 90, 6)).withFont(10);

    // Sales: quantity and amount by period.
    double y = 40;
    // Quantity columns are a fixed 38 mm each. The three amount columns share what is left: aw =
    // (w - 30 - 114) / 3.
    const double qw = 38, aw = (w - kCaption - 3 * qw) / 3;
    // The caption cell spans both header rows (2 × 7 mm), beside the group title and the period
    // titles.
    cell(QRectF(0, y, kCaption, 2 * kHead), QStringLiteral("구  분"));
    cell(QRectF(kCaption, y, 3 * qw, kHead), QStringLiteral("판  매  량"));
    cell(QRectF(kCaption + 3 * qw, y, 3 * aw, kHead), QStringLiteral("판 매 금 액"));
    for (int p = 0; p < 3; ++p) {
        cell(QRectF(kCaption + p * qw, y + kHead, qw, kHead), kPeriodTitles.at(p));
        cell(QRectF(kCaption + 3 * qw + p * aw, y + kHead, aw, kHead), kPeriodTitles.at(p));
    }
    y += 2 * kHead;
    for (const auto& [prefix, caption] : kLines) {
        cell(QRectF(0, y, kCaption, kRow), caption);
        for (int p = 0; p < 3; ++p) {
            // Keys take the form prefix_period_figure, for example "kwan_ul_hap" for the public
            // month amount. setSales builds the same strings, so the two must stay in step.
            const QString key = prefix + QLatin1Char('_') + kPeriods.at(p) + QLatin1Char('_');
            value(QRectF(kCaption + p * qw, y, qw, kRow), key + QStringLiteral("m3"));
            value(QRectF(kCaption + 3 * qw + p * aw, y, aw, kRow), key + QStringLiteral("hap"));
        }
        y += kRow;
    }

    // Money received: cash, bills and the total by period.
    y += 6;
    // After the caption, the width is split into nine equal columns: cash, bills and total for
    // each of the three periods.
    const double mw = (w - kCaption) / 9;
    cell(QRectF(0, y, kCaption, 3 * kHead), QStringLiteral("구  분"));
    cell(QRectF(kCaption, y, 9 * mw, kHead), QStringLiteral("수 금 금 액"));
    for (int p = 0; p < 3; ++p) {
        cell(QRectF(kCaption + 3 * p * mw, y + kHead, 3 * mw, kHead), kPeriodTitles.at(p));
        int k = 0;
        // k runs 0..2 inside a period, so the column index is 3p+k. For example, month bills (p=1,
        // k=1) is column 4, at kCaption + 4·mw.
        for (const QString& kind : {QStringLiteral("현 금"), QStringLiteral("어 음"), QStringLiteral("계")})
            cell(QRectF(kCaption + (3 * p + k++) * mw, y + 2 * kHead, mw, kHead), kind);
    }
    y += 3 * kHead;
    for (const auto& [prefix, caption] : kLines) {
        cell(QRectF(0, y, kCaption, kRow), caption);
        for (int p = 0; p < 3; ++p) {
            const QString key = prefix + QLatin1Char('_') + kPeriods.at(p) + QLatin1Char('_');
            int k = 0;
            // The suffixes follow the same order as the kind titles above, so cash, bills and
            // total line up with their headings.
            for (const char* kind : {"hyun", "au", "ipkum"})
                value(QRectF(kCaption + (3 * p + k++) * mw, y, mw, kRow), key + QLatin1String(kind));
        }
        y += kRow;
    }

    // Prepayments, receivables and their totals.
    y += 6;
    // Three columns of w/3. For entry i, i%3 picks the column and i/3 picks the row, so i=4 (민수미수)
    // lands in the middle column of the second row. Each caption is paired by index with the i-th
    // name from receivableNames.
    const double pw = w / 3;
    const QStringList captions = {QStringLiteral("관수선수"), QStringLiteral("민수선수"), QStringLiteral("선수 합계"),
                                  QStringLiteral("관수미수"), QStringLiteral("민수미수"), QStringLiteral("미수 합계"),
                                  QStringLiteral("관수합계"), QStringLiteral("민수합계"), QStringLiteral("총  합  계")};
    for (int i = 0; i < 9; ++i) {
        const double x = (i % 3) * pw;
        cell(QRectF(x, y + (i / 3) * kRow, kCaption, kRow), captions.at(i));
        // The label stops 4 mm short of the next column's caption.
        value(QRectF(x + kCaption, y + (i / 3) * kRow, pw - kCaption - 4, kRow),
              ReportingJournalLabels::receivableNames().at(i));
    }

    d.addStandardPageFooter(false);
    return d;
}

// Writes the quantity with two decimals and the amount in the default format for each period of
// one table line.
void setSales(ReportLabels& l, const QString& prefix, const DayMonthYear<SalesSums>& s)
{
    // The pointers are in day, month, year order to match kPeriods.
    const SalesSums* periods[] = {&s.day, &s.month, &s.year};
    for (int p = 0; p < 3; ++p) {
        const QString key = prefix + QLatin1Char('_') + kPeriods.at(p) + QLatin1Char('_');
        l.setNumber(key + QStringLiteral("m3"), double(periods[p]->m3), QStringLiteral("%.2n"));
        l.setNumber(key + QStringLiteral("hap"), double(periods[p]->hap));
    }
}

// Cash and bills of `cashAndBills`, and `total` as the deposit total (without discounts).
void setDeposits(ReportLabels& l, const QString& prefix, const DayMonthYear<DepositSums>& cashAndBills,
                 const DayMonthYear<long double>& total)
{
    const DepositSums* periods[] = {&cashAndBills.day, &cashAndBills.month, &cashAndBills.year};
    const long double totals[] = {total.day, total.month, total.year};
    for (int p = 0; p < 3; ++p) {
        const QString key = prefix + QLatin1Char('_') + kPeriods.at(p) + QLatin1Char('_');
        l.setNumber(key + QStringLiteral("hyun"), double(periods[p]->hyun));
        l.setNumber(key + QStringLiteral("au"), double(periods[p]->au));
        // The total cell takes the separate totals value rather than a field of DepositSums, which
        // is why build passes the totals in.
        l.setNumber(key + QStringLiteral("ipkum"), double(totals[p]));
    }
}

// Applies CombinedJournal::depositTotal to each of the three periods in turn.
DayMonthYear<long double> depositTotals(const DayMonthYear<DepositSums>& d)
{
    return {CombinedJournal::depositTotal(d.day), CombinedJournal::depositTotal(d.month),
            CombinedJournal::depositTotal(d.year)};
}

ReportJob build(const ReportParams& p)
{
    const QDate day = DayJournal::dayOf(p.value(QStringLiteral("date")));
    // The journal is read for the ISO form of the day at the session's level.
    const CombinedJournal j = ReadCombinedJournal(day.toString(Qt::ISODate), session().SessionLevel);

    ReportJob job;
    job.def = definition();
    ReportLabels& l = job.labels;
    setStandardLabels(l);
    l.set(QStringLiteral("ilja1"), DayJournal::longDate(day));
    setSales(l, QStringLiteral("sa"), j.privateSales);
    setSales(l, QStringLiteral("kwan"), j.publicSales);
    // The sales total line uses the period-by-period sum of the two classes.
    setSales(l, QStringLiteral("tot"), j.privateSales + j.publicSales);
    const DayMonthYear<long double> privateTotal = depositTotals(j.privateDeposits);
    const DayMonthYear<long double> publicTotal = depositTotals(j.publicDeposits);
    setDeposits(l, QStringLiteral("sa"), j.privateDeposits, privateTotal);
    setDeposits(l, QStringLiteral("kwan"), j.publicDeposits, publicTotal);
    // The total line adds up the two lines above it: a session never sees the
    // money of a class its processing class hides.
    setDeposits(l, QStringLiteral("tot"), j.privateDeposits + j.publicDeposits, privateTotal + publicTotal);
    ReportingJournalLabels::setReceivables(l, j.receivables);
    return job;
}

} // namespace

// Registered with a single day option.
VARER_REPORT(RegisteredReport{QStringLiteral("combined-journal"), QStringLiteral("qr_ilji_f"),
                              QStringLiteral("레미콘 판매 일지"), {DayJournal::dayOption()}, build});
