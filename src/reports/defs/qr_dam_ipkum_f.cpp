// Deposits by staff member (담당자별 입금 현황): each staff member's deposits
// on pages of their own, with the member's sums and the grand sums. The
// deposit total leaves lee out.
#include "books/DepositBook.h"
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// Each column is an x and a width in millimetres from the left margin, plus its printed title.
// Each one starts a millimetre past the end of the one before, e.g. kIlja spans 0 to 11 and
// kCustomer starts at 12.
const Column kIlja{0, 11, "일자"}, kCustomer{12, 30, "거래처"}, kSite{43, 34, "현    장"}, kHyun{78, 19, "현금"},
    kAu{98, 19, "어음"}, kGi{118, 19, "기타"}, kHal{138, 15, "할인"}, kDea{154, 19, "대체"}, kLee{174, 14, "이익"},
    kTotal{189, 21, "입금액"}, kNumber{211, 24, "어음번호"}, kDue{236, 19, "만기일자"}, kBank{256, 21, "은행명"};

double depositTotal(const ReportRow& r)
{
    // Adds the same five amounts that the query adds into its total column with coalesce. lee is
    // left out of both, so the printed 입금액 and its sums are built the same way.
    return r.number("hyun") + r.number("au") + r.number("gi") + r.number("hal") + r.number("dea");
}

void sums(ReportBand& b, double y, SumReset reset)
{
    for (const auto& [column, c] : {std::pair{"hyun", kHyun}, {"au", kAu}, {"gi", kGi}, {"hal", kHal},
                                    {"dea", kDea}, {"lee", kLee}})
        b.sum(column, cell(c, y, 4.5), "#,##0", reset).right();
    // The total sum takes its value from depositTotal rather than from a named field, so each
    // footer adds hyun+au+gi+hal+dea itself. For example, a row with 100 cash, 50 bills and 20 lee
    // adds 150.
    ReportElement& t = b.sum("total", cell(kTotal, y, 4.5), "#,##0", reset).right();
    t.value = depositTotal;
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "qr_dam_ipkum_f";
    d.title = "담당자별 입금 현황";
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    d.ruleReset = 1;
    d.ruleGroup = 0;
    d.ruleDashed = true;
    const double w = d.contentWidth();
    ReportBand& head = pageHeader(d, "[담당자별 입금 현황]", 40);
    // The approval box repeats for each group, and each man_code group opens a new page (see
    // below), so every staff member's pages carry one.
    head.approvalBoxEachGroup(QRectF(w - 80, 0, 80, 24), 0);
    head.text("담 당 자 :", QRectF(0, 20, 22, 5));
    head.field("man_name", QRectF(23, 20, 60, 5));
    periodLine(head, 26, "판매기간 : ");
    head.hline(0, 33, w);
    titles(head, 34, {kIlja, kCustomer, kSite, kHyun, kAu, kGi, kHal, kDea, kLee, kTotal, kNumber, kDue, kBank});
    head.hline(0, 39.5, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("md", cell(kIlja)).withCaption("일자");
    row.field("grcd_name", cell(kCustomer)).withCaption("거래처");
    row.field("code_name", cell(kSite)).withCaption("현장");
    for (const auto& [column, c, caption] :
         {std::tuple{"hyun", kHyun, "현금"}, {"au", kAu, "어음"}, {"gi", kGi, "기타"}, {"hal", kHal, "할인"},
          {"dea", kDea, "대체"}, {"lee", kLee, "이익"}, {"total", kTotal, "입금액"}})
        row.field(column, cell(c), "#,##0").withCaption(caption).right();
    row.field("card_num", cell(kNumber)).withCaption("어음번호");
    row.field("last_date", cell(kDue)).withCaption("만기일자");
    row.field("bank", cell(kBank)).withCaption("은행명");

    // Rows are grouped on man_code, and the query's order by b.man_code, b.ilja, b.jun keeps each
    // member's rows together. newPage makes each member's deposits start on a fresh page.
    ReportGroup& g = d.group("man_code", 0, 6);
    g.header.newPage = true;
    // The sums callback draws the summed columns into both the staff footer and the closing
    // summary. Both carry the [합  계] label at kSite's x, 30 mm wide.
    footerAndSummary(d, g, "[합  계]", "[합  계]", {kSite.x, 30}, sums);
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& params)
{
    const Period p = period(params);
    const QString table = DepositBook::tableName(book(params, DepositBook::BookCount));
    // A blank or empty staff value drops the man_code condition, so every member prints. Otherwise
    // the staff code becomes a third bind value after the two dates.
    const QString staff = params.value("staff").trimmed();
    // md is characters 6 to 10 of ilja, so a YYYY-MM-DD date prints as just its MM-DD part.
    return job(definition(), p,
        QStringLiteral("select b.*, substring(b.ilja from 6 for 5) as md,"
                       " coalesce(b.hyun, 0) + coalesce(b.au, 0) + coalesce(b.gi, 0) + coalesce(b.hal, 0)"
                       " + coalesce(b.dea, 0) as total"
                       " from %1 b where b.ilja >= ? and b.ilja <= ?%2 order by b.man_code, b.ilja, b.jun")
            .arg(table, staff.isEmpty() ? QString() : QStringLiteral(" and b.man_code = ?")),
        staff.isEmpty() ? Sql::Binds{p.from, p.to} : Sql::Binds{p.from, p.to, staff});
}

} // namespace

VARER_REPORT(RegisteredReport{"deposits-by-staff",
                              "qr_dam_ipkum_f",
                              "담당자별 입금 현황",
                              {fromOption(), toOption(), {"staff", "CODE", "Only this staff member (man_code).", false},
                               bookOption("Book: 0 deposits (default), 1 tax.")},
                              build});
