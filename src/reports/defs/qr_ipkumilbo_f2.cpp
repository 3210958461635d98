// Bills received in the period (어음 입금 현황): every deposit with a note
// amount, a rule under every third line, the sum of the notes.
#include "books/DepositBook.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/defs/PeriodPrint.h"

using namespace PeriodPrint;

namespace {

// Each column gives an x position and a width, read as .x and .w below, plus its title. The
// customer and site columns are each split in the detail row into a code cell and a name cell.
const Column kIlja{0, 20, "일자"}, kCustomer{21, 44, "거래처"}, kSite{66, 54, "현    장"}, kMan{121, 16, "담당자"},
    kNote{138, 24, "어음"}, kNumber{163, 24, "어음번호"}, kDue{188, 20, "만기일자"}, kBank{209, 22, "은행명"},
    kMemo{232, 45, "메모"};

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "qr_ipkumilbo_f2";
    d.title = "어음 입금 현황";
    d.landscape = true;
    d.spreadsheetFilter = true;
    d.rowRule = true;
    d.ruleReset = 1;
    // All full-width rules use w. The approval box at w - 80, 80 wide, ends exactly at the right
    // edge.
    const double w = d.contentWidth();
    ReportBand& head = pageHeader(d, "[어음 입금 현황]", 40);
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    japumLine(head, 20, "품      명 :");
    periodLine(head, 26, "입금기간 : ");
    head.hline(0, 33, w);
    titles(head, 34, {kIlja, kCustomer, kSite, kMan, kNote, kNumber, kDue, kBank, kMemo});
    head.hline(0, 39.5, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field("ilja", cell(kIlja)).withCaption("일자");
    // The code cell is 10 wide and the name starts 11 in, which leaves a 1-unit gap. The 44-wide
    // customer column gives the name 44 - 11 = 33.
    row.field("grcd", QRectF(kCustomer.x, 0.5, 10, 4)).withCaption("코드");
    row.field("grcd_name", QRectF(kCustomer.x + 11, 0.5, kCustomer.w - 11, 4)).withCaption("거래처");
    // The site column uses the same split with an 8-wide code and a 9 offset, so the 54-wide
    // column leaves 45 for the site name.
    row.field("code", QRectF(kSite.x, 0.5, 8, 4)).withCaption("코드");
    row.field("code_name", QRectF(kSite.x + 9, 0.5, kSite.w - 9, 4)).withCaption("현장");
    row.field("man_name", cell(kMan)).withCaption("담당자");
    row.field("au", cell(kNote), "#,##0").withCaption("어음").right();
    row.field("card_num", cell(kNumber)).withCaption("어음번호");
    row.field("last_date", cell(kDue)).withCaption("만기일자");
    row.field("bank", cell(kBank)).withCaption("은행명");
    row.field("memo", cell(kMemo)).withCaption("메모");

    ReportBand& sum = d.band(BandKind::Summary, 7);
    sum.hline(0, 0.5, w);
    sum.text("[합계]", QRectF(kSite.x, 1.5, 30, 4.5));
    // The sum is never reset, so it accumulates over every detail row and is printed once in the
    // summary as the report's total of note amounts.
    sum.sum("au", cell(kNote, 1.5, 4.5), "#,##0", SumReset::Never).right();
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& params)
{
    // The period's from and to are bound in that order to the two placeholders. Both ends are
    // inclusive (>= and <=). The au <> 0 filter leaves out deposits with no note amount, and %2
    // appends the session level's condition.
    const Period p = period(params);
    // The book chosen in the parameters, checked against DepositBook::BookCount, picks which
    // deposit table the query reads.
    const QString table = DepositBook::tableName(book(params, DepositBook::BookCount));
    return job(definition(), p,
        QStringLiteral("select au, grcd, code, code_name, card_num, last_date, bank, ilja, grcd_name, man_name, memo"
                       " from %1 where ilja >= ? and ilja <= ? and au <> 0%2"
                       " order by ilja, kawn_sa, grcd_name, jun")
            .arg(table, LevelCondition(session().SessionLevel)),
        {p.from, p.to});
}

} // namespace

VARER_REPORT(RegisteredReport{"notes-received", "qr_ipkumilbo_f2", "어음 입금 현황",
                              {fromOption(), toOption(), bookOption("Book: 0 deposits (default), 1 tax.")}, build});
