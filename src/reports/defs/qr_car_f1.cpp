// Truck list (차량 코드집): every truck by vehicle code with its line number,
// short number, driver, capacity and own/other mark; a rule under every
// third row of a page.
#include "data/Session.h"
#include "reports/engine/ReportRegistry.h"

namespace {

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Tqr_car_f1");
    d.title = QStringLiteral("차량 코드집");
    d.landscape = false;
    d.rowRule = true;
    d.ruleReset = 0;
    const double w = d.contentWidth(); // 190 mm
    const double lh = 5;

    struct Col { double x, w; };
    // The column offsets are in millimetres. The "no" column has a field but no header caption.
    const Col no{0, 16}, scode{18, 26}, name{46, 40}, m3{88, 24}, code{114, 36}, company{152, 20};

    ReportBand& head = d.band(BandKind::PageHeader, 32);
    head.text(QStringLiteral("차량 코드집"), QRectF(0, 0, w, 10)).withFont(18, true).centre();
    head.text(QStringLiteral("*자.  타-0:자사, 1:타사, 2:진입"), QRectF(w - 80, 14, 80, lh)).withFont(8).right();
    head.hline(0, 21, w);
    const auto title = [&](const Col& c, const QString& t) { head.text(t, QRectF(c.x, 23, c.w, lh)).centre(); };
    title(scode, QStringLiteral("차량코드"));
    title(name, QStringLiteral("기사명"));
    title(m3, QStringLiteral("적재량"));
    title(code, QStringLiteral("차량번호"));
    title(company, QStringLiteral("자.타"));
    head.hline(0, 30, w);

    // Each 6.5 mm row holds 5 mm fields placed 0.75 mm down.
    ReportBand& row = d.band(BandKind::Detail, 6.5);
    const auto at = [&](const Col& c) { return QRectF(c.x, 0.75, c.w, lh); };
    row.field(QStringLiteral("NO"), at(no)).withCaption(QStringLiteral("번호")).right();
    row.field(QStringLiteral("SCODE"), at(scode)).withCaption(QStringLiteral("차량코드")).centre();
    row.field(QStringLiteral("NAME"), at(name)).withCaption(QStringLiteral("기사명"));
    row.field(QStringLiteral("M3"), at(m3), QStringLiteral("#,##0")).withCaption(QStringLiteral("적재량")).right();
    row.field(QStringLiteral("CODE"), at(code)).withCaption(QStringLiteral("차량번호")).centre();
    row.field(QStringLiteral("COMPANY"), at(company)).withCaption(QStringLiteral("자.타")).centre();

    d.addStandardPageFooter(false);
    return d;
}

ReportJob build(const ReportParams&)
{
    ReportJob job;
    job.def = definition();
    // Every row of car_code is loaded, ordered by code.
    job.rows = Sql::select(QStringLiteral("select * from car_code order by code"));
    // The line number of each truck.
    job.rows.columns << QStringLiteral("no");
    // The appended value is the row's position plus one, so the first truck gets 1.
    for (int i = 0; i < job.rows.size(); ++i)
        job.rows.data[i] << i + 1;
    // The company name from the session goes into the "namel" label.
    job.labels.set(QStringLiteral("namel"), session().SessionCompanyName);
    return job;
}

} // namespace

// "trucks" takes no options.
VARER_REPORT(RegisteredReport{QStringLiteral("trucks"), QStringLiteral("Tqr_car_f1"), QStringLiteral("차량 코드집"),
                              {}, build});
