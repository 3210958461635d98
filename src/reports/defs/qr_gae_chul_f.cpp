// Contract against shipment (계약량 대 출하량): one customer's sites, each
// contracted spec against what was sold up to the day, with site and grand
// totals; specs sold without a contract follow with their sales only.
#include "data/Session.h"
#include "receivables/ContractShipment.h"
#include "reports/defs/PeriodPrint.h"
#include "reports/engine/ReportError.h"

#include <QDate>

using namespace PeriodPrint;

namespace {

// Column x and width in millimetres. These columns abut exactly, e.g. kCust runs 0 to 40 and kSite
// starts at 40.
const Column kCust{0, 40, "거래처명"}, kSite{40, 40, "현장명"}, kSpec{80, 34, "규격"}, kAmount{114, 19, "계약량"},
    kDanga{133, 16, "단가"}, kTot{149, 22, "금액"}, kChul{171, 19, "출하량"}, kChulKum{190, 22, "출하 금액"},
    kMi{212, 19, "미출하량"}, kDelivery{231, 23, "납기일"}, kLast{254, 23, "최종일"};
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0");

// Fills both the site footer and the grand summary. danga is the one numeric detail column without
// a sum.
void sums(ReportBand& b, double y, SumReset reset)
{
    b.sum("amount", cell(kAmount, y, 4.5), kQty, reset).right();
    b.sum("tot_kum", cell(kTot, y, 4.5), kWon, reset).right();
    b.sum("chul_m3", cell(kChul, y, 4.5), kQty, reset).right();
    b.sum("chul_kum", cell(kChulKum, y, 4.5), kWon, reset).right();
    b.sum("mi_chul", cell(kMi, y, 4.5), kQty, reset).right();
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = "qr_gae_chul_f";
    d.title = "계약량 대 출하량";
    d.landscape = true;
    const double w = d.contentWidth();
    ReportBand& head = pageHeader(d, "[계약량 대 출하량]", 40);
    head.approvalBox(QRectF(w - 80, 0, 80, 24));
    head.text("품       명 :", QRectF(0, 20, 24, 5));
    head.label("japuml", QRectF(25, 20, 80, 5));
    head.text("일       자 :", QRectF(0, 26, 24, 5));
    head.label("iljal", QRectF(25, 26, 40, 5));
    head.hline(0, 33, w);
    titles(head, 34, {kCust, kSite, kSpec, kAmount, kDanga, kTot, kChul, kChulKum, kMi, kDelivery, kLast});
    head.hline(0, 39.5, w);

    // The group is declared on grcd, but the key below joins grcd and hyun_code. So a new group
    // and its 현장 합계 start when either value changes: one customer's sites 001 and 002 make two
    // groups.
    ReportGroup& g = d.group("grcd", 6.5, 6);
    g.key = [](const ReportRow& r) { return r.text("grcd") + r.text("hyun_code"); };
    g.header.hline(0, 0.2, w);
    // The header puts the customer code and name and the site code and name in the 거래처명 and 현장명
    // columns (x 0 to 80), which the detail rows leave empty.
    g.header.field("grcd", QRectF(0, 0.8, 10, 4.5));
    g.header.field("gr_name", QRectF(10, 0.8, 30, 4.5));
    g.header.field("hyun_code", QRectF(40, 0.8, 7, 4.5));
    g.header.field("hyun_name", QRectF(47, 0.8, 33, 4.5));
    g.header.hline(0, 6, w);

    ReportBand& row = d.band(BandKind::Detail, 5);
    // The spec column is split into a 9 mm code cell and the spec name in the remaining 25 mm.
    row.field("re_code", QRectF(kSpec.x, 0.5, 9, 4)).withCaption("코드");
    row.field("standard", QRectF(kSpec.x + 9, 0.5, kSpec.w - 9, 4)).withCaption("규격");
    row.field("amount", cell(kAmount), kQty).withCaption("계약량").right();
    row.field("danga", cell(kDanga), kWon).withCaption("단가").right();
    row.field("tot_kum", cell(kTot), kWon).withCaption("금액").right();
    row.field("chul_m3", cell(kChul), kQty).withCaption("출하량").right();
    row.field("chul_kum", cell(kChulKum), kWon).withCaption("출하 금액").right();
    row.field("mi_chul", cell(kMi), kQty).withCaption("미출하량").right();
    row.field("delivery", cell(kDelivery)).withCaption("납기일").centre();
    row.field("choijong", cell(kLast)).withCaption("최종일").centre();

    footerAndSummary(d, g, "[현장 합계]", "[전체 합계]", {kSpec.x, 34}, sums);
    d.addStandardPageFooter(true);
    return d;
}

ReportJob build(const ReportParams& p)
{
    ContractShipment::Query q;
    q.customer = p.value("customer").trimmed();
    q.day = p.value("date");
    // The day must parse as yyyy-MM-dd. QDate also rejects days that don't exist, such as 30
    // February, so only a real date reaches lines().
    if (!QDate::fromString(q.day, "yyyy-MM-dd").isValid())
        throw ReportError(QStringLiteral("일자(--date)를 YYYY-MM-DD로 입력하시오."));
    // Site bounds are only trimmed here. An empty bound is passed on as it is.
    q.fromSite = p.value("from-site").trimmed();
    q.toSite = p.value("to-site").trimmed();
    q.book = book(p, 2);

    MemTable t;
    // Every column is declared before any row is added, so rows that set only some of them still
    // fit the table.
    t.text("grcd", 20).text("gr_name", 20).text("hyun_code", 3).text("hyun_name", 20).text("re_code", 4)
        .text("standard", 20).number("amount").number("danga").number("tot_kum").number("chul_m3")
        .number("chul_kum").number("mi_chul").text("delivery", 10).text("choijong", 10);
    for (const ContractShipment::Line& l : ContractShipment::lines(q)) {
        QList<QPair<QString, QVariant>> v = {{"grcd", l.grcd},         {"gr_name", l.grName},
                                             {"hyun_code", l.hyunCode}, {"hyun_name", l.hyunName},
                                             {"standard", l.standard},  {"chul_m3", l.chulM3},
                                             {"chul_kum", l.chulKum}};
        // A contracted line fills the contract amount, price, value, unshipped quantity and both
        // dates. An uncontracted line gets only re_code instead, so its contract cells stay unset,
        // while customer, site, spec and shipment values are filled for every line.
        if (l.contracted)
            v += {{"amount", l.amount}, {"danga", l.danga},         {"tot_kum", l.totKum},
                  {"mi_chul", l.miChul}, {"delivery", l.delivery}, {"choijong", l.choijong}};
        else
            v += {{"re_code", l.reCode}};
        t.append(v);
    }
    ReportJob j;
    j.def = definition();
    j.table = t.table();
    setStandardLabels(j.labels);
    // iljal prints the cut-off day exactly as the parameter gave it, beside 일자 in the header.
    j.labels.set("iljal", q.day);
    return j;
}

} // namespace

VARER_REPORT(RegisteredReport{
    "contract-shipment",
    "qr_gae_chul_f",
    "계약량 대 출하량",
    {{"customer", "CODE", "The customer (a public-works customer).", true},
     {"date", "YYYY-MM-DD", "Contracts and sales up to this day.", true},
     {"from-site", "CODE", "First site code (default 000).", false},
     {"to-site", "CODE", "Last site code (default 999).", false},
     bookOption("Book: 0 sales (default), 1 tax.")},
    build});
