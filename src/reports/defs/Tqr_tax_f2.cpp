// Tax invoice form (세금계산서): the values of one invoice at the places of the
// pre-printed paper, twice on an A4 sheet.
#include "reports/defs/Tqr_tax_f2.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportRegistry.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// The number of digit boxes for the supply amount and for the VAT on the form. invoiceFormJob
// rejects totals with more digits than these, and boxes() right-aligns the digits into exactly
// this many labels.
constexpr int SupplyBoxes = 10;
constexpr int VatBoxes = 9;
// definition() draws one copy at 0 and one at CopyHeight, and sizes the header band at 2 × 138.5 =
// 277 mm so that both copies fit in it.
constexpr double CopyHeight = 138.5; // the buyer's copy starts this far below the supplier's

// One copy of the form, `y` millimetres from the top of the printable area.
void copy(ReportBand& b, double y)
{
    // Places the label named `label` at `top` below the copy's own `y`, so one set of offsets
    // serves both copies. The height defaults to 5 mm, and the element is returned so alignment
    // and font can be chained.
    const auto at = [&](const QString& label, double x, double top, double w, double h = 5) -> ReportElement& {
        return b.label(label, QRectF(x, y + top, w, h));
    };
    // Book, number and serial number, top right.
    at(QStringLiteral("kawn"), 148, 4, 10).centre();
    at(QStringLiteral("ho"), 170, 4, 10).centre();
    // The serial number around the form's own "-".
    at(QStringLiteral("seq1"), 152, 10, 10).right();
    // seq1 is right-aligned against the form's "-" and seq2 starts after it. invoiceFormJob fills
    // seq1 with the first two characters of seq and seq2 with the last four.
    at(QStringLiteral("seq2"), 166, 10, 16);
    // The buyer's block (right half).
    for (int i = 0; i < 10; ++i)
        at(QStringLiteral("reg%1").arg(i + 1), 115 + i * 7.4, 19, 7.4).centre().withFont(11, true);
    // The buyer's name, representative, address, business type and item come from
    // TaxInvoices::buyer in invoiceFormJob. The address and the two business fields use an 8-point
    // font to fit their boxes.
    at(QStringLiteral("name2"), 115, 27, 42);
    at(QStringLiteral("daepyo2"), 166, 27, 24);
    at(QStringLiteral("address2"), 115, 35, 75).withFont(8);
    at(QStringLiteral("uptae2"), 115, 43, 34).withFont(8);
    at(QStringLiteral("jongmok2"), 160, 43, 30).withFont(8);
    // Date, blank boxes, supply and VAT boxes, remark.
    at(QStringLiteral("yy"), 1, 57, 7).centre();
    at(QStringLiteral("mm"), 8, 57, 7).centre();
    at(QStringLiteral("dd"), 15, 57, 7).centre();
    // invoiceFormJob fills this label with 11 minus the number of supply digits, not with a digit.
    at(QStringLiteral("blank"), 22, 57, 8).centre();
    // The supply boxes run from x = 31 in 6 mm steps, so box 10 ends at 91. The VAT boxes start at
    // 92 and end at 146, just left of the remark at 147.
    for (int i = 0; i < SupplyBoxes; ++i)
        at(QStringLiteral("supply%1").arg(i + 1), 31 + i * 6, 57, 6).centre();
    for (int i = 0; i < VatBoxes; ++i)
        at(QStringLiteral("vat%1").arg(i + 1), 92 + i * 6, 57, 6).centre();
    at(QStringLiteral("bigo"), 147, 57, 43).withFont(8);
    // Four item lines.
    for (int n = 1; n <= 4; ++n) {
        const double top = 70 + (n - 1) * 7;
        at(QStringLiteral("md%1").arg(n), 1, top, 14).centre();
        at(QStringLiteral("japum%1").arg(n), 16, top, 58);
        at(QStringLiteral("m3%1").arg(n), 75, top, 22).right();
        at(QStringLiteral("danga%1").arg(n), 98, top, 22).right();
        at(QStringLiteral("kum%1").arg(n), 121, top, 30).right();
        at(QStringLiteral("vatkum%1").arg(n), 152, top, 26).right();
    }
    // Total and the 영수 / 청구 mark.
    at(QStringLiteral("total"), 1, 102, 36).right();
    // invoiceFormJob puts a circle in exactly one of these two marks.
    at(QStringLiteral("receipt_mark"), 158, 102, 8).centre().withFont(12, true);
    at(QStringLiteral("claim_mark"), 176, 102, 8).centre().withFont(12, true);
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = QStringLiteral("Tqr_tax_f2");
    d.title = QStringLiteral("세금계산서");
    d.landscape = false;
    // The form has only this page header band. Every value reaches it through job labels, not
    // through rows.
    ReportBand& page = d.band(BandKind::PageHeader, 2 * CopyHeight);
    copy(page, 0);
    copy(page, CopyHeight);
    return d;
}

// Ten characters of the registration number NNN-NN-NNNNN, the dashes
// skipped; a number typed without dashes gives its ten digits as they are.
QStringList registrationBoxes(const QString& saupja)
{
    // Every non-digit is stripped. If exactly ten digits remain and the text is not 12 characters
    // long, those digits fill the boxes directly. Otherwise characters are taken from the original
    // text at positions 1–3, 5–6 and 8–12, skipping the dashes at 4 and 7. For example,
    // "123-45-67890" gives 1,2,3,4,5,6,7,8,9,0.
    QString digits = saupja;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    QStringList boxes;
    if (digits.size() == 10 && saupja.size() != 12) {
        for (const QChar c : digits)
            boxes << QString(c);
        return boxes;
    }
    // When the text is shorter than 12 characters, mid() yields empty strings for the missing
    // positions, so the list still has ten entries.
    for (int pos : {1, 2, 3, 5, 6, 8, 9, 10, 11, 12})
        boxes << saupja.mid(pos - 1, 1);
    return boxes;
}

// Writes `digits` one character per box, right-aligned into `count` boxes.
void boxes(ReportLabels& l, const QString& prefix, const QString& digits, int count)
{
    for (int i = 0; i < count; ++i) {
        // This is the index in `digits` for box i, counted so that the last digit lands in the
        // last box. For example, with "12345" and 10 boxes, box 6 (i = 5) gets index 0, the '1',
        // and box 10 gets the '5'. Boxes 1–5 get negative indexes and are left empty.
        const int from = int(digits.size()) - (count - i);
        l.set(prefix + QString::number(i + 1), from >= 0 ? QString(digits.at(from)) : QString());
    }
}

} // namespace

ReportJob invoiceFormJob(const Invoice& inv)
{
    // Fractions of a won (from line 1 priced in the window, or hand-made
    // rows) are rounded once, here; the boxes then hold whole won.
    const long double supply = Round(inv.hap_kum);
    const long double vat = Round(inv.hap_vatkum);
    // The sign check runs on the rounded values, so the printed figures are the ones that were
    // checked.
    if (supply < 0 || vat < 0)
        throw ReportError(QStringLiteral("공급가액이나 세액이 음수인 세금계산서는 인쇄할 수 없습니다."));
    // The length of each text is its digit count, which is compared with the box counts. For
    // example, 12,345,678,901 has 11 digits and is rejected as a supply amount.
    const QString supplyText = QString::number(qint64(supply));
    const QString vatText = QString::number(qint64(vat));
    if (supplyText.size() > SupplyBoxes || vatText.size() > VatBoxes)
        throw ReportError(QStringLiteral("공급가액(10자리)이나 세액(9자리)이 세금계산서 칸보다 큽니다."));

    ReportJob job;
    job.def = definition();
    ReportLabels& l = job.labels;
    l.set(QStringLiteral("kawn"), inv.kawn);
    l.set(QStringLiteral("ho"), inv.ho);
    // A six-character seq such as "123456" is split into "12" and "3456".
    l.set(QStringLiteral("seq1"), inv.seq.left(2));
    l.set(QStringLiteral("seq2"), inv.seq.right(4));
    const InvoiceBuyer buyer = TaxInvoices::buyer(inv.grcd);
    const QStringList reg = registrationBoxes(buyer.saupja);
    // registrationBoxes returns ten entries, so reg1 to reg10 are all set.
    for (int i = 0; i < reg.size(); ++i)
        l.set(QStringLiteral("reg%1").arg(i + 1), reg.at(i));
    l.set(QStringLiteral("name2"), buyer.name);
    l.set(QStringLiteral("daepyo2"), buyer.daepyo);
    l.set(QStringLiteral("address2"), buyer.address);
    l.set(QStringLiteral("uptae2"), buyer.uptae);
    l.set(QStringLiteral("jongmok2"), buyer.jongmok);
    // Positions 2–3, 5–6 and 8–9 of a yyyy-MM-dd text give the two-digit year, the month and the
    // day.
    l.set(QStringLiteral("yy"), inv.ilja.mid(2, 2));
    l.set(QStringLiteral("mm"), inv.ilja.mid(5, 2));
    l.set(QStringLiteral("dd"), inv.ilja.mid(8, 2));
    // This is 11 minus the supply digit count. For example, a 7-digit supply prints "4".
    l.set(QStringLiteral("blank"), QString::number(11 - supplyText.size()));
    boxes(l, QStringLiteral("supply"), supplyText, SupplyBoxes);
    boxes(l, QStringLiteral("vat"), vatText, VatBoxes);
    l.set(QStringLiteral("bigo"), inv.bigo);
    // Only the first four lines are printed. A line with an empty japum is skipped, so its labels
    // stay unset and its row on the form stays blank.
    for (int n = 0; n < 4; ++n) {
        const InvoiceLine& line = inv.lines[n];
        const QString s = QString::number(n + 1);
        if (line.japum.isEmpty())
            continue;
        l.set(QStringLiteral("md") + s, line.ul.left(5));
        // The session's SessionJapum is put in front of each item name.
        l.set(QStringLiteral("japum") + s, session().SessionJapum + line.japum);
        l.set(QStringLiteral("m3") + s, ReportFormat::mask(line.m3, QStringLiteral("#,##0.00")));
        l.set(QStringLiteral("danga") + s, ReportFormat::mask(line.danga, QStringLiteral("#,##0")));
        l.set(QStringLiteral("kum") + s, ReportFormat::mask(line.kum, QStringLiteral("#,##0")));
        l.set(QStringLiteral("vatkum") + s, ReportFormat::mask(line.vatkum, QStringLiteral("#,##0")));
    }
    // The total is the rounded supply plus the rounded VAT, not a sum of the line amounts.
    l.set(QStringLiteral("total"), ReportFormat::mask(double(supply + vat), QStringLiteral("#,##0")));
    // A youngsu of "0" marks the receipt box. Any other value, including an empty one, marks the
    // claim box.
    const bool receipt = inv.youngsu == QLatin1String("0");
    l.set(QStringLiteral("receipt_mark"), receipt ? QStringLiteral("○") : QString());
    l.set(QStringLiteral("claim_mark"), receipt ? QString() : QStringLiteral("○"));
    return job;
}

namespace {

ReportJob build(const ReportParams& p)
{
    const QString date = p.value(QStringLiteral("date"));
    // The date must parse strictly as yyyy-MM-dd before any lookup is made.
    if (!QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid())
        throw ReportError(QStringLiteral("날짜가 올바르지 않습니다: %1").arg(date));
    const QString kawn = InvoiceNumberText(p.value(QStringLiteral("book")), 99);
    const QString ho = InvoiceNumberText(p.value(QStringLiteral("number")), 50);
    // The invoice is looked up by date, book and number in TaxInvoices(1). If none is found, the
    // error quotes the book and number as they were typed, not as normalised by InvoiceNumberText.
    const std::optional<Invoice> inv = TaxInvoices(1).load({date, kawn, ho});
    if (!inv)
        throw ReportError(QStringLiteral("%1 일자의 %2-%3 세금계산서가 없습니다.")
                              .arg(date, p.value(QStringLiteral("book")), p.value(QStringLiteral("number"))));
    return invoiceFormJob(*inv);
}

} // namespace

// This registers the form as "tax-invoice", with date, book and number all required.
VARER_REPORT(RegisteredReport{
    QStringLiteral("tax-invoice"), QStringLiteral("Tqr_tax_f2"), QStringLiteral("세금계산서"),
    {{QStringLiteral("date"), QStringLiteral("YYYY-MM-DD"), QStringLiteral("The invoice's date."), true},
     {QStringLiteral("book"), QStringLiteral("K"), QStringLiteral("The invoice's book (권)."), true},
     {QStringLiteral("number"), QStringLiteral("H"), QStringLiteral("The number within the book (호)."), true}},
    build});
