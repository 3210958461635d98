/*
 * Gives DayBookForm's two grids the sales row: the column layout, the Enter handlers on the code
 * and amount cells, and the conversion between grid rows and SalesRow through rowAt and putRow.
 * The code lookups fill their cells and also keep in picked_ the customer's and site's values,
 * which specEntered hands to SalesBook::proposeUnitPrice. Each amount handler reads the row, lets
 * SalesBook recompute it and writes the whole row back. remember keeps the quantity and unit price
 * as picked, and saveRow and removeRow pass them to the book with the reason.
 */
#include "books/ui/Tmast_f.h"

#include "books/ui/BookSearchForm.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

namespace {

// Picked by BookMode with QStringList::value: 0 sales, 1 tax, 2 cooperative, 3 purchase; any other
// mode leaves the name empty.
const QStringList kBookNames = {QStringLiteral("판매 장부"), QStringLiteral("세금 장부"), QStringLiteral("조합 장부"),
                                QStringLiteral("매입 장부")};

// The first line of both grids up to the staff member; the second line.
QList<GridColumn> firstLine()
{
    // Ten columns that line up by index with secondLine's: grcd sits over seq, remi_code over vat,
    // and the unnamed column at 8 over hap. buildGrids attaches handlers by index (1, 3, 5) and
    // groups columns by index ranges, so inserting a column shifts both.
    return {
        {.field = "ilja", .title = "일자", .width = 84},
        {.field = "grcd", .title = "코드", .width = 56, .editable = true, .maxLength = 4, .upper = true,
         .clears = {"grcd_name"}},
        {.field = "grcd_name", .title = "거래처명", .width = 130},
        {.field = "code", .title = "코드", .width = 84, .editable = true, .maxLength = 3, .clears = {"code_name"}},
        {.field = "code_name", .title = "현장명", .width = 150},
        {.field = "remi_code", .title = "코드", .width = 52, .editable = true, .maxLength = 4,
         .clears = {"kind", "standard"}},
        {.field = "kind", .title = "종류", .width = 96},
        {.field = "standard", .title = "규격", .width = 96},
        {.field = "", .title = "", .width = 104},
        {.field = "man", .title = "담당자", .width = 70},
    };
}

QList<GridColumn> secondLine()
{
    return {
        {},
        {.field = "seq", .title = "순번"},
        {.field = "m3", .title = "수량", .mask = "#,##0.00", .editable = true, .sum = true, .totalMask = "%.2n"},
        {.field = "danga", .title = "단가", .mask = "#,##0", .editable = true},
        {.field = "yul", .title = "율(%)", .mask = "#,##0.0", .editable = true},
        {.field = "vat", .title = "구분", .editable = true, .maxLength = 1, .upper = true},
        {.field = "kum", .title = "금액", .mask = "#,##0.##", .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "vatkum", .title = "세액", .mask = "#,##0.##", .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "hap", .title = "합계", .mask = "#,##0.##", .editable = true, .sum = true, .totalMask = "%.0n"},
        {},
    };
}

// A missing rate becomes a null cell, shown empty; rowAt turns a null cell back into no rate, so
// the empty value survives a round trip.
QVariant numberOrEmpty(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

Tmast_f::Tmast_f(QWidget* parent)
    : DayBookForm({.name = "Tmast_f",
                   .caption = "판매 관리",
                   .bookName = kBookNames.value(session().BookMode),
                   .dayTab = "판매데이타",
                   .report = "sales-journal",
                   .bookMode = session().BookMode,
                   .deleteCancelledText = "조회및 등록",
                   .search =
                       [this] {
                           Tmastfind_f find(book_.bookMode(), this);
                           Kit::execModal(&find);
                       }},
                  parent)
    , book_(session().BookMode)
{
    buildGrids();
}

int Tmast_f::entryMode() const
{
    // Browse, New, ChangeAsked, Editing, DeleteAsked, Deleting.
    static constexpr int kModes[] = {0, 1, 1, 2, 2, 3};
    // Indexed in Phase's declared order: ChangeAsked counts as a new row (1) and DeleteAsked as a
    // change (2) until the password moves them on. A new phase needs its own entry here.
    return kModes[int(phase())];
}

void Tmast_f::buildGrids()
{
    DataGrid* gridhord = grid();
    QList<GridColumn> line1 = firstLine();
    line1 << GridColumn{.field = "memo", .title = "메모", .width = 150, .editable = true, .maxLength = 30,
                        .onEnter = [this](int) { return toSaveButton(); }};
    QList<GridColumn> line2 = secondLine();
    line2 << GridColumn{};
    // The handlers go on firstLine's and secondLine's own indexes, and the appended memo and empty
    // cell sit after them at 10. Quantity and the VAT kind share amountsEntered; the rate, amount
    // and tax cells have no handler.
    line1[1].onEnter = [this](int r) { return customerEntered(r); };
    line1[3].onEnter = [this](int r) { return siteEntered(r); };
    line1[5].onEnter = [this](int r) { return specEntered(r); };
    line2[2].onEnter = [this](int r) { return amountsEntered(r); };
    line2[3].onEnter = [this](int r) { return unitPriceEntered(r); };
    line2[5].onEnter = [this](int r) { return amountsEntered(r); };
    line2[8].onEnter = [this](int r) { return totalEntered(r); };
    gridhord->setColumns(line1, line2);
    // Header groups are index ranges: 거래처코드 spans grcd through the unnamed column at 8.
    gridhord->setColumnGroups({{"일자", 0, 0}, {"거래처코드", 1, 8}, {"담당자", 9, 9}, {"메모", 10, 10}});
    gridhord->setEnterOrder({"grcd", "code", "remi_code", "m3", "danga", "yul", "vat", "kum", "vatkum", "hap", "memo"});
    gridhord->setTotalsLine(true);
    // The hap total is the sum of the amounts plus the sum of the taxes, not of the hap cells.
    // Amounts totalling 100,000 with taxes of 10,000 show 110,000, whatever the hap cells hold.
    gridhord->setTotal("hap", [gridhord] { return gridhord->rows()->sum("kum") + gridhord->rows()->sum("vatkum"); });

    QList<GridColumn> h1 = firstLine();
    // why and status follow man; the two empty cells added to the second line keep both lines at
    // twelve.
    h1 << GridColumn{.field = "why", .title = "이유", .width = 150}
       << GridColumn{.field = "status", .title = "구분", .width = 40};
    QList<GridColumn> h2 = secondLine();
    for (GridColumn& c : h2)
        c.editable = false;
    h2 << GridColumn{} << GridColumn{};
    historyGrid()->setColumns(h1, h2);
    historyGrid()->setColumnGroups({{"일자", 0, 0}, {"거래처코드", 1, 8}, {"담당자", 9, 9}, {"메모", 10, 11}});
}

// --- the day -------------------------------------------------------------------

void Tmast_f::loadRows()
{
    GridModel* m = grid()->rows();
    for (const SalesRow& r : book_.loadDay(day()))
        putRow(grid(), m->append(), r);
}

void Tmast_f::loadHistoryRows()
{
    GridModel* m = historyGrid()->rows();
    for (const SalesRow& r : SalesBook::loadHistory(day()))
        putRow(historyGrid(), m->append(), r);
}

void Tmast_f::remember(int record)
{
    // Quantity and unit price as they stood when the row was picked or saved; saveRow and
    // removeRow hand them to the book.
    rememberedM3_ = grid()->rows()->number(record, "m3");
    rememberedDanga_ = grid()->rows()->number(record, "danga");
}

DayResult Tmast_f::saveRow(int record, bool isNew, bool replaceExisting)
{
    // A new row carries no reason; the last change's reason stays with it.
    const SalesBook::Change change{isNew ? QString() : why(), rememberedM3_, rememberedDanga_};
    return book_.save(rowAt(record), isNew ? SalesBook::Entry::New : SalesBook::Entry::Edit, change,
                      replaceExisting);
}

DayResult Tmast_f::removeRow(int record)
{
    return book_.remove(rowAt(record), {why(), rememberedM3_, rememberedDanga_});
}

QString Tmast_f::refusal(int record, bool deleting) const
{
    // A row that taxLocked reports is refused with the change or deletion wording that message
    // builds.
    return rowAt(record).taxLocked() ? message(SalesResult::TaxLocked, deleting) : QString();
}

QString Tmast_f::message(DayResult result, bool deleting) const
{
    // TaxLocked is worded here because its text depends on deleting; every other result takes
    // SalesBook's message.
    if (result == SalesResult::TaxLocked)
        return deleting ? QStringLiteral("세금계산서가 발행된 자료이므로 삭제할 수 없습니다.")
                        : QStringLiteral("세금계산서가 발행된 자료이므로 수정할 수 없습니다.");
    return SalesBook::message(result);
}

SalesRow Tmast_f::rowAt(int record) const
{
    const GridModel* m = grid()->rows();
    SalesRow r;
    r.ilja = m->text(record, "ilja");
    r.seq = m->text(record, "seq");
    r.grcd = m->text(record, "grcd");
    r.grcd_name = m->text(record, "grcd_name");
    r.code = m->text(record, "code");
    r.code_name = m->text(record, "code_name");
    r.remi_code = m->text(record, "remi_code");
    r.kind = m->text(record, "kind");
    r.standard = m->text(record, "standard");
    r.m3 = m->number(record, "m3");
    r.danga = m->number(record, "danga");
    r.vat = m->text(record, "vat");
    r.kum = m->number(record, "kum");
    r.vatkum = m->number(record, "vatkum");
    r.hap = m->number(record, "hap");
    r.memo = m->text(record, "memo");
    r.man = m->text(record, "man");
    r.man_code = m->text(record, "man_code");
    // An empty rate cell stays an empty optional instead of reading as 0.
    if (!m->value(record, "yul").isNull())
        r.yul = m->number(record, "yul");
    // man_code, tax_ilja and tax_seq have no grid column; they are kept in the model, set by
    // putRow and the lookups.
    r.tax_ilja = m->text(record, "tax_ilja");
    r.tax_seq = m->text(record, "tax_seq");
    return r;
}

void Tmast_f::putRow(DataGrid* grid, int record, const SalesRow& r)
{
    GridModel* m = grid->rows();
    // Also writes status and why, which only the history grid shows, so both grids use this
    // function.
    for (const auto& [f, v] : QList<QPair<QString, QVariant>>{
             {"ilja", r.ilja}, {"seq", r.seq}, {"grcd", r.grcd}, {"grcd_name", r.grcd_name}, {"code", r.code},
             {"code_name", r.code_name}, {"remi_code", r.remi_code}, {"kind", r.kind}, {"standard", r.standard},
             {"m3", r.m3}, {"danga", r.danga}, {"yul", numberOrEmpty(r.yul)}, {"vat", r.vat}, {"kum", r.kum},
             {"vatkum", r.vatkum}, {"hap", r.hap}, {"memo", r.memo}, {"man", r.man}, {"man_code", r.man_code},
             {"tax_ilja", r.tax_ilja}, {"tax_seq", r.tax_seq}, {"status", r.status}, {"why", r.why}})
        m->setValue(record, f, v);
}

// --- Enter in the cells ----------------------------------------------------------

int Tmast_f::customerEntered(int record)
{
    GridModel* m = grid()->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "grcd");
    const bool found = RunCodeLookup(CodeLookup::Customer);
    // The focus comes back before the result is checked, so a miss and a hit both return to the
    // grid.
    grid()->setFocus(); // back from the pick list
    if (!found) {
        clearCells(record, {"grcd", "grcd_name"});
        return 0;
    }
    m->setValue(record, "grcd", s.LookupKey);
    m->setValue(record, "grcd_name", s.LookupName);
    // The lookup's extra values: the first goes straight into the vat cell, and the other two go
    // into picked_ for the price proposal.
    m->setValue(record, "vat", s.LookupAux1);
    picked_.grcd = s.LookupKey;
    picked_.kawnSa = s.LookupAux2;
    picked_.julsa = s.LookupAux3;
    return 1;
}

int Tmast_f::siteEntered(int record)
{
    GridModel* m = grid()->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "code");
    s.LookupAux1 = m->text(record, "grcd");
    const bool found = RunCodeLookup(CodeLookup::Site);
    grid()->setFocus(); // back from the pick list
    if (!found) {
        clearCells(record, {"code", "code_name"});
        return 0;
    }
    m->setValue(record, "code", s.LookupKey);
    m->setValue(record, "code_name", s.LookupName);
    // LookupAux1 went in as the customer and comes back as the staff code; the site's order_nul
    // becomes both the row's rate and picked_'s.
    m->setValue(record, "man_code", s.LookupAux1);
    const SalesSite site = SalesBook::site(m->text(record, "grcd"), s.LookupKey);
    m->setValue(record, "man", site.man_name);
    m->setValue(record, "yul", site.order_nul);
    picked_.code = s.LookupKey;
    picked_.orderNul = site.order_nul;
    return 1;
}

void Tmast_f::refreshPicked(const SalesRow& row)
{
    // A row opened for a change, or whose codes were typed over, takes the
    // customer's and site's values as they are stored now.
    if (picked_.grcd != row.grcd) {
        const SalesCustomer c = SalesBook::customer(row.grcd);
        picked_.grcd = row.grcd;
        picked_.kawnSa = c.kawn_sa;
        picked_.julsa = c.julsa;
        // A new customer forgets the site too, so the next check always rereads it. After
        // rowOpened both are empty, so a row opened for a change rereads both.
        picked_.code.clear();
    }
    if (picked_.code != row.code) {
        picked_.code = row.code;
        picked_.orderNul = SalesBook::site(row.grcd, row.code).order_nul;
    }
}

int Tmast_f::specEntered(int record)
{
    GridModel* m = grid()->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "remi_code");
    const bool found = RunCodeLookup(CodeLookup::Spec);
    grid()->setFocus(); // back from the pick list
    if (!found) {
        clearCells(record, {"remi_code", "kind", "standard"});
        return 0;
    }
    m->setValue(record, "remi_code", s.LookupKey);
    // standard comes from the lookup's name and kind from its second extra value.
    m->setValue(record, "standard", s.LookupName);
    m->setValue(record, "kind", s.LookupAux2);
    // Only a new row is numbered. An empty nextSeq means the day is full: the message is shown and
    // 0 returned, with the spec cells filled, seq blank and no price proposed.
    if (phase() == Phase::New) {
        const QString seq = book_.nextSeq(m->text(record, "ilja"));
        if (seq.isEmpty()) {
            Messages::info(this, SalesBook::message(SalesResult::DayFull));
            return 0;
        }
        m->setValue(record, "seq", seq);
    }
    // The row is read after seq is set, picked_ is refreshed from it, a unit price is proposed
    // from picked_ and the lookup's public and private prices, and the row is written back whole.
    SalesRow row = rowAt(record);
    refreshPicked(row);
    SalesBook::proposeUnitPrice(row, {picked_.kawnSa, picked_.julsa, picked_.orderNul, s.LookupPublicPrice,
                                      s.LookupPrivatePrice});
    putRow(grid(), record, row);
    return 1;
}

int Tmast_f::amountsEntered(int record)
{
    SalesRow row = rowAt(record);
    // Enter in quantity or the VAT kind: SalesBook recomputes the row, and every cell is written
    // back, whichever ones it changed.
    SalesBook::computeAmounts(row);
    putRow(grid(), record, row);
    return 1;
}

int Tmast_f::unitPriceEntered(int record)
{
    SalesRow row = rowAt(record);
    // The same read, adjust and write-back round trip, for a typed unit price.
    SalesBook::unitPriceTyped(row);
    putRow(grid(), record, row);
    return 1;
}

int Tmast_f::totalEntered(int record)
{
    SalesRow row = rowAt(record);
    // The same round trip for a typed total, through SalesBook::amountsFromTotal.
    SalesBook::amountsFromTotal(row);
    putRow(grid(), record, row);
    return 1;
}
