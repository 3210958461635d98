// The customer overall status (거래처 종합 현황) as a report: the grid of the
// overall status window, every holder with its balances, turnover days and
// grade as of the last site statistics run, in two lines per holder. Follows
// the processing class.
#include "data/Session.h"
#include "receivables/CustomerStatus.h"
#include "receivables/SiteStatistics.h"
#include "reports/engine/ReportRegistry.h"

namespace {

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Thyun_misukum_f");
    d.title = QStringLiteral("거래처 종합 현황");
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.textFilter = true;
    d.rowRule = true;
    const double w = d.contentWidth(); // 277 mm
    // lh is the height of one text line. l1 and l2 are the y of a holder's first and second line,
    // so 4.7 + 4 = 8.7 fits the 9.5-high detail band.
    const double lh = 4, l1 = 0.5, l2 = 4.7;
    const QString money = QStringLiteral("#,##0");

    // The two column sets share x positions. The first places the values of line one and the
    // second those of line two, so each line-two value sits under its column's second title; for
    // example, year at 112 sits under misu's 년 매출.
    struct Col { double x, w; };
    const Col grcd{0, 10}, grcdName{11, 40}, code{52, 8}, name{61, 50}, misu{112, 22}, sil{135, 22}, mido{158, 22},
        junYear{181, 22}, oemae{204, 11}, silDays{216, 11}, grade{228, 10}, man{239, 18}, manCode{258, 8},
        rate{267, 10};
    const Col daepyo{11, 40}, post{52, 14}, address{67, 44}, year{112, 22}, yearSukum{135, 22}, first{158, 22},
        last{181, 22}, panBu{204, 11}, sukumBu{216, 11}, lastSukum{239, 20};

    ReportBand& head = d.band(BandKind::PageHeader, 27);
    head.text(QStringLiteral("[[ 거래처 종합 현황 ]]"), QRectF(0, 0, w, 9)).withFont(16, true).centre();
    head.text(QStringLiteral("마감일자 : "), QRectF(0, 10, 18, 4.5));
    head.label(QStringLiteral("ledger_date"), QRectF(18, 10, 30, 4.5));
    head.label(QStringLiteral("namel"), QRectF(w - 80, 10, 80, 4.5)).right();
    head.hline(0, 15.5, w);
    // Prints title a at 16.5 and, when b is not empty, b at 21, both between the rules at 15.5 and
    // 26, in 7-point type.
    auto title = [&](const Col& c, const QString& a, const QString& b = QString()) {
        head.text(a, QRectF(c.x, 16.5, c.w, lh)).withFont(7).centre();
        if (!b.isEmpty())
            head.text(b, QRectF(c.x, 21, c.w, lh)).withFont(7).centre();
    };
    title(grcd, QStringLiteral("코드"));
    title(grcdName, QStringLiteral("거래처명"), QStringLiteral("대표자"));
    title(code, QStringLiteral("코드"), QStringLiteral("우편"));
    title(name, QStringLiteral("현장명"), QStringLiteral("거래처주소"));
    title(misu, QStringLiteral("외매잔액"), QStringLiteral("년 매출"));
    title(sil, QStringLiteral("실잔액"), QStringLiteral("년 수금"));
    title(mido, QStringLiteral("미도래어음"), QStringLiteral("최초거래일"));
    title(junYear, QStringLiteral("전년말미수금"), QStringLiteral("최종거래일"));
    title(oemae, QStringLiteral("외매일수"), QStringLiteral("판매부동"));
    title(silDays, QStringLiteral("실회전"), QStringLiteral("수금부동"));
    title(grade, QStringLiteral("상태"));
    title(man, QStringLiteral("담당자"), QStringLiteral("최종수금일"));
    title(manCode, QStringLiteral("코드"));
    title(rate, QStringLiteral("계약율"));
    head.hline(0, 26, w);

    // Each holder takes two lines in this band.
    ReportBand& row = d.band(BandKind::Detail, 9.5);
    auto at = [&](const Col& c, double y) { return QRectF(c.x, y, c.w, lh); };
    // Both helpers return the element so that a caller can add centre(). number also adds the
    // money mask and right alignment.
    auto text = [&](const QString& column, const Col& c, double y, const QString& caption) -> ReportElement& {
        return row.field(column, at(c, y)).withCaption(caption).withFont(7);
    };
    auto number = [&](const QString& column, const Col& c, double y, const QString& caption) -> ReportElement& {
        return row.field(column, at(c, y), money).withCaption(caption).withFont(7).right();
    };
    text(QStringLiteral("GRCD"), grcd, l1, QStringLiteral("코드")).centre();
    text(QStringLiteral("GRCD_NAME"), grcdName, l1, QStringLiteral("거래처명"));
    text(QStringLiteral("CODE"), code, l1, QStringLiteral("현장코드")).centre();
    text(QStringLiteral("NAME"), name, l1, QStringLiteral("현장명"));
    number(QStringLiteral("MISU_KUM"), misu, l1, QStringLiteral("외매잔액"));
    number(QStringLiteral("SIL_MISUKUM"), sil, l1, QStringLiteral("실잔액"));
    text(QStringLiteral("MAN_NAME"), man, l1, QStringLiteral("담당자"));
    // first, last and lastSukum belong to the second-line set, so these three dates print on line
    // two.
    text(QStringLiteral("FIRST_SALE_DATE"), first, l2, QStringLiteral("최초거래일")).centre();
    text(QStringLiteral("LAST_SALE_DATE"), last, l2, QStringLiteral("최종거래일")).centre();
    text(QStringLiteral("LAST_COLLECTION"), lastSukum, l2, QStringLiteral("최종수금일")).centre();
    number(QStringLiteral("OEMAE_RECEIVE"), oemae, l1, QStringLiteral("외매 일수"));
    number(QStringLiteral("SIL_RECEIVE"), silDays, l1, QStringLiteral("실회전 일수"));
    number(QStringLiteral("YEAR_MAECHUL"), year, l2, QStringLiteral("년 매출"));
    number(QStringLiteral("YEAR_SUKUM"), yearSukum, l2, QStringLiteral("년 수금"));
    number(QStringLiteral("MIDO_AU"), mido, l1, QStringLiteral("미도래어음"));
    number(QStringLiteral("JUN_YEAR_MISU"), junYear, l1, QStringLiteral("전년말미수금"));
    number(QStringLiteral("PAN_BU"), panBu, l2, QStringLiteral("판매부동 일수"));
    number(QStringLiteral("SUKUM_BU"), sukumBu, l2, QStringLiteral("수금부동 일수"));
    text(QStringLiteral("GRADE"), grade, l1, QStringLiteral("상태")).centre();
    text(QStringLiteral("MAN_CODE"), manCode, l1, QStringLiteral("담당자코드")).centre();
    // The contract rate uses one decimal, so it is built directly instead of through number.
    row.field(QStringLiteral("ORDER_NUL"), at(rate, l1), QStringLiteral("#,##0.0"))
        .withCaption(QStringLiteral("계약율"))
        .withFont(7)
        .right();
    text(QStringLiteral("DAEPYO"), daepyo, l2, QStringLiteral("대표자"));
    text(QStringLiteral("POST"), post, l2, QStringLiteral("우편번호"));
    text(QStringLiteral("ADDRESS"), address, l2, QStringLiteral("거래처주소"));

    // The summary band is 8 tall, with a rule at 0.5 and the total line at 2, 5 tall, in bold
    // 9-point type.
    ReportBand& sum = d.band(BandKind::Summary, 8);
    sum.hline(0, 0.5, w);
    // The total is a label, not a band sum. Its box starts 10 left of the misu column and is 10
    // wider, covering 102 to 134.
    sum.text(QStringLiteral("합계"), QRectF(name.x, 2, name.w, 5)).withFont(9, true).centre();
    sum.label(QStringLiteral("tot_kum"), QRectF(misu.x - 10, 2, misu.w + 10, 5)).withFont(9, true).right();
    sum.text(QStringLiteral("원"), QRectF(sil.x, 2, 8, 5)).withFont(9, true);

    d.addStandardPageFooter(false);
    return d;
}

// Takes no options; the listing depends only on the session.
ReportJob build(const ReportParams&)
{
    ReportJob job;
    job.def = definition();
    // The listing is loaded with the session level. The rows and the total come from the same
    // listing, so the summary matches the rows.
    const CustomerStatus::Listing listing = CustomerStatus::load(session().SessionLevel);
    job.rows = listing.rows;
    // The ledger date comes from SiteStatistics::LedgerDate and prints after 마감일자.
    job.labels.set(QStringLiteral("ledger_date"), SiteStatistics::LedgerDate());
    job.labels.setNumber(QStringLiteral("tot_kum"), listing.total, QStringLiteral("%.0n"));
    // The session's company name prints right-aligned on the ledger date's line.
    job.labels.set(QStringLiteral("namel"), session().SessionCompanyName);
    return job;
}

} // namespace

// The report has no options, hence the empty list.
VARER_REPORT(RegisteredReport{QStringLiteral("customer-status"), QStringLiteral("Thyun_misukum_f"),
                              QStringLiteral("거래처 종합 현황"),
                              {},
                              build});
