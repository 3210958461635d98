/*
 * Lays a report job out into pages with one engine used in two passes. The constructor turns the
 * job and the jobs that follow it into parts. For each part it resolves every band element to a
 * table column, a font slot and a sum or repeat slot. paginate() runs the band stream once without
 * drawing and records a Checkpoint at each page start, along with page counts and figures.
 * render() later restores one checkpoint and replays the same stream with drawing on, handing
 * pages out until the callback or the range stops it. LaidOutSource wraps the engine inside the
 * document, so render() relies on paginate() having run.
 */
#include "reports/engine/ReportLayout.h"
#include "data/Config.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportFormat.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <climits>
#include <memory>
#include <vector>

namespace {

// Text is measured on a large unhinted font so that widths scale exactly
// with the point size, whatever device paints them later.
constexpr int MeasurePixels = 200;
// A point is 1/72 inch and an inch is 25.4 mm, so a 10 pt font has an em of about 3.53 mm.
constexpr double MmPerPoint = 25.4 / 72.0;
// Tolerance in millimetres for width and height tests, so a sum of doubles that lands a hair over
// a limit still counts as fitting.
constexpr double Eps = 1e-6;

// Measures widths in millimetres for one font size and weight, and cuts texts to the width of
// their field.
class Measurer {
public:
    // emMm_ is the font's em in millimetres, while the metrics come from the same font set at
    // MeasurePixels pixels; width() scales between the two.
    Measurer(const QString& family, const ReportFont& font)
        : emMm_(font.size * MmPerPoint)
    {
        QFont f(family);
        f.setPixelSize(MeasurePixels);
        f.setBold(font.bold);
        f.setHintingPreference(QFont::PreferNoHinting);
        metrics_ = std::make_unique<QFontMetricsF>(f);
    }
    double width(const QString& text) const
    {
        // Example: for 10 pt, emMm_ is about 3.528, so an advance of 400 px at 200 px measures 400
        // × 3.528 / 200, about 7.06 mm.
        return metrics_->horizontalAdvance(text) * emMm_ / MeasurePixels;
    }
    // The longest start of text that fits in the width. Names repeat line
    // after line, so the answers are kept (a bounded number of them).
    QString cut(const QString& text, double widthMm)
    {
        if (text.isEmpty())
            return text;
        auto it = cuts_.constFind(text);
        // A hit counts only when the cut was made for the same width. The same text in a field of
        // another width is measured again and replaces the entry.
        if (it != cuts_.constEnd() && it->width == widthMm)
            return it->cut.isNull() ? text : it->cut;
        const QString c = measureCut(text, widthMm);
        // The whole cache is dropped once it holds more than 200000 texts, which keeps memory
        // bounded on long reports.
        if (cuts_.size() > 200000)
            cuts_.clear();
        // A text that fits whole is stored with a null cut, so the text is not kept twice.
        cuts_.insert(text, {widthMm, c == text ? QString() : c});
        return c;
    }
private:
    QString measureCut(const QString& text, double widthMm) const
    {
        if (width(text) <= widthMm + Eps)
            return text;
        // The whole text is already known not to fit, so the search runs over prefix lengths below
        // it. It takes about log2(n) measurements, for example 7 for a 100-character text.
        int lo = 0, hi = int(text.size()); // fits(lo), !fits(hi)
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (width(text.left(mid)) <= widthMm + Eps)
                lo = mid;
            else
                hi = mid;
        }
        // Steps back one character when the cut would fall between the halves of a surrogate pair,
        // so no lone high surrogate is returned.
        if (lo > 0 && text.at(lo - 1).isHighSurrogate())
            --lo;
        return text.left(lo);
    }
    struct Cut {
        double width;
        QString cut; // null: the whole text fits
    };
    double emMm_;
    std::unique_ptr<QFontMetricsF> metrics_;
    QHash<QString, Cut> cuts_;
};

// An element of a band resolved once. It holds its font slot in fonts_ and, where it applies, its
// column and its sum or repeat slot in State's vectors; -1 marks a slot the element lacks.
struct Prepared {
    const ReportElement* e = nullptr;
    int column = -1; // Field, Sum: column of the table
    int font = 0;
    int sum = -1;    // Sum: accumulator slot
    int repeat = -1; // Field with a repeat key: its remembered key's slot
};

// A null band has height 0, and put() ignores it, so callers need no separate case for an absent
// band.
struct PreparedBand {
    const ReportBand* band = nullptr;
    QList<Prepared> elements;
    double height() const { return band ? band->height : 0; }
};

// One band placement of the stream a part prints: per row its group
// footers (of the row before), group headers and detail, then the summary.
struct Event {
    enum Kind : quint8 { Header, Detail, Footer, Summary };
    Kind kind = Summary;
    int level = 0;       // Header, Footer: the group
    int row = -1;        // the row the band prints
    int changed = INT_MAX; // Header, Detail: outermost group that starts at the row
};

// Everything one job of the chain needs: copies of its definition and table, the resolved bands
// and the per-group header and footer bands. sums and repeats size State's vectors. prepare()
// fills info, and paginate() adds the first page, page count and figures.
struct Part {
    ReportDefinition def;
    ReportTable table;
    ReportPartInfo info;
    QList<QPair<QString, QString>> labelItems;
    QHash<QString, QString> labels;
    PreparedBand title, pageHeader, columnHeader, detail, summary, pageFooter;
    QList<PreparedBand> headers, footers;
    QList<int> groupColumns; // -1: the group has a key function
    QList<Prepared> sumElements;
    QList<Prepared> fields; // detail fields, in order
    int sums = 0;
    int repeats = 0;
    // The lowest y a body band may reach: paper height less the bottom margin and the page
    // footer's height.
    double bodyBottom = 0;
};

// Where the layout stands: what a page needs to be laid out again alone.
struct State {
    // part, row and step locate the next event, where step indexes evs_ for that row.
    int part = 0, row = 0, step = 0;
    int pageNo = 0;   // pages of the document begun so far
    int partPage = 0; // of them, in the current part
    // Counts detail rows for the row rules. It starts at the definition's ruleReset and is set
    // back to it on a rule-group change or, when asked, on each page.
    int ruleCounter = 0;
    std::vector<double> sums;
    QStringList repeatKeys; // null: nothing remembered
};

// The State at a page's opening without pageNo, since the page's index stands in for it. The sums
// are kept as an offset into sumPool_, where the part's Part::sums values follow; the repeat keys
// are copied whole.
struct Checkpoint {
    int part, row, step, partPage, ruleCounter;
    size_t sumsAt;
    QStringList repeatKeys;
};

// Depth first and preorder: a job comes first, then each following job together with its own
// followers, and parts print in that order.
void flatten(const ReportJob& job, std::vector<const ReportJob*>& out)
{
    out.push_back(&job);
    for (const ReportJob& next : job.following)
        flatten(next, out);
}

class Engine {
public:
    // The printed-at text is formatted once, and the first job's font family serves every part. A
    // table without columns is built from the job's rows. All parts are collected before any is
    // prepared. prepare() throws ReportError for a column the table lacks.
    Engine(const ReportJob& job, const QDateTime& printedAt) : printedAtText_(printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
    {
        std::vector<const ReportJob*> jobs;
        flatten(job, jobs);
        fontFamily_ = job.def.fontFamily;
        for (const ReportJob* j : jobs) {
            auto p = std::make_unique<Part>();
            p->def = j->def;
            p->table = j->table.hasColumns() ? j->table : ReportTable::fromRows(j->rows);
            p->labelItems = j->labels.items();
            // labels keeps the last value for a repeated name, while labelItems keeps every pair
            // in order.
            for (const auto& [name, value] : p->labelItems)
                p->labels.insert(name, value);
            parts_.push_back(std::move(p));
        }
        for (auto& p : parts_)
            prepare(*p);
    }

    QString fontFamily_;
    QList<ReportFont> fonts_;
    QList<QImage> pictures_;

    // The first pass: pages counted, their starts kept, figures taken.
    void paginate()
    {
        // With render_ false, put() draws nothing, openPage() records checkpoints and finishPage()
        // counts pages instead of delivering them.
        render_ = false;
        st_ = State();
        startPart();
        run();
    }

    // paginate() keeps one checkpoint per page it opens, so their number is the page count.
    int pageCount() const { return int(checkpoints_.size()); }
    const Part& part(int i) const { return *parts_[size_t(i)]; }
    int partCount() const { return int(parts_.size()); }

    // Lays out pages from..to again, clamped to the existing pages, starting at the checkpoint of
    // from and handing each page to fn. fn returning false stops the run after that page.
    void render(int from, int to, const std::function<bool(int, const ReportPage&)>& fn)
    {
        from = qMax(0, from);
        to = qMin(to, pageCount() - 1);
        if (from > to)
            return;
        // A call made from inside fn would overwrite the running state, so it is refused with
        // ReportError.
        if (busy_)
            throw ReportError(QStringLiteral("report pages asked for while being laid out"));
        busy_ = true;
        const Checkpoint& c = checkpoints_[size_t(from)];
        st_.part = c.part;
        st_.row = c.row;
        st_.step = c.step;
        // pageNo counts pages begun, so setting it to from gives the next opened page the index
        // from.
        st_.pageNo = from;
        st_.partPage = c.partPage;
        st_.ruleCounter = c.ruleCounter;
        const Part& p = *parts_[size_t(c.part)];
        // Restores the part's sums from the slice kept at the checkpoint. For example, with 3 sums
        // and sumsAt 12, the slice is pool elements 12, 13 and 14.
        st_.sums.assign(sumPool_.begin() + qsizetype(c.sumsAt), sumPool_.begin() + qsizetype(c.sumsAt) + p.sums);
        st_.repeatKeys = c.repeatKeys;
        render_ = true;
        from_ = from;
        to_ = to;
        deliver_ = fn;
        stop_ = false;
        // With pageOpen_ false, the first event opens the page again. evPart_ at -1 forces
        // makeEvents() to rebuild evs_, which may still hold another row's events.
        pageOpen_ = false;
        evPart_ = -1;
        try {
            run();
        } catch (...) {
            render_ = false;
            busy_ = false;
            throw;
        }
        render_ = false;
        deliver_ = {};
        busy_ = false;
    }

    // A detail row as printed and as data.
    void row(int partIndex, int index, QStringList* printed, QVariantList* values)
    {
        // printed receives the detail fields' texts as fieldText() gives them (masked and cut to
        // width), values the raw table values, in the detail band's field order. Either pointer
        // may be null.
        const Part& p = *parts_[size_t(partIndex)];
        if (index < 0 || index >= p.info.rowCount)
            return;
        if (printed) {
            printed->clear();
            printed->reserve(p.fields.size());
        }
        if (values) {
            values->clear();
            values->reserve(p.fields.size());
        }
        for (const Prepared& f : p.fields) {
            if (printed)
                *printed << fieldText(p, f, index);
            if (values)
                *values << p.table.value(index, f.column);
        }
    }

private:
    std::vector<std::unique_ptr<Part>> parts_;
    std::vector<std::unique_ptr<Measurer>> measurers_;
    QString printedAtText_;
    int pictureIndex_ = -1;

    std::vector<Checkpoint> checkpoints_;
    std::vector<double> sumPool_;

    // The run.
    State st_;
    bool render_ = false, stop_ = false, busy_ = false;
    int from_ = 0, to_ = -1;
    std::function<bool(int, const ReportPage&)> deliver_;
    bool pageOpen_ = false;
    ReportPage page_;
    double y_ = 0, bodyTop_ = 0;
    int openingRow_ = -1, lastRow_ = -1, opensGroup_ = INT_MAX;
    bool firstDetailOnPage_ = true;
    int evPart_ = -1, evRow_ = -1;
    QList<Event> evs_;

    // Called while parts are prepared, so a column missing from the data fails before any page is
    // made, with the part's name and the column's name.
    int columnOf(const Part& p, const QString& name) const
    {
        const int c = p.table.column(name);
        if (c < 0)
            throw ReportError(QStringLiteral("%1: 자료에 %2 항목이 없습니다.").arg(p.def.name, name));
        return c;
    }

    // A linear search for an equal font. A new font gets its Measurer at the same index, keeping
    // fonts_ and measurers_ parallel.
    int fontIndex(const ReportFont& f)
    {
        for (int i = 0; i < fonts_.size(); ++i)
            if (fonts_.at(i) == f)
                return i;
        fonts_ << f;
        measurers_.push_back(std::make_unique<Measurer>(fontFamily_, f));
        return int(fonts_.size()) - 1;
    }

    // Sum and repeat slots are numbered in band order across the whole part. Only detail-band
    // fields get a repeat slot, and a count or value sum needs no column. The approval picture is
    // loaded once per engine, at the first picture element of any part.
    PreparedBand prepareBand(Part& p, const ReportBand* band)
    {
        PreparedBand pb;
        pb.band = band;
        if (!band)
            return pb;
        for (const ReportElement& e : band->elements) {
            Prepared x;
            x.e = &e;
            x.font = fontIndex(e.font);
            if (e.kind == ReportElement::Field) {
                x.column = columnOf(p, e.name);
                if (e.repeatKey && band->kind == BandKind::Detail)
                    x.repeat = p.repeats++;
            }
            if (e.kind == ReportElement::Sum) {
                if (!e.count && !e.value)
                    x.column = columnOf(p, e.name);
                x.sum = p.sums++;
                p.sumElements << x;
            }
            if (e.kind == ReportElement::Picture && pictureIndex_ < 0) {
                pictures_ << approvalPicture();
                pictureIndex_ = int(pictures_.size()) - 1;
            }
            pb.elements << x;
        }
        return pb;
    }

    void prepare(Part& p)
    {
        const ReportDefinition& d = p.def;
        // Bands are prepared in this order, and that order numbers the sum slots and any new
        // fonts.
        p.title = prepareBand(p, d.find(BandKind::Title));
        p.pageHeader = prepareBand(p, d.find(BandKind::PageHeader));
        p.columnHeader = prepareBand(p, d.find(BandKind::ColumnHeader));
        p.detail = prepareBand(p, d.find(BandKind::Detail));
        p.summary = prepareBand(p, d.find(BandKind::Summary));
        p.pageFooter = prepareBand(p, d.find(BandKind::PageFooter));
        for (const ReportGroup& g : d.groups) {
            p.headers << prepareBand(p, &g.header);
            p.footers << prepareBand(p, &g.footer);
            // -1 marks a group keyed by a function. Otherwise its column is resolved now, so a
            // missing column throws.
            p.groupColumns << (g.key ? -1 : columnOf(p, g.column));
        }
        ReportPartInfo& info = p.info;
        info.name = d.name;
        info.title = d.title;
        info.landscape = d.landscape;
        info.labels = p.labelItems;
        for (const Prepared& x : p.detail.elements)
            if (x.e->kind == ReportElement::Field) {
                p.fields << x;
                info.fieldNames << x.e->name;
                info.fieldCaptions << (x.e->caption.isEmpty() ? x.e->name : x.e->caption);
                info.fieldMasks << x.e->mask;
            }
        // Without a detail band the part reports no rows, even when its table has some.
        info.rowCount = p.detail.band ? p.table.size() : 0;
        p.bodyBottom = d.paperHeight() - d.marginBottom - p.pageFooter.height();
    }

    // Group keys.
    QString groupKey(const Part& p, int level, int row) const
    {
        // A key function sees the whole row; otherwise the key is the text of the group column.
        const ReportGroup& g = p.def.groups.at(level);
        if (g.key)
            return g.key(ReportRow(p.table, row));
        return p.table.text(row, p.groupColumns.at(level));
    }

    bool keyChanged(const Part& p, int level, int row) const
    {
        const int c = p.groupColumns.at(level);
        // Equal cells answer at once. Otherwise the keys' texts decide, so only a difference in
        // key text starts a group. The row must be at least 1.
        if (c >= 0 && p.table.cell(row, c) == p.table.cell(row - 1, c))
            return false;
        return groupKey(p, level, row) != groupKey(p, level, row - 1);
    }

    // Joins the keys of groups 0..level at the row with '/', for example "North/Shop 4", so each
    // group footer's figures are named by their whole path.
    QString keyPath(const Part& p, int level, int row) const
    {
        QStringList keys;
        for (int l = 0; l <= level; ++l)
            keys << groupKey(p, l, row);
        return keys.join(QLatin1Char('/'));
    }

    // Builds row i's events: footers of the groups closing at i-1 (innermost first), headers of
    // the groups opening at i (outermost first), then the detail. Row n gives the closing footers
    // and the summary. changed is the outermost group whose key differs from the row before. It is
    // 0 at the first row and at the end, and levels when no key changes. Example with 2 groups and
    // only level 1 changing: Footer 1 of i-1, Header 1, Detail, with changed 1.
    void makeEvents(const Part& p, int i)
    {
        evs_.clear();
        evPart_ = st_.part;
        evRow_ = i;
        const int n = p.table.size();
        const int levels = int(p.def.groups.size());
        int changed = 0;
        if (i > 0 && i < n) {
            changed = levels;
            for (int l = 0; l < levels; ++l)
                if (keyChanged(p, l, i)) {
                    changed = l;
                    break;
                }
        }
        if (i > 0)
            for (int l = levels - 1; l >= changed; --l)
                evs_ << Event{Event::Footer, l, i - 1, INT_MAX};
        if (i < n) {
            for (int l = changed; l < levels; ++l)
                evs_ << Event{Event::Header, l, i, changed};
            evs_ << Event{Event::Detail, 0, i, changed};
        } else {
            // The summary takes the last row for its fields and figures, or -1 when the table is
            // empty.
            evs_ << Event{Event::Summary, 0, n > 0 ? n - 1 : -1, INT_MAX};
        }
    }

    // The sums start at zero. The repeat keys start null, so the part's first row prints them.
    // lastRow_ at -1 gives an empty part's page footer no row.
    void startPart()
    {
        const Part& p = *parts_[size_t(st_.part)];
        st_.row = 0;
        st_.step = 0;
        st_.partPage = 0;
        st_.ruleCounter = p.def.ruleReset;
        st_.sums.assign(size_t(p.sums), 0.0);
        st_.repeatKeys = QStringList(p.repeats, QString());
        pageOpen_ = false;
        lastRow_ = -1;
    }

    // st_.row runs from 0 to n, where row n holds the closing footers and summary. Past n the
    // part's last page is closed and the next part started. step advances only after an event
    // completes, so a stop inside an event leaves st_ on it, and a checkpoint taken while it opens
    // a page replays that same event.
    void run()
    {
        while (!stop_ && st_.part < int(parts_.size())) {
            Part& p = *parts_[size_t(st_.part)];
            if (st_.row > p.table.size()) {
                // The part is done; one that placed nothing still prints a page.
                if (st_.partPage == 0)
                    ensurePage(p, Event{});
                finishPage(p);
                if (stop_)
                    return;
                if (++st_.part < int(parts_.size()))
                    startPart();
                continue;
            }
            if (evPart_ != st_.part || evRow_ != st_.row)
                makeEvents(p, st_.row);
            if (st_.step < evs_.size()) {
                const Event ev = evs_.at(st_.step);
                process(p, ev);
                if (stop_)
                    return;
                ++st_.step;
                continue;
            }
            st_.step = 0;
            ++st_.row;
        }
    }

    void process(Part& p, const Event& ev)
    {
        const ReportDefinition& d = p.def;
        switch (ev.kind) {
        case Event::Header: {
            // Only the outermost starting header decides the page. A new-page request by it or by
            // any inner starting group breaks a page that already has body content, except at the
            // first row. The room asked for covers all starting headers plus one detail, so
            // headers do not end a page without their first row.
            if (ev.level == ev.changed) {
                bool newPage = false;
                for (int l = ev.changed; l < d.groups.size(); ++l)
                    newPage = newPage || d.groups.at(l).header.newPage;
                if (newPage && ev.row > 0 && pageOpen_ && y_ > bodyTop_ + Eps) {
                    finishPage(p);
                    if (stop_)
                        return;
                }
                double needed = p.detail.height();
                for (int l = ev.changed; l < d.groups.size(); ++l)
                    needed += p.headers.at(l).height();
                if (!room(p, ev, needed))
                    return;
            } else {
                ensurePage(p, ev);
            }
            put(p, p.headers.at(ev.level), ev.row, ev.changed);
            break;
        }
        case Event::Detail: {
            if (p.detail.band && !room(p, ev, p.detail.height()))
                return;
            // A sum reset at a group is cleared before this row is added when that group or an
            // outer one starts here. Example: resetAtGroup 1 with changed 0 clears it; with no key
            // change (changed equals the number of levels) it is kept.
            for (const Prepared& s : p.sumElements)
                if (s.e->resetAtGroup >= 0 && ev.changed <= s.e->resetAtGroup)
                    st_.sums[size_t(s.sum)] = 0;
            if (d.ruleGroup >= 0 && ev.changed <= d.ruleGroup)
                st_.ruleCounter = d.ruleReset;
            accumulate(p, ev.row);
            // Raised after any reset. With ruleReset 0 and ruleEvery 5, the rule falls under the
            // 5th, 10th and later rows.
            ++st_.ruleCounter;
            const double top = y_;
            put(p, p.detail, ev.row, ev.changed);
            if (render_ && p.detail.band && d.rowRule && d.ruleEvery > 0 && st_.ruleCounter % d.ruleEvery == 0)
                line(QRectF(d.marginLeft, top + p.detail.height(), d.contentWidth(), 0), d.ruleDashed);
            // Turns false after the first placed detail. The fields of that detail still saw it as
            // true inside put().
            firstDetailOnPage_ = firstDetailOnPage_ && !p.detail.band;
            break;
        }
        case Event::Footer:
            if (!room(p, ev, p.footers.at(ev.level).height()))
                return;
            // The footer passes its level so its sums can be named by that group's key path.
            put(p, p.footers.at(ev.level), ev.row, INT_MAX, ev.level);
            break;
        case Event::Summary:
            if (!p.summary.band)
                return;
            if (!room(p, ev, p.summary.height()))
                return;
            put(p, p.summary, ev.row, INT_MAX);
            break;
        }
    }

    // Adds 1 to a count sum, the value function's result to a value sum, or the column's number
    // otherwise.
    void accumulate(const Part& p, int row)
    {
        for (const Prepared& x : p.sumElements) {
            double v;
            if (x.e->count)
                v = 1;
            else if (x.e->value)
                v = x.e->value(ReportRow(p.table, row));
            else
                v = p.table.number(row, x.column);
            st_.sums[size_t(x.sum)] += v;
        }
    }

    void ensurePage(Part& p, const Event& ev)
    {
        if (!pageOpen_)
            openPage(p, ev);
    }

    // Opens the page when none is, and starts a new one when the next
    // `height` millimetres do not fit (unless the page holds nothing yet, so
    // an oversize band cannot loop). False when the run stops there.
    bool room(Part& p, const Event& ev, double height)
    {
        ensurePage(p, ev);
        // Example: with bodyBottom 280 and y_ 275, a 6 mm band moves to a new page. A band at y_
        // equal to bodyTop_ is placed even when taller than the body.
        if (y_ + height > p.bodyBottom + Eps && y_ > bodyTop_ + Eps) {
            finishPage(p);
            if (stop_)
                return false;
            openPage(p, ev);
        }
        return true;
    }

    void openPage(Part& p, const Event& ev)
    {
        // The state is recorded before anything changes, so rendering from this checkpoint
        // reprocesses the same event and opens the page identically. firstPage takes pageNo before
        // its increment, which is the page's index.
        if (!render_) {
            checkpoints_.push_back(Checkpoint{st_.part, st_.row, st_.step, st_.partPage, st_.ruleCounter,
                                              sumPool_.size(), st_.repeatKeys});
            sumPool_.insert(sumPool_.end(), st_.sums.begin(), st_.sums.end());
            if (st_.partPage == 0)
                p.info.firstPage = st_.pageNo;
        }
        const ReportDefinition& d = p.def;
        pageOpen_ = true;
        ++st_.pageNo;
        ++st_.partPage;
        if (render_) {
            page_ = ReportPage();
            page_.landscape = d.landscape;
        }
        y_ = d.marginTop;
        if (d.ruleEachPage)
            st_.ruleCounter = d.ruleReset;
        // Fields marked againOnNewPage forget their last key, so their value prints on the first
        // line of each page.
        for (const Prepared& x : p.detail.elements)
            if (x.repeat >= 0 && x.e->againOnNewPage)
                st_.repeatKeys[x.repeat] = QString();
        firstDetailOnPage_ = true;
        openingRow_ = ev.row;
        lastRow_ = ev.row;
        // opensGroup_ is the outermost group starting at the page's first row, or INT_MAX when a
        // footer or the summary opens the page. Picture elements test it.
        opensGroup_ = ev.kind == Event::Header || ev.kind == Event::Detail ? ev.changed : INT_MAX;
        put(p, p.pageHeader, openingRow_, INT_MAX);
        // The title goes below the page header, and only on the part's first page.
        if (st_.partPage == 1)
            put(p, p.title, openingRow_, INT_MAX);
        put(p, p.columnHeader, openingRow_, INT_MAX);
        bodyTop_ = y_;
    }

    void finishPage(Part& p)
    {
        const ReportDefinition& d = p.def;
        if (p.pageFooter.band) {
            // The page footer is pinned to the page's foot whatever y_ is, and it takes its fields
            // from the last row placed.
            y_ = d.paperHeight() - d.marginBottom - p.pageFooter.height();
            put(p, p.pageFooter, lastRow_, INT_MAX);
        }
        pageOpen_ = false;
        if (!render_) {
            ++p.info.pageCount;
            return;
        }
        const int index = st_.pageNo - 1;
        // The run stops when the callback declines a page or once the page at to_ is delivered.
        if (index >= from_ && deliver_ && !deliver_(index, page_))
            stop_ = true;
        if (index >= to_)
            stop_ = true;
        page_ = ReportPage();
    }

    void text(const QRectF& r, int font, Qt::Alignment align, const QString& t)
    {
        if (t.isEmpty())
            return;
        // Empty texts make no item. The font index and alignment are narrowed to quint8 and
        // quint16.
        ReportItem item;
        item.kind = ReportItem::Text;
        item.font = quint8(font);
        item.align = quint16(align);
        item.rect = r;
        item.text = t;
        page_.items.append(item);
    }

    void line(const QRectF& r, bool dashed = false)
    {
        ReportItem item;
        item.kind = ReportItem::Line;
        item.rect = r;
        item.dashed = dashed;
        page_.items.append(item);
    }

    QString fieldText(const Part& p, const Prepared& f, int row) const
    {
        // A null cell or a negative row prints nothing. A mask formats the cell as a number.
        // Numbers without a mask keep 15 significant digits, so 0.1 + 0.2 prints as 0.3. The
        // result is cut to the element's width in its own font.
        if (row < 0 || p.table.isNull(row, f.column))
            return {};
        const ReportElement& e = *f.e;
        QString t;
        if (!e.mask.isEmpty())
            t = ReportFormat::mask(p.table.number(row, f.column), e.mask);
        else if (p.table.isNumber(row, f.column))
            t = QString::number(p.table.number(row, f.column), 'g', 15);
        else
            t = p.table.text(row, f.column);
        return measurers_[size_t(f.font)]->cut(t, e.rect.width());
    }

    // Places a band at y_. `changed` is the outermost group that starts at a
    // detail row; `footerLevel` the group of a group footer.
    void put(Part& p, const PreparedBand& b, int row, int changed, int footerLevel = -1)
    {
        if (!b.band)
            return;
        const ReportDefinition& d = p.def;
        const BandKind kind = b.band->kind;
        const bool isDetail = kind == BandKind::Detail;
        // lastRow_ tracks the last row placed, which the page footer uses.
        if (row >= 0)
            lastRow_ = row;
        if (render_ && b.band->fill.isValid()
            && (!b.band->fillWhen || (row >= 0 && b.band->fillWhen(ReportRow(p.table, row))))) {
            ReportItem item;
            item.kind = ReportItem::Fill;
            item.rect = QRectF(d.marginLeft, y_, d.contentWidth(), b.height());
            item.color = b.band->fill.rgb();
            page_.items.append(item);
        }
        QString path; // a group footer's key path, for its figures
        for (const Prepared& x : b.elements) {
            const ReportElement& e = *x.e;
            const QRectF r = e.rect.translated(d.marginLeft, y_);
            switch (e.kind) {
            case ReportElement::Text:
                if (render_)
                    text(r, x.font, e.align, e.text);
                break;
            case ReportElement::Field: {
                bool show = true;
                if (isDetail && e.firstLineOfGroup >= 0)
                    show = changed <= e.firstLineOfGroup || (e.againOnNewPage && firstDetailOnPage_);
                if (x.repeat >= 0 && row >= 0) {
                    QString key = e.repeatKey(ReportRow(p.table, row));
                    // A null key becomes an empty non-null one, because null in repeatKeys means
                    // nothing remembered and would make the value print again.
                    if (key.isNull())
                        key = QLatin1String("");
                    QString& last = st_.repeatKeys[x.repeat];
                    if (!last.isNull() && last == key)
                        show = false;
                    else
                        last = key;
                }
                if (render_ && show)
                    text(r, x.font, e.align, fieldText(p, x, row));
                break;
            }
            case ReportElement::Label:
                if (render_)
                    text(r, x.font, e.align, p.labels.value(e.name));
                break;
            case ReportElement::Sum: {
                // In the first pass only sums in summaries and group footers matter. Each such
                // band is placed once in that pass, so each figure is taken once.
                const bool figure = !render_ && (kind == BandKind::Summary || kind == BandKind::GroupFooter);
                if (!render_ && !figure)
                    break;
                const QString t = ReportFormat::mask(st_.sums[size_t(x.sum)],
                                                     e.mask.isEmpty() ? QStringLiteral("0.##") : e.mask);
                if (render_) {
                    text(r, x.font, e.align, t);
                    break;
                }
                // A figure is named by its figure text, else "count" for a count, else the
                // element's name. Group figures add '@' and the key path.
                QString name = e.figure.isEmpty() ? (e.count ? QStringLiteral("count") : e.name) : e.figure;
                if (kind == BandKind::Summary) {
                    p.info.figures.append({name, t});
                } else {
                    // The path is worked out once per band and shared by all of its sums.
                    if (path.isNull() && row >= 0)
                        path = keyPath(p, footerLevel, row);
                    p.info.groupFigures.append({name + QLatin1Char('@') + path, t});
                }
                break;
            }
            case ReportElement::PrintedAt:
                if (render_)
                    text(r, x.font, e.align, e.text + printedAtText_);
                break;
            case ReportElement::PageNumber:
                if (render_)
                    text(r, x.font, e.align, e.text + QString::number(st_.pageNo));
                break;
            case ReportElement::Picture:
                if (render_
                    && (!e.firstPageOnly || st_.partPage == 1 || kind == BandKind::Title
                        || (e.groupFirstPage >= 0 && opensGroup_ <= e.groupFirstPage))) {
                    ReportItem item;
                    item.kind = ReportItem::Picture;
                    // The picture's index in pictures_ travels in the item's font field.
                    item.font = quint8(pictureIndex_);
                    item.rect = r;
                    page_.items.append(item);
                }
                break;
            case ReportElement::HLine:
                if (render_)
                    line(QRectF(r.left(), r.top(), r.width(), 0));
                break;
            case ReportElement::Box:
                if (render_) {
                    ReportItem item;
                    item.kind = ReportItem::Box;
                    item.rect = r;
                    page_.items.append(item);
                }
                break;
            }
        }
        // AfterPrint sums reset after the whole band, in both passes, so the sums replayed from a
        // checkpoint match the first pass.
        for (const Prepared& x : b.elements)
            if (x.sum >= 0 && x.e->reset == SumReset::AfterPrint)
                st_.sums[size_t(x.sum)] = 0;
        y_ += b.height();
    }

    friend class LaidOutSource;
};

// The pages and rows of a laid-out job. The page last asked for is kept, so
// the preview repaints it without laying it out again.
class LaidOutSource : public ReportSource {
public:
    explicit LaidOutSource(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

    int pageCount() const override { return engine_->pageCount(); }

    void pages(int from, int to, const std::function<bool(int, const ReportPage&)>& fn) const override
    {
        // Only a single-page request is answered from or stored in the cache, so repainting the
        // same page in the preview does not lay it out again.
        if (from == to && from == cachedIndex_) {
            fn(from, cached_);
            return;
        }
        engine_->render(from, to, [&](int index, const ReportPage& page) {
            if (from == to) {
                cachedIndex_ = index;
                cached_ = page;
            }
            return fn(index, page);
        });
    }

    void row(int part, int index, QStringList* printed, QVariantList* values) const override
    {
        if (part >= 0 && part < engine_->partCount())
            engine_->row(part, index, printed, values);
    }

    void rows(int part, const std::function<void(const QStringList&, const QVariantList&)>& fn) const override
    {
        if (part < 0 || part >= engine_->partCount())
            return;
        QStringList printed;
        QVariantList values;
        const int n = engine_->part(part).info.rowCount;
        for (int i = 0; i < n; ++i) {
            engine_->row(part, i, &printed, &values);
            fn(printed, values);
        }
    }

private:
    std::unique_ptr<Engine> engine_;
    // mutable because pages() is const but refreshes the cache.
    mutable int cachedIndex_ = -1;
    mutable ReportPage cached_;
};

} // namespace

ReportDocument layoutReport(const ReportJob& job, const QDateTime& printedAt)
{
    // Pagination runs before the document is filled, so each part's info already carries its first
    // page, page count and figures. The engine then moves into the source that lays pages out on
    // demand.
    auto engine = std::make_unique<Engine>(job, printedAt);
    engine->paginate();
    ReportDocument doc;
    doc.name = job.def.name;
    doc.title = job.def.title;
    doc.fontFamily = job.def.fontFamily;
    doc.printedAt = printedAt;
    doc.spreadsheetFilter = job.def.spreadsheetFilter;
    doc.textFilter = job.def.textFilter;
    doc.fonts = engine->fonts_;
    doc.pictures = engine->pictures_;
    for (int i = 0; i < engine->partCount(); ++i)
        doc.parts << engine->part(i).info;
    doc.attach(std::make_shared<LaidOutSource>(std::move(engine)));
    return doc;
}

QImage approvalPicture()
{
    // An unset folder or a missing file gives a null image. A file that exists but cannot be read
    // throws ReportError.
    const QString dir = Config::value(QStringLiteral("picture_dir"));
    if (dir.isEmpty())
        return {};
    const QString path = QDir(dir).filePath(QStringLiteral("결재.bmp"));
    if (!QFile::exists(path))
        return {};
    QImage site(path);
    if (site.isNull())
        throw ReportError(QStringLiteral("%1: 그림을 읽을 수 없습니다.").arg(path));
    return site;
}

double reportTextWidth(const QString& family, const ReportFont& font, const QString& text)
{
    // A fresh Measurer per call, without its cut cache, so the width matches what layout measures
    // for the same font.
    return Measurer(family, font).width(text);
}
