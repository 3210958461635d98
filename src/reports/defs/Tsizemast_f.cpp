// One spec's year by month and customer class (규격별 년 판매 현황): the
// table of the spec year window as a print, four class lines and the
// totals column a month, the year's sums at the end.
#include "data/Session.h"
#include "receivables/SpecSales.h"
#include "reports/defs/Tsizemast_f.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/defs/SpecPrint.h"
#include "reports/engine/ReportError.h"

using namespace SpecSales;

namespace {

// Quantities print with two decimals and won amounts as whole numbers.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0");
const double kLine = 4.5;
// Columns: month, class caption, quantity, amount, tax, total, totals caption, totals.
const double xMonth = 0, xCap = 14, xM3 = 34, xKum = 69, xVat = 114, xHap = 154, xTcap = 199, xTot = 217;
// Each x plus its width gives the next x: 0+14, 14+20, 34+35, 69+45, 114+40, 154+45, 199+18 and
// 217+60, which ends at 277 mm.
const double wMonth = 14, wCap = 20, wM3 = 35, wKum = 45, wVat = 40, wHap = 45, wTcap = 18, wTot = 60;
// Class caption columns (per line c) and total caption columns (per line c). specYearJob fills
// each row with ClassCaptions[c] and kTotCaptions[c].
const QStringList kClassFields = {"gubun1", "gubun2", "gubun3", "gubun7"};
const QStringList kTotFields = {"gubun4", "gubun5", "gubun6", "gubun8"};
const QStringList kTotCaptions = {"수량", "금액", "세액", "합계"};

ReportDefinition definition(bool withT)
{
    ReportDefinition d;
    d.name = "Tsizemast_f";
    d.title = "규격별 년 판매 현황";
    d.landscape = true;
    const double w = d.contentWidth();
    // PeriodPrint::pageHeader supplies the titled header band of 30 mm, and the year, spec and
    // column captions are added below it.
    ReportBand& head = PeriodPrint::pageHeader(d, "[규격별 년 판매 현황]", 30);
    head.text("년       도 :", QRectF(0, 12, 24, 5));
    head.label("yun", QRectF(25, 12, 20, 5));
    head.text("규       격 :", QRectF(0, 18, 24, 5));
    head.label("remi_code", QRectF(25, 18, 12, 5));
    head.label("standard", QRectF(38, 18, 60, 5));
    head.hline(0, 24, w);
    // The "총   계" caption spans both the totals caption column and the totals column (18 + 60 mm).
    PeriodPrint::titles(head, 24.5, {{xMonth, wMonth, "월"}, {xCap, wCap, "구 분"}, {xM3, wM3, "수   량"},
                                     {xKum, wKum, "금   액"}, {xVat, wVat, "세   액"}, {xHap, wHap, "합   계"},
                                     {xTcap, wTcap + wTot, "총   계"}});
    head.hline(0, 29.7, w);

    // One detail row is one month: four class lines of 4.5 mm plus 0.6 mm, 18.6 mm in all. The
    // month shows only on the first line.
    ReportBand& row = d.band(BandKind::Detail, 4 * kLine + 0.6);
    row.field("ilja", QRectF(xMonth, 0.3, wMonth, kLine)).withCaption("월").centre();
    for (int c = 0; c < 4; ++c) {
        const double y = 0.3 + c * kLine;
        const QString n = QString::number(c + 1);
        row.field(kClassFields[c], QRectF(xCap, y, wCap, kLine)).withCaption(ClassCaptions[c]).centre();
        // Each figure box is 1 mm narrower than its column, leaving a gap before the next column.
        row.field("m3" + n, QRectF(xM3, y, wM3 - 1, kLine), kQty).right();
        row.field("kum" + n, QRectF(xKum, y, wKum - 1, kLine), kWon).right();
        row.field("vatkum" + n, QRectF(xVat, y, wVat - 1, kLine), kWon).right();
        row.field("hap" + n, QRectF(xHap, y, wHap - 1, kLine), kWon).right();
        row.field(kTotFields[c], QRectF(xTcap, y, wTcap, kLine)).withCaption(kTotCaptions[c]).centre();
        // Only the first totals line is a quantity. The other three are won amounts.
        row.field("tot" + n, QRectF(xTot, y, wTot - 1, kLine), c == 0 ? kQty : kWon).right();
    }
    row.hline(0, 4 * kLine + 0.5, w);

    // The summary captions are written out here rather than taken from ClassCaptions. Every total
    // line is summed, but the fourth class's figures are summed only when withT is true.
    ReportBand& sum = d.band(BandKind::Summary, 4 * kLine + 2);
    sum.text("합계", QRectF(xMonth, 0.5, wMonth, kLine)).centre();
    const QStringList caps = {"관수1", "관수2", "민수1", "민수2"};
    for (int c = 0; c < 4; ++c) {
        const double y = 0.5 + c * kLine;
        const QString n = QString::number(c + 1);
        sum.text(caps[c], QRectF(xCap, y, wCap, kLine)).centre();
        sum.text(kTotCaptions[c], QRectF(xTcap, y, wTcap, kLine)).centre();
        sum.sum("tot" + n, QRectF(xTot, y, wTot - 1, kLine), c == 0 ? kQty : kWon, SumReset::Never).right();
        if (c == 3 && !withT)
            continue; // 민수2 is hidden by the processing class
        sum.sum("m3" + n, QRectF(xM3, y, wM3 - 1, kLine), kQty, SumReset::Never).right();
        sum.sum("kum" + n, QRectF(xKum, y, wKum - 1, kLine), kWon, SumReset::Never).right();
        sum.sum("vatkum" + n, QRectF(xVat, y, wVat - 1, kLine), kWon, SumReset::Never).right();
        // A class's year total: its supply amount plus its tax.
        ReportElement& hap = sum.sum("hap" + n, QRectF(xHap, y, wHap - 1, kLine), kWon, SumReset::Never).right();
        // The year's hap for a class is computed per row as kum plus vatkum. It is not taken from
        // the row's hap column.
        hap.value = [n](const ReportRow& r) { return r.number("kum" + n) + r.number("vatkum" + n); };
    }
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    bool ok = false;
    // The year must be a whole number, and the spec code is trimmed before its standard is looked
    // up.
    const int year = p.value("year").toInt(&ok);
    if (!ok)
        throw ReportError(QStringLiteral("년도(--year)를 YYYY로 입력하시오."));
    const QString code = p.value("spec").trimmed();
    const QString standard = SpecPrint::standardOf(code);
    const QString level = session().SessionLevel;
    // specYear is given the standard (not the code), the year, the book (PeriodPrint::book with 2)
    // and the session level. The same level decides, through showsT, whether the fourth class is
    // shown.
    ReportJob j = specYearJob(year, code, standard, specYear(standard, year, PeriodPrint::book(p, 2), level), level);
    return j;
}

} // namespace

ReportJob specYearJob(int year, const QString& code, const QString& standard, const QList<SpecMonth>& months,
                      const QString& level)
{
    const bool withT = showsT(level);
    // The table has the month, then for each class a caption and its four figures, then four
    // caption and total pairs. This matches the fields of definition().
    MemTable t;
    t.text("ilja", 6);
    for (int c = 0; c < 4; ++c) {
        const QString n = QString::number(c + 1);
        t.text(kClassFields[c], 10).number("m3" + n).number("kum" + n).number("vatkum" + n).number("hap" + n);
    }
    for (int c = 0; c < 4; ++c)
        t.text(kTotFields[c], 10).number("tot" + QString::number(c + 1));
    for (const SpecMonth& m : months) {
        // When withT is false, the fourth class still gets its captions, but its figure columns
        // are not given in the row.
        QList<QPair<QString, QVariant>> v = {{"ilja", m.month}};
        for (int c = 0; c < 4; ++c) {
            const QString n = QString::number(c + 1);
            v.append({kClassFields[c], ClassCaptions[c]});
            v.append({kTotFields[c], kTotCaptions[c]});
            if (c == 3 && !withT)
                continue;
            // byClass is indexed by class 0–3, in the same order as ClassCaptions.
            const Figures& f = m.byClass[size_t(c)];
            v += {{"m3" + n, f.m3}, {"kum" + n, f.kum}, {"vatkum" + n, f.vatkum}, {"hap" + n, f.hap}};
        }
        v += {{"tot1", m.tot1}, {"tot2", m.tot2}, {"tot3", m.tot3}, {"tot4", m.tot4}};
        t.append(v);
    }
    ReportJob j;
    j.def = definition(withT);
    j.table = t.table();
    // The standard labels are set first, then the year, spec code and standard for the header.
    setStandardLabels(j.labels);
    j.labels.set("yun", QString::number(year));
    j.labels.set("remi_code", code);
    j.labels.set("standard", standard);
    return j;
}

// This registers the table as "spec-year", with year and spec required and the book optional.
VARER_REPORT(RegisteredReport{"spec-year",
                              "Tsizemast_f",
                              "규격별 년 판매 현황",
                              {{"year", "YYYY", "The year.", true},
                               {"spec", "CODE", "The spec code (remi_code).", true},
                               PeriodPrint::bookOption("Book: 0 sales (default), 1 tax.")},
                              build});
