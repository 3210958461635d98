// Materials used by day (일자별 원재료 사용 현황): per day and spec the
// quantity sold and the materials it took (quantity times the spec's mix),
// with the day's sums and the sums so far. The mix is the spec's current
// version: a spec with several dated versions counts once.
#include "books/SalesBook.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// The material columns in print order (the fourth gravel column is sand_3).
const QStringList kMaterials = {"scement_1", "scement_2", "scement_3", "ssand_1",  "ssand_2",  "sgravel_1",
                                "sgravel_2", "sgravel_3", "ssand_3",  "swater_1", "swater_2", "sad_1",
                                "sad_2",     "sad_3"};
// Material columns start at 60, each 15.5 wide. The 14 columns end at 60 + 14 × 15.5 = 277.
const double kFirst = 60, kWidth = 15.5;

// This is the cell of material column i, 0.5 narrower than its slot and 4.5 high, e.g. i = 2
// starts at 60 + 31 = 91.
QRectF at(int i, double y = 0.5) { return QRectF(kFirst + i * kWidth, y, kWidth - 0.5, 4.5); }

// This adds the quantity sum and one sum per material at height y. The suffix gives each sum its
// own figure name, so the day sums and the running sums stay apart.
void sums(ReportBand& b, double y, SumReset reset, const QString& suffix)
{
    b.sum("sm3", QRectF(44, y, 15.5, 4.5), "#,##0.##", reset).right().figure = "sm3" + suffix;
    for (int i = 0; i < kMaterials.size(); ++i)
        b.sum(kMaterials[i], at(i, y), "#,##0.##", reset).right().figure = kMaterials[i] + suffix;
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "qr_size_f2";
    d.title = "일자별 원재료 사용 현황";
    d.landscape = true;
    d.rowRule = true;
    d.ruleReset = 1;
    const double w = d.contentWidth();
    ReportBand& head = pageHeader(d, "[일자별 원재료 사용 현황]", 44);
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    japumLine(head, 20, "품      명 :");
    periodLine(head, 26, "판매일자 :");
    head.hline(0, 32, w);
    // The group spans 3 + 2 + 4 + 2 + 3 add up to 14, one for each entry of kMaterials, in the
    // same order. Changing either list means changing the other.
    const QList<std::pair<QString, int>> groups = {{"시멘트", 3}, {"모   레", 2}, {"자   갈", 4}, {"물", 2}, {"혼화제", 3}};
    // This is the index of the first material column under the current group title.
    int at0 = 0;
    for (const auto& [title, n] : groups) {
        head.text(title, QRectF(kFirst + at0 * kWidth, 33, n * kWidth, 5)).centre();
        for (int k = 0; k < n; ++k)
            head.text(QString::number(k + 1), QRectF(kFirst + (at0 + k) * kWidth, 38.5, kWidth, 5)).centre();
        at0 += n;
    }
    // The left-hand columns are titled at 36, midway between the group row at 33 and the number
    // row at 38.5.
    titles(head, 36, {{0, 11, "일자"}, {12, 10, "코드"}, {23, 20, "규격"}, {44, 15.5, "수량"}});
    head.hline(0, 43.5, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("md", QRectF(0, 0.5, 11, 4)).withCaption("일자");
    row.field("remi_code", QRectF(12, 0.5, 10, 4)).withCaption("코드");
    row.field("standard", QRectF(23, 0.5, 20, 4)).withCaption("규격");
    row.field("sm3", QRectF(44, 0.5, 15.5, 4), "#,##0.##").withCaption("수량").right();
    // The captions run parallel to kMaterials, with 14 entries at the same indexes.
    const QStringList captions = {"시멘트1", "시멘트2", "시멘트3", "모레1", "모레2", "자갈1", "자갈2",
                                  "자갈3",   "자갈4",   "물1",     "물2",   "혼화제1", "혼화제2", "혼화제3"};
    for (int i = 0; i < kMaterials.size(); ++i)
        row.field(kMaterials[i], at(i), "#,##0.##").withCaption(captions[i]).right();

    // Rows are grouped by ilja, so each day gets an 11-high footer. The query orders by ilja
    // first, so a day's rows stay together.
    ReportGroup& g = d.group("ilja", 0, 11);
    g.footer.hline(0, 0.3, w);
    g.footer.text("일   계", QRectF(12, 0.8, 30, 4.5));
    // The day sums reset after each footer.
    sums(g.footer, 0.8, SumReset::AfterPrint, QString());
    g.footer.text("소   계", QRectF(12, 5.8, 30, 4.5));
    // Never reset, these sums accumulate over every day printed so far.
    sums(g.footer, 5.8, SumReset::Never, "_running");
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& params)
{
    const Period p = period(params);
    const QString table = SalesBook::tableName(book(params, SalesBook::BookCount));
    QString materials;
    // Each column drops its leading "s" to reach the mix column, e.g. "scement_1" becomes ",
    // sum(ma.m3 * si.cement_1) as scement_1".
    for (const QString& m : kMaterials)
        materials += QStringLiteral(", sum(ma.m3 * si.%1) as %2").arg(m.mid(1), m);
    // The query keeps only mix rows with gubun '0' and appends the level condition on ma.kawn_sa
    // after that test. md takes five characters from position 6 of ilja, e.g. "2024-03-15" gives
    // "03-15". The two placeholders are bound to the period's from and to.
    return job(definition(), p,
        QStringLiteral("select ma.ilja, substring(ma.ilja from 6 for 5) as md, ma.remi_code, ma.standard, si.kind,"
                       " sum(ma.m3) as sm3%1 from %2 ma join r_size si on si.remi_code = ma.remi_code"
                       " and si.ilja = (select max(s2.ilja) from r_size s2 where s2.remi_code = ma.remi_code)"
                       " where ma.ilja >= ? and ma.ilja <= ? and si.gubun = '0'%3"
                       " group by ma.ilja, ma.remi_code, ma.standard, si.kind"
                       " order by ma.ilja, ma.remi_code, ma.standard, si.kind")
            .arg(materials, table, LevelCondition(session().SessionLevel, "ma.kawn_sa")),
        {p.from, p.to});
}

} // namespace

// The options are the period bounds and a book, and the book's help lists four books.
VARER_REPORT(RegisteredReport{"materials-by-day",
                              "qr_size_f2",
                              "일자별 원재료 사용 현황",
                              {fromOption(), toOption(),
                               bookOption("Book: 0 sales (default), 1 tax, 2 cooperative, 3 purchases.")},
                              build});
