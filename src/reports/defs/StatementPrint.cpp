/*
 * Builds the printed transaction statements and the parts their report definitions share.
 * options() reads the command line into a Statement::Request plus print settings. job() has
 * Statement::build produce the statement data and hands it to the variant's job builder. The band
 * helpers lay out the framed page header, the supplier and buyer blocks, column titles, line items
 * and amount lines. The label names placed by partyBlocks() and pageHeader() (saupja1, name2,
 * ilja1 and so on) are the ones partyLabels() fills, so both sides must keep the same names.
 */
#include "reports/defs/StatementPrint.h"
#include "data/Session.h"
#include "reports/engine/ReportError.h"

#include <stdexcept>

namespace StatementPrint {

Options options(const ReportParams& p, int books)
{
    Options o;
    o.request.grcd = p.value(QStringLiteral("customer"));
    // A missing --site means 000, the customer as a whole.
    o.request.code = p.value(QStringLiteral("site"), QStringLiteral("000"));
    o.request.from = p.value(QStringLiteral("from"));
    o.request.to = p.value(QStringLiteral("to"));
    // The dates are compared as text. Two empty dates pass and later read as the whole history in
    // partyLabels(), while an empty --to after a set --from throws.
    if (o.request.to < o.request.from)
        throw ReportError(QStringLiteral("--to: 기간의 끝이 시작보다 앞섭니다."));
    bool ok = true;
    // With the default books 2, only 0 and 1 pass this check.
    o.request.book = p.value(QStringLiteral("book"), QStringLiteral("0")).toInt(&ok);
    if (!ok || o.request.book < 0 || o.request.book >= books)
        throw ReportError(QStringLiteral("--book: 0 … %1").arg(books - 1));
    // The class is not a parameter; it always comes from the session.
    o.request.level = session().SessionLevel;
    o.siteColumn = p.has(QStringLiteral("site-column"));
    // The printed date falls back to --to when --print-date is absent.
    o.printDate = p.value(QStringLiteral("print-date"), o.request.to);
    return o;
}

QList<ReportOption> reportOptions(bool salesOnly, bool printDate)
{
    QList<ReportOption> o = {
        {QStringLiteral("customer"), QStringLiteral("CODE"), QStringLiteral("Customer code."), true},
        {QStringLiteral("site"), QStringLiteral("CODE"),
         QStringLiteral("Site code; 000 (default) is an integrated customer as a whole."), false},
        {QStringLiteral("from"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("First day."), true},
        {QStringLiteral("to"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("Last day."), true},
        {QStringLiteral("book"), QStringLiteral("N"), QStringLiteral("0 sales book (default), 1 tax book."), false},
        {QStringLiteral("site-column"), QString(), QStringLiteral("Print the site column."), false},
    };
    // Index 4 is --book and the last entry is --site-column, so sales-only reports widen the book
    // help and drop the site column option. Reordering the list above would break this.
    if (salesOnly) {
        o[4].help = QStringLiteral("0 sales book (default), 1 tax book, 2 cooperative book.");
        o.removeLast();
    }
    // --print-date is appended after that removal, so it is never the entry removed.
    if (printDate)
        o << ReportOption{QStringLiteral("print-date"), QStringLiteral("YYYY-MM-DD"),
                          QStringLiteral("Date printed on the form (default --to)."), false};
    return o;
}

ReportJob job(int variant, const Options& o, bool preprinted)
{
    Statement::Data d;
    // Build failures reported as std::invalid_argument become ReportError, so callers see one
    // error type; other exceptions pass through.
    try {
        d = Statement::build(o.request);
    } catch (const std::invalid_argument& e) {
        throw ReportError(QString::fromStdString(e.what()));
    }
    // Only variant 2 depends on preprinted. Any variant other than 1, 2 or 3 throws, but only
    // after the data has been built.
    switch (variant) {
    case 1: return carriedJob(d, o);
    case 2: return preprinted ? preprintedJob(d, o) : salesJob(d, o);
    case 3: return ledgerJob(d, o);
    default: throw ReportError(QStringLiteral("거래명세서의 종류는 1, 2, 3입니다."));
    }
}

void partyBlocks(ReportBand& b, double y, double width)
{
    // Two equal halves with a 4 mm gap: width 190 gives blocks 93 mm wide at x 0 and x 97.
    const double half = (width - 4) / 2;
    const QStringList captions = {QStringLiteral("사업자 :"), QStringLiteral("상   호 :"), QStringLiteral("대   표 :"),
                                  QStringLiteral("주   소 :"), QStringLiteral("업   태 :"), QStringLiteral("종   목 :")};
    const QStringList names = {QStringLiteral("saupja"), QStringLiteral("name"), QStringLiteral("daepyo"),
                               QStringLiteral("address"), QStringLiteral("uptae"), QStringLiteral("jongmok")};
    for (int side = 0; side < 2; ++side) {
        const double x = side * (half + 4);
        b.box(QRectF(x, y, half, 36));
        b.text(side == 0 ? QStringLiteral("공  급  자") : QStringLiteral("수  요  자"), QRectF(x, y + 0.5, half, 5))
            .withFont(10, true)
            .centre();
        b.hline(x, y + 6, half);
        for (int i = 0; i < captions.size(); ++i) {
            // Six rows 4.8 mm apart, starting 6.5 mm below the top: the last starts at 30.5 and
            // ends at 35.1, inside the 36 mm box.
            const double ly = y + 6.5 + i * 4.8;
            b.text(captions[i], QRectF(x + 2, ly, 16, 4.6));
            // Label names end in 1 for the supplier and 2 for the buyer, as partyLabels() sets
            // them.
            b.label(names[i] + QString::number(side + 1), QRectF(x + 19, ly, half - 21, 4.6));
        }
    }
}

void partyLabels(ReportLabels& labels, const Statement::Data& d, const Options& o)
{
    setStandardLabels(labels);
    // Both dates empty means the whole history, so the period labels get fixed words instead of
    // dates.
    const bool history = o.request.from.isEmpty() && o.request.to.isEmpty();
    labels.set(QStringLiteral("ilja1"), history ? QStringLiteral("처  음") : o.request.from);
    labels.set(QStringLiteral("ilja2"), history ? QStringLiteral("  끝  ") : o.request.to);
    const auto put = [&](const Statement::Party& p, const QString& n) {
        labels.set(QStringLiteral("saupja") + n, p.saupja);
        labels.set(QStringLiteral("name") + n, p.name);
        labels.set(QStringLiteral("daepyo") + n, p.daepyo);
        labels.set(QStringLiteral("address") + n, p.address);
        labels.set(QStringLiteral("uptae") + n, p.uptae);
        labels.set(QStringLiteral("jongmok") + n, p.jongmok);
    };
    put(d.supplier, QStringLiteral("1"));
    put(d.buyer, QStringLiteral("2"));
}

ReportBand& pageHeader(ReportDefinition& d, const QString& title, double height, bool period)
{
    const double w = d.contentWidth();
    ReportBand& h = d.band(BandKind::PageHeader, height);
    // The frame spans the whole band, and the blocks placed below end 53 mm down, so `height`
    // needs at least that much.
    h.box(QRectF(0, 0, w, height));
    h.text(title, QRectF(0, 1, w, 9)).withFont(16, true).centre();
    partyBlocks(h, 17, w);
    if (!period)
        return h;
    // The period line sits at 11 mm around the middle of the page. The ilja1 box starts 50 mm left
    // of centre, and the following pieces come 1, 5 and 1 mm apart.
    h.label(QStringLiteral("ilja1"), QRectF(w / 2 - 50, 11, 22, 5)).right();
    h.text(QStringLiteral("부터"), QRectF(w / 2 - 27, 11, 10, 5));
    h.label(QStringLiteral("ilja2"), QRectF(w / 2 - 12, 11, 22, 5)).right();
    h.text(QStringLiteral("까지"), QRectF(w / 2 + 11, 11, 10, 5));
    return h;
}

void columnTitles(ReportBand& b, double y, const QList<Column>& cols)
{
    for (const Column& c : cols)
        if (!c.title.isEmpty())
            b.text(c.title, QRectF(c.x, y, c.w, 5)).centre();
}

ReportTable memhord(const Statement::Data& d)
{
    MemTable t;
    t.text(QStringLiteral("ilja"), 10)
        .text(QStringLiteral("yunul"), 7)
        .text(QStringLiteral("remi_code"), 3)
        .text(QStringLiteral("jaepum"), 10)
        .text(QStringLiteral("standard"), 10)
        .number(QStringLiteral("m3"))
        .number(QStringLiteral("danga"))
        .number(QStringLiteral("kum"))
        .number(QStringLiteral("vatkum"))
        .number(QStringLiteral("hap"))
        .text(QStringLiteral("name"), 40)
        .number(QStringLiteral("mast_hap"))
        .number(QStringLiteral("ipkum_hap"))
        .number(QStringLiteral("misu"));
    // yunul is the first seven characters of ilja, e.g. 2024-05-02 gives 2024-05. Deposits put
    // their amount in ipkum_hap and sales put it in mast_hap, and both also put it in hap.
    for (const Statement::Line& l : d.lines) {
        if (l.deposit)
            t.append({{"ilja", l.ilja}, {"yunul", l.ilja.left(7)}, {"jaepum", l.product}, {"hap", l.amount},
                      {"ipkum_hap", l.amount}, {"misu", l.misu}, {"name", l.site}});
        else
            t.append({{"ilja", l.ilja}, {"yunul", l.ilja.left(7)}, {"jaepum", l.product}, {"standard", l.standard},
                      {"m3", l.m3}, {"danga", l.danga}, {"kum", l.kum}, {"vatkum", l.vatkum}, {"hap", l.amount},
                      {"mast_hap", l.amount}, {"misu", l.misu}, {"name", l.site}});
    }
    return t.table();
}

ReportTable salesRows(const Statement::Data& d)
{
    ReportTable rows({QStringLiteral("ilja"), QStringLiteral("m3"), QStringLiteral("danga"), QStringLiteral("kum"),
                      QStringLiteral("vatkum"), QStringLiteral("hap"), QStringLiteral("standard"),
                      QStringLiteral("kind"), QStringLiteral("name")});
    // Values are positional and must follow the column order above. The product goes into the kind
    // column, and deposit lines are skipped.
    for (const Statement::Line& l : d.lines)
        if (!l.deposit)
            rows.append({l.ilja, l.m3, l.danga, l.kum, l.vatkum, l.amount, l.standard, l.product, l.site});
    return rows;
}

void amountLine(ReportBand& b, double x, double y, const QString& caption, const QString& label)
{
    // The caption is 26 mm wide, then the right-aligned amount is 40 mm wide, then the unit sits 1
    // mm further at x+67.
    b.text(caption, QRectF(x, y, 26, 5)).withFont(10, true);
    b.label(label, QRectF(x + 26, y, 40, 5)).withFont(10, true).right();
    b.text(QStringLiteral("원"), QRectF(x + 67, y, 6, 5)).withFont(10, true);
}

ReportElement& portraitLines(ReportDefinition& d, ReportBand& header, double y, const QString& productField,
                             bool centreStandard, bool siteColumn)
{
    // The columns below add up to 190 mm: the site column ends at 160 + 30.
    struct Col {
        double x, w;
    };
    // A4 portrait, 190 mm wide.
    const Col kIlja{0, 20}, kProduct{20, 20}, kStandard{40, 18}, kM3{58, 18}, kDanga{76, 16}, kKum{92, 24},
        kVat{116, 20}, kHap{136, 24}, kSite{160, 30};
    // Each cell is 1 mm narrower than its column and 4 mm high, which leaves a gutter between
    // columns inside the 5 mm row.
    const auto at = [](const Col& c, double top = 0.5) { return QRectF(c.x, top, c.w - 1, 4); };

    // Without siteColumn the site title is empty and columnTitles() skips it, and the detail band
    // likewise gets no site field.
    columnTitles(header, y,
                 {{kIlja.x, kIlja.w, QStringLiteral("일  자")}, {kProduct.x, kProduct.w, QStringLiteral("제품명")},
                  {kStandard.x, kStandard.w, QStringLiteral("규  격")}, {kM3.x, kM3.w, QStringLiteral("수  량")},
                  {kDanga.x, kDanga.w, QStringLiteral("단  가")}, {kKum.x, kKum.w, QStringLiteral("금  액")},
                  {kVat.x, kVat.w, QStringLiteral("세  액")}, {kHap.x, kHap.w, QStringLiteral("합  계")},
                  {kSite.x, kSite.w, siteColumn ? QStringLiteral("현   장") : QString()}});

    ReportBand& row = d.band(BandKind::Detail, 5);
    row.field(QStringLiteral("ilja"), at(kIlja)).withCaption(QStringLiteral("일자")).centre();
    row.field(productField, at(kProduct)).withCaption(QStringLiteral("제품명"));
    ReportElement& standard = row.field(QStringLiteral("standard"), at(kStandard)).withCaption(QStringLiteral("규격"));
    if (centreStandard)
        standard.centre();
    row.field(QStringLiteral("m3"), at(kM3), QStringLiteral("#,##0.00")).withCaption(QStringLiteral("수량")).right();
    row.field(QStringLiteral("danga"), at(kDanga), QStringLiteral("#,##0")).withCaption(QStringLiteral("단가")).right();
    row.field(QStringLiteral("kum"), at(kKum), QStringLiteral("#,##0")).withCaption(QStringLiteral("금액")).right();
    row.field(QStringLiteral("vatkum"), at(kVat), QStringLiteral("#,##0")).withCaption(QStringLiteral("세액")).right();
    row.field(QStringLiteral("hap"), at(kHap), QStringLiteral("#,##0")).withCaption(QStringLiteral("합계")).right();
    if (siteColumn)
        row.field(QStringLiteral("name"), at(kSite)).withCaption(QStringLiteral("현장"));

    ReportBand& sum = d.band(BandKind::Summary, 7);
    // The summary sums use SumReset::Never, so they total the whole statement. The framed box is 6
    // mm high inside a 7 mm band.
    sum.box(QRectF(0, 0.5, d.contentWidth(), 6));
    sum.text(QStringLiteral("합    계"), at(kIlja, 1.5)).centre();
    sum.sum(QStringLiteral("m3"), at(kM3, 1.5), QStringLiteral("#,##0.00"), SumReset::Never).right();
    sum.sum(QStringLiteral("kum"), at(kKum, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
    sum.sum(QStringLiteral("vatkum"), at(kVat, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
    return sum.sum(QStringLiteral("hap"), at(kHap, 1.5), QStringLiteral("#,##0"), SumReset::Never).right();
}

} // namespace StatementPrint
