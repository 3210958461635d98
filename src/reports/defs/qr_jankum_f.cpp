// The balance confirmation letter (외상매출금 잔액 확인서) and the balance
// list it is printed from (잔액확인).
#include "reports/defs/qr_jankum_f.h"
#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportRegistry.h"
#include "reports/engine/ReportFormat.h"

#include <QDate>

namespace {

// The whole letter is one page-header band, 265 tall, with no detail band. Every variable part is
// a label that confirmationLetterJob fills.
ReportDefinition letter()
{
    ReportDefinition d;
    d.name = QStringLiteral("qr_jankum_f");
    d.title = QStringLiteral("외상매출금 잔액 확인서");
    d.landscape = false;
    const double w = d.contentWidth();
    ReportBand& b = d.band(BandKind::PageHeader, 265);
    b.text(QStringLiteral("외 상 매 출 금   잔 액   확 인 서"), QRectF(0, 4, w, 12)).withFont(20, true).centre();
    // Receives the session's company name in confirmationLetterJob.
    b.label(QStringLiteral("qrl_name"), QRectF(0, 24, 100, 7)).withFont(13, true);

    // The holder, the balance and the period of the dealings.
    double y = 36;
    // The box is 36 tall and frames the four caption lines at y + 2, 10, 18 and 26. Each line is 7
    // tall, so the last one ends at y + 33, inside the box.
    b.box(QRectF(0, y, w, 36));
    // Draws a caption and its colon at fixed x. The colon ends at 48, so every value label starts
    // at 50, just to its right.
    const auto line = [&](const QString& caption, double at) {
        b.text(caption, QRectF(4, at, 40, 7)).withFont(11);
        b.text(QStringLiteral(":"), QRectF(44, at, 4, 7)).withFont(11);
    };
    line(QStringLiteral("거  래  처  명"), y + 2);
    b.label(QStringLiteral("lblcust"), QRectF(50, y + 2, w - 54, 7)).withFont(11);
    line(QStringLiteral("현  장  명"), y + 10);
    b.label(QStringLiteral("lblhyun"), QRectF(50, y + 10, w - 54, 7)).withFont(11);
    line(QStringLiteral("잔     액"), y + 18);
    b.label(QStringLiteral("lblkum"), QRectF(50, y + 18, w - 54, 7)).withFont(12, true);
    line(QStringLiteral("거 래 기 간"), y + 26);
    b.label(QStringLiteral("lblfirstdate"), QRectF(50, y + 26, 40, 7)).withFont(11);
    b.label(QStringLiteral("lbllastdate"), QRectF(92, y + 26, 50, 7)).withFont(11);

    // 1.: the day of the balance in its blanks; 2.: left for the customer.
    y = 80;
    b.text(QStringLiteral("1. 상기 금액은"), QRectF(0, y, 24, 6));
    // lblyun, lblul and lblil receive the year, month and day cut from the day string in
    // confirmationLetterJob.
    b.label(QStringLiteral("lblyun"), QRectF(24, y, 10, 6)).right();
    b.text(QStringLiteral("년"), QRectF(34, y, 5, 6));
    b.label(QStringLiteral("lblul"), QRectF(39, y, 6, 6)).right();
    b.text(QStringLiteral("월"), QRectF(45, y, 5, 6));
    b.label(QStringLiteral("lblil"), QRectF(50, y, 6, 6)).right();
    b.text(QStringLiteral("일 현재 귀사(귀하)와의 거래에 대한 레미콘 대금 중에서 "), QRectF(56, y, w - 56, 6));
    b.text(QStringLiteral("   미지불 잔액임을 확인합니다."), QRectF(0, y + 7, w, 6));
    // The gaps before 년, 월 and 일 are spaces in the text. They are blanks for the customer to write
    // the payment day in, and no label fills them.
    b.text(QStringLiteral("2. 위 기재된 금액과 내용은 당사의 장부와 일치하며 상기 금액을         년    월    일까지 "),
           QRectF(0, y + 17, w, 6));
    b.text(QStringLiteral("   지불할 것을 약속하고 서명합니다."), QRectF(0, y + 24, w, 6));

    y = 116;
    // The date row runs from mid to mid + 49, so with mid = w / 2 - 25 it sits about centred on
    // the page.
    const double mid = w / 2 - 25;
    // The labels with suffix 1 get the same day as the first date line, set by the loop in
    // confirmationLetterJob.
    b.label(QStringLiteral("lblyun1"), QRectF(mid, y, 12, 7)).withFont(12).right();
    b.text(QStringLiteral("년"), QRectF(mid + 13, y, 6, 7)).withFont(12);
    b.label(QStringLiteral("lblul1"), QRectF(mid + 19, y, 8, 7)).withFont(12).right();
    b.text(QStringLiteral("월"), QRectF(mid + 28, y, 6, 7)).withFont(12);
    b.label(QStringLiteral("lblil1"), QRectF(mid + 34, y, 8, 7)).withFont(12).right();
    b.text(QStringLiteral("일"), QRectF(mid + 43, y, 6, 7)).withFont(12);

    // The two signature blocks.
    const auto signature = [&](const QString& who, double top) {
        b.text(who, QRectF(0, top, 60, 7)).withFont(11, true);
        const QStringList rows = {QStringLiteral("상                      호"),
                                  QStringLiteral("주                      소"),
                                  QStringLiteral("사업자(주민)등록번호"), QStringLiteral("성        명(전화번호)")};
        for (int i = 0; i < rows.size(); ++i) {
            const double at = top + 8 + i * 8;
            b.text(rows[i], QRectF(6, at, 50, 7));
            b.hline(58, at + 7, w - 58);
        }
        b.text(QStringLiteral("(인)"), QRectF(w - 14, top + 32, 14, 7));
    };
    signature(QStringLiteral("확인자(채무자1) : "), 130);
    signature(QStringLiteral("확인자(채무자2) : "), 174);

    b.text(QStringLiteral("* 거래처와 지불인이 상이한 사유"), QRectF(0, 218, w, 6));
    b.box(QRectF(0, 225, w, 16));
    b.text(QStringLiteral("비     고"), QRectF(0, 244, w, 6));
    b.box(QRectF(0, 251, w, 12));
    return d;
}

// The list's header titles use the same x and width as the detail fields under them, so changing
// one column means changing both rectangles.
ReportDefinition list()
{
    ReportDefinition d;
    d.name = QStringLiteral("Tjankum_f");
    d.title = QStringLiteral("잔액확인");
    const double w = d.contentWidth();
    ReportBand& head = d.band(BandKind::PageHeader, 24);
    head.text(QStringLiteral("[잔액확인]"), QRectF(0, 0, w, 10)).withFont(16, true).centre();
    head.text(QStringLiteral("일      자 :"), QRectF(0, 12, 20, 5));
    head.label(QStringLiteral("ilja"), QRectF(21, 12, 30, 5));
    head.hline(0, 17.5, w);
    const QList<QPair<QString, QRectF>> cols = {{QStringLiteral("코드"), {0, 18, 14, 5}},
                                                {QStringLiteral("거 래 처 명"), {15, 18, 50, 5}},
                                                {QStringLiteral("코드"), {66, 18, 10, 5}},
                                                {QStringLiteral("현  장  명"), {77, 18, 78, 5}},
                                                {QStringLiteral("미  수  금"), {156, 18, w - 156, 5}}};
    for (const auto& [t, r] : cols)
        head.text(t, r).centre();
    head.hline(0, 23.5, w);
    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("grcd"), QRectF(0, 0.5, 14, 4)).centre();
    row.field(QStringLiteral("grcd_name"), QRectF(15, 0.5, 50, 4));
    row.field(QStringLiteral("code"), QRectF(66, 0.5, 10, 4)).centre();
    row.field(QStringLiteral("code_name"), QRectF(77, 0.5, 78, 4));
    // The balance column takes whatever width is left from 156 to the right edge, in the header,
    // the detail row and the summary.
    row.field(QStringLiteral("kum"), QRectF(156, 0.5, w - 156, 4), QStringLiteral("#,##0")).right();
    ReportBand& sum = d.band(BandKind::Summary, 7);
    sum.hline(0, 0.5, w);
    sum.text(QStringLiteral("합  계"), QRectF(15, 1.5, 50, 4.5));
    // Never reset, so this is the total of every listed balance.
    sum.sum(QStringLiteral("kum"), QRectF(156, 1.5, w - 156, 4.5), QStringLiteral("#,##0"), SumReset::Never).right();
    d.addStandardPageFooter(true);
    return d;
}

// Requires the date parameter in yyyy-MM-dd form. A missing value or an impossible day fails QDate
// validation and raises a ReportError.
QString dayOf(const ReportParams& p)
{
    const QString day = p.value(QStringLiteral("date"));
    if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ReportError(QStringLiteral("일자(--date)를 YYYY-MM-DD로 입력하시오."));
    // Returns the string exactly as given. confirmationLetterJob relies on this fixed layout to
    // slice the year at 0–4, the month at 5–7 and the day at 8–10.
    return day;
}

// Both customer and site are passed on as given, even when empty. Each ConfirmationRow from
// BalanceList becomes one table row with the five fields that list() prints.
ReportJob buildList(const ReportParams& p)
{
    const QString day = dayOf(p);
    MemTable t;
    // The text widths 4, 30, 3 and 40 bound the stored customer code, customer name, site code and
    // site name.
    t.text(QStringLiteral("grcd"), 4)
        .text(QStringLiteral("grcd_name"), 30)
        .text(QStringLiteral("code"), 3)
        .text(QStringLiteral("code_name"), 40)
        .number(QStringLiteral("kum"));
    for (const ConfirmationRow& r : BalanceList(day, p.value(QStringLiteral("customer")),
                                                p.value(QStringLiteral("site")), session().SessionLevel))
        t.append({{QStringLiteral("grcd"), r.grcd},
                  {QStringLiteral("grcd_name"), r.grcdName},
                  {QStringLiteral("code"), r.code},
                  {QStringLiteral("code_name"), r.codeName},
                  {QStringLiteral("kum"), r.kum}});
    ReportJob job;
    job.def = list();
    job.table = t.table();
    setStandardLabels(job.labels);
    // Only the list prints ilja. The letter takes its dates from its own labels.
    job.labels.set(QStringLiteral("ilja"), day);
    return job;
}

// Both customer and site must be given, and the day must be valid. If BalanceList returns no row
// the run fails with a message naming the day and codes; otherwise only the first row becomes the
// letter.
ReportJob buildLetter(const ReportParams& p)
{
    const QString day = dayOf(p);
    const QString grcd = p.value(QStringLiteral("customer")), code = p.value(QStringLiteral("site"));
    if (grcd.isEmpty() || code.isEmpty())
        throw ReportError(QStringLiteral("거래처(--customer)와 현장(--site)을 입력하시오."));
    const QList<ConfirmationRow> rows = BalanceList(day, grcd, code, session().SessionLevel);
    if (rows.isEmpty())
        throw ReportError(QStringLiteral("%1 현재 %2-%3 의 잔액이 없습니다.").arg(day, grcd, code));
    return confirmationLetterJob(rows.first(), day);
}

} // namespace

// Builds the letter for one row and one day without reading any parameters. buildLetter calls it
// after its own checks, so the day is expected to be already in yyyy-MM-dd form.
ReportJob confirmationLetterJob(const ConfirmationRow& row, const QString& day)
{
    ReportJob job;
    job.def = letter();
    ReportLabels& l = job.labels;
    l.set(QStringLiteral("qrl_name"), session().SessionCompanyName);
    l.set(QStringLiteral("lblcust"), row.grcdName);
    l.set(QStringLiteral("lblhyun"), row.codeName);
    // The balance is printed after the won sign inside parentheses, formatted with no decimals.
    l.set(QStringLiteral("lblkum"), QStringLiteral("(￦") + ReportFormat::label(row.kum, QStringLiteral("%.0n"))
                                        + QStringLiteral(")"));
    // Runs twice, with an empty suffix and with "1", so the date line inside paragraph 1 and the
    // centred date line get the same year, month and day.
    for (const QString& s : {QString(), QStringLiteral("1")}) {
        l.set(QStringLiteral("lblyun") + s, day.mid(0, 4));
        l.set(QStringLiteral("lblul") + s, day.mid(5, 2));
        l.set(QStringLiteral("lblil") + s, day.mid(8, 2));
    }
    // The dealing period runs from the holder's first dealing day with this customer and site,
    // from FirstDealingDay, to the chosen day.
    l.set(QStringLiteral("lblfirstdate"), FirstDealingDay(row.grcd, row.code) + QStringLiteral("부터"));
    l.set(QStringLiteral("lbllastdate"), day + QStringLiteral("까지"));
    return job;
}

// For the list only the date is required. Customer and site are optional and go straight to
// BalanceList.
VARER_REPORT(RegisteredReport{QStringLiteral("balance-list"),
                              QStringLiteral("Tjankum_f"),
                              QStringLiteral("잔액확인"),
                              {{QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("The day."), true},
                               {QStringLiteral("customer"), QStringLiteral("CODE"),
                                QStringLiteral("With --site: only this holder (else every customer marked for mail)."),
                                false},
                               {QStringLiteral("site"), QStringLiteral("CODE"), QStringLiteral("The holder's site."),
                                false}},
                              buildList});

// For the letter all three options are required; buildLetter still checks that customer and site
// are non-empty.
VARER_REPORT(RegisteredReport{QStringLiteral("balance-confirmation"),
                              QStringLiteral("qr_jankum_f"),
                              QStringLiteral("외상매출금 잔액 확인서"),
                              {{QStringLiteral("customer"), QStringLiteral("CODE"), QStringLiteral("Customer."), true},
                               {QStringLiteral("site"), QStringLiteral("CODE"), QStringLiteral("Site."), true},
                               {QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("The day."), true}},
                              buildLetter});
