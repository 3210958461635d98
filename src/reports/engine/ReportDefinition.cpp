/*
 * Builds report definitions in code: each ReportBand helper appends one ReportElement of a given
 * kind through add() and returns a reference to it, so the chained setters in ReportElement can
 * finish it. ReportDefinition finds or makes bands and groups. The helpers build on one another
 * (count is a sum, lineNumber a count, approvalBoxEachGroup an approval box), so a default set in
 * one carries into the next. addStandardPageFooter lays out the shared footer from contentWidth().
 */
#include "reports/engine/ReportDefinition.h"
#include "reports/engine/ReportData.h"

namespace {
// Returns the element just appended. The reference is usable only until the band's element list
// changes again, so finish chaining before adding the next element.
ReportElement& add(ReportBand& b, ReportElement::Kind kind, const QString& name, const QRectF& r)
{
    ReportElement e;
    e.kind = kind;
    e.name = name;
    e.rect = r;
    b.elements.append(e);
    return b.elements.last();
}
} // namespace

ReportElement& ReportBand::text(const QString& t, const QRectF& r)
{
    ReportElement& e = add(*this, ReportElement::Text, QString(), r);
    e.text = t;
    return e;
}

ReportElement& ReportBand::field(const QString& column, const QRectF& r, const QString& mask)
{
    ReportElement& e = add(*this, ReportElement::Field, column, r);
    e.mask = mask;
    // A masked field is taken as a figure and aligned right; without a mask the element keeps the
    // default left alignment.
    if (!mask.isEmpty())
        e.align = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

ReportElement& ReportBand::label(const QString& name, const QRectF& r)
{
    return add(*this, ReportElement::Label, name, r);
}

ReportElement& ReportBand::sum(const QString& column, const QRectF& r, const QString& mask, SumReset reset)
{
    ReportElement& e = add(*this, ReportElement::Sum, column, r);
    e.mask = mask;
    e.reset = reset;
    e.align = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

ReportElement& ReportBand::count(const QRectF& r, const QString& mask, SumReset reset)
{
    // A count is a sum with no column and count set, so it takes the sum's right alignment and its
    // reset.
    ReportElement& e = sum(QString(), r, mask, reset);
    e.count = true;
    return e;
}

ReportElement& ReportBand::printedAt(const QString& before, const QRectF& r)
{
    ReportElement& e = add(*this, ReportElement::PrintedAt, QString(), r);
    e.text = before;
    return e;
}

ReportElement& ReportBand::pageNumber(const QString& before, const QRectF& r)
{
    ReportElement& e = add(*this, ReportElement::PageNumber, QString(), r);
    e.text = before;
    return e;
}

ReportElement& ReportBand::approvalBox(const QRectF& r, bool everyPage)
{
    ReportElement& e = add(*this, ReportElement::Picture, QString(), r);
    // Without everyPage the box is marked for the first page only.
    e.firstPageOnly = !everyPage;
    return e;
}

ReportElement& ReportBand::approvalBoxEachGroup(const QRectF& r, int level)
{
    ReportElement& e = approvalBox(r, false);
    e.groupFirstPage = level;
    return e;
}

ReportElement& ReportBand::lineNumber(const QRectF& r, int restartAtGroup)
{
    // Never keeps the number running across rows and pages; resetAtGroup alone brings it back to 1
    // at each group of that level, or never when it is -1.
    ReportElement& e = count(r, QStringLiteral("#,##0"), SumReset::Never);
    e.resetAtGroup = restartAtGroup;
    return e;
}

ReportElement& ReportElement::hideRepeats(const QStringList& columns, bool onNewPage)
{
    // Columns are captured by value. Each text is followed by the 0x1f separator so texts split
    // differently give different keys: columns holding "ab" and "c" key as ab␟c␟, while "a" and
    // "bc" key as a␟bc␟.
    repeatKey = [columns](const ReportRow& r) {
        QString key;
        for (const QString& c : columns)
            key += r.text(c) + QChar(0x1f);
        return key;
    };
    againOnNewPage = onNewPage;
    return *this;
}

ReportElement& ReportBand::hline(double x, double y, double width)
{
    return add(*this, ReportElement::HLine, QString(), QRectF(x, y, width, 0));
}

ReportElement& ReportBand::box(const QRectF& r) { return add(*this, ReportElement::Box, QString(), r); }

ReportBand& ReportDefinition::band(BandKind kind, double height)
{
    // There is only one band per kind: when it already exists, the height argument is ignored and
    // the existing band is returned.
    for (ReportBand& b : bands)
        if (b.kind == kind)
            return b;
    bands.append(ReportBand{kind, height, {}});
    return bands.last();
}

const ReportBand* ReportDefinition::find(BandKind kind) const
{
    for (const ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

ReportGroup& ReportDefinition::group(const QString& column, double headerHeight, double footerHeight)
{
    ReportGroup g;
    g.column = column;
    g.header.height = headerHeight;
    g.footer.height = footerHeight;
    // Groups are appended in call order, so the first call makes the outermost group.
    groups.append(g);
    return groups.last();
}

void ReportDefinition::addStandardPageFooter(bool isoAndPaper, FooterDate date)
{
    const double w = contentWidth();
    // Reuses an existing page footer (keeping its height) or makes one 14 mm tall. With landscape
    // paper and 10 mm margins, w is 277: namel spans 68.5 to 208.5 and the page number spans 217
    // to 277.
    ReportBand& f = band(BandKind::PageFooter, 14);
    f.hline(0, 0.5, w);
    if (date == FooterDate::Shown)
        f.printedAt(QStringLiteral("출력일자 : "), QRectF(0, 2, 90, 5)).withFont(8);
    f.label(QStringLiteral("namel"), QRectF(w / 2 - 70, 2, 140, 9)).withFont(14, true).centre();
    f.pageNumber(QStringLiteral("페이지 : "), QRectF(w - 60, 2, 60, 5)).withFont(8).right();
    if (isoAndPaper) {
        f.label(QStringLiteral("iso_seq"), QRectF(0, 7.5, 90, 5)).withFont(8);
        f.text(QStringLiteral("A4.(210*297)"), QRectF(w - 60, 7.5, 60, 5)).withFont(8).right();
    }
}
