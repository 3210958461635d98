// Sales by spec and customer class (규격별 (관.민수)판매 내역서): per spec
// and product name the four class lines over a month range, the lines'
// total and the classes' totals.
#include "data/Session.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/SpecPrint.h"

using namespace SpecSales;

namespace {

// kQty keeps two decimals for quantities in m3; kWon shows whole amounts.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0");
const double kLine = 4.5;
// Each measure column has an x and a width. measures() draws every cell one unit narrower than its
// width so neighbouring cells do not touch.
const double xStd = 0, xKind = 32, xCap = 64, xM3 = 90, xKum = 130, xVat = 180, xHap = 225;
const double wStd = 32, wKind = 32, wCap = 26, wM3 = 40, wKum = 50, wVat = 45, wHap = 52;
// Field prefixes and captions of the class lines: K, L, S, T.
const QStringList kPrefix = {"k_", "k1_", "s_", "s1_"};
// These three lists and kPrefix share one index per class. Index 3 is the class that is hidden
// when showsT is false.
const QStringList kCapField = {"kwan", "kwan1", "sa", "sa1"};
const QStringList kCaption = {"관수1", "관수2", "민수1", "민수2"};
// A table number column is a class prefix plus one of these measures, for example "k1_kum".
const QStringList kMeasures = {"m3", "kum", "vatkum", "hap"};

// Calls put once per measure, in the order m3, kum, vatkum, hap, with that column's rectangle at y
// and its mask. The band argument is not used.
void measures(ReportBand& b, double y, const std::function<void(const QString&, const QRectF&, const QString&)>& put)
{
    put("m3", QRectF(xM3, y, wM3 - 1, kLine), kQty);
    put("kum", QRectF(xKum, y, wKum - 1, kLine), kWon);
    put("vatkum", QRectF(xVat, y, wVat - 1, kLine), kWon);
    put("hap", QRectF(xHap, y, wHap - 1, kLine), kWon);
    Q_UNUSED(b);
}

// The four classes added, for one measure.
std::function<double(const ReportRow&)> allClasses(const QString& m)
{
    // Adds the four prefixed columns of one measure in long double and returns the total as
    // double. For example, k_m3 2, k1_m3 0, s_m3 3 and s1_m3 1 give 6.
    return [m](const ReportRow& r) {
        long double s = 0;
        for (const QString& p : kPrefix)
            s += r.number(p + m);
        return double(s);
    };
}

// Each sum element's value is replaced by the all-classes total of its row, so the line totals
// every class. Its figure is named by the prefix plus the measure, for example "total_hap".
void totalLine(ReportBand& b, double y, const QString& figurePrefix)
{
    b.text("소   계", QRectF(xCap, y, wCap, kLine)).centre();
    measures(b, y, [&](const QString& m, const QRectF& r, const QString& mask) {
        ReportElement& e = b.sum(m, r, mask, SumReset::Never).right();
        e.value = allClasses(m);
        e.figure = figurePrefix + m;
    });
}

ReportDefinition definition(bool withT)
{
    ReportDefinition d;
    d.name = "qr_kwan_sa_f";
    d.title = "규격별 (관.민수)판매 내역서";
    d.landscape = true;
    const double w = d.contentWidth();
    ReportBand& head = PeriodPrint::pageHeader(d, "[규격별 (관.민수)판매 내역서]", 40);
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    PeriodPrint::japumLine(head, 20, "품       명 :");
    head.text("기       간 :", QRectF(0, 26, 24, 5));
    head.label("ilja1", QRectF(25, 26, 18, 5));
    head.text("월부터", QRectF(43, 26, 14, 5));
    head.label("ilja2", QRectF(58, 26, 18, 5));
    head.text("월까지", QRectF(76, 26, 14, 5));
    head.hline(0, 33, w);
    PeriodPrint::titles(head, 34, {{xStd, wStd, "규 격"}, {xCap, wCap, "구  분"}, {xM3, wM3, "판     매     량"},
                                   {xKum, wKum, "금        액"}, {xVat, wVat, "세        액"},
                                   {xHap, wHap, "합        계"}});
    head.hline(0, 39.5, w);

    // Four class lines of 4.5 are stacked at 0.5 + c × 4.5, between a rule at the top and one at 4
    // × 4.5 + 0.8.
    ReportBand& row = d.band(BandKind::Detail, 4 * kLine + 1);
    row.hline(0, 0.2, w);
    row.field("standard", QRectF(xStd, 0.5, wStd, kLine)).withCaption("규격");
    row.field("kind", QRectF(xKind, 0.5, wKind, kLine)).withCaption("품명");
    for (int c = 0; c < 4; ++c) {
        const double y = 0.5 + c * kLine;
        row.field(kCapField[c], QRectF(xCap, y, wCap, kLine)).withCaption(kCaption[c]).centre();
        measures(row, y, [&](const QString& m, const QRectF& r, const QString& mask) {
            row.field(kPrefix[c] + m, r, mask).right();
        });
    }
    row.hline(0, 4 * kLine + 0.8, w);

    // The band is 7 × 4.5 + 6 = 37.5 tall. The first total line is at 0.5, and the box runs from
    // 6.5 to 32 around the title and the four class sums. The second total line is at 25.5, inside
    // the box.
    ReportBand& sum = d.band(BandKind::Summary, 7 * kLine + 6);
    totalLine(sum, 0.5, QString());
    sum.box(QRectF(0, kLine + 2, w, 5 * kLine + 3));
    sum.text("<규격 합계>", QRectF(xStd + 2, kLine + 3, wStd + wKind, kLine));
    for (int c = 0; c < 4; ++c) {
        const double y = kLine + 3 + c * kLine;
        // Splits the caption after its first two characters: "관수1" becomes "관수 1".
        sum.text(kCaption[c].left(2) + " " + kCaption[c].mid(2), QRectF(xCap, y, wCap, kLine)).centre();
        if (c == 3 && !withT)
            continue; // 민수2 is hidden by the processing class
        measures(sum, y, [&](const QString& m, const QRectF& r, const QString& mask) {
            sum.sum(kPrefix[c] + m, r, mask, SumReset::Never).right();
        });
    }
    totalLine(sum, 5 * kLine + 3, QStringLiteral("total_"));
    d.addStandardPageFooter(true);
    return d;
}

// The spec range is trimmed, and the book option defaults to 2 choices. withT decides both whether
// the fourth class's numbers are stored and whether its sums are printed.
ReportJob build(const ReportParams& p)
{
    const SpecPrint::Months m = SpecPrint::months(p);
    const QString level = session().SessionLevel;
    const bool withT = showsT(level);
    // Every class gets a caption column and four number columns, even when the fourth class is
    // hidden, so the row band's fields always exist in the table.
    MemTable t;
    // Wide enough for the whole standard (mortar standards run past 10 bytes).
    t.text("standard", 20).text("kind", 20);
    for (int c = 0; c < 4; ++c) {
        t.text(kCapField[c], 10);
        for (const QString& f : kMeasures)
            t.number(kPrefix[c] + f);
    }
    for (const SpecLine& l : byClass(m.from, m.to, p.value("from-spec").trimmed(), p.value("to-spec").trimmed(),
                                     PeriodPrint::book(p, 2), level)) {
        QList<QPair<QString, QVariant>> v = {{"standard", l.standard}, {"kind", l.kind}};
        for (int c = 0; c < 4; ++c) {
            // The caption is appended before the hidden-class check, so the fourth class's line
            // still shows its label with no numbers.
            v.append({kCapField[c], kCaption[c]});
            if (c == 3 && !withT)
                continue;
            // l.byClass is indexed in the same class order as kPrefix.
            const Figures& f = l.byClass[size_t(c)];
            v += {{kPrefix[c] + "m3", f.m3}, {kPrefix[c] + "kum", f.kum}, {kPrefix[c] + "vatkum", f.vatkum},
                  {kPrefix[c] + "hap", f.hap}};
        }
        t.append(v);
    }
    ReportJob j;
    j.def = definition(withT);
    j.table = t.table();
    setStandardLabels(j.labels);
    j.labels.set("ilja1", m.from);
    j.labels.set("ilja2", m.to);
    return j;
}

} // namespace

VARER_REPORT(RegisteredReport{"spec-classes",
                              "qr_kwan_sa_f",
                              "규격별 (관.민수)판매 내역서",
                              SpecPrint::monthOptions()
                                  + QList<ReportOption>{{"from-spec", "TEXT", "First standard (규격); empty: open.", false},
                                                        {"to-spec", "TEXT", "Last standard (규격); empty: open.", false},
                                                        PeriodPrint::bookOption("Book: 0 sales (default), 1 tax.")},
                              build});
