/*
 * Gives DayBookForm's two grids the deposit row. The entry grid gets two editable lines with the
 * six payment amounts and Enter handlers on the customer, site and due-date cells; the history
 * grid gets the same lines read-only, plus memo, reason and status. Rows move between grid and
 * DepositBook only through rowAt and putRow, which must name the same fields. The base class runs
 * the day's flow and calls loadRows, saveRow, removeRow and remember; saveRow and removeRow pass
 * the book the reason from why() and the amounts that remember captured.
 */
#include "books/ui/Tipkum_f.h"

#include "books/ui/BookSearchForm.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "dialogs/CalendarDlg.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

namespace {

// QStringList::value picks by BookMode: 0 the deposit book, 1 the tax deposit book, and any other
// mode an empty name.
const QStringList kBookNames = {QStringLiteral("입금 장부"), QStringLiteral("세금 입금 장부")};
const QString kMoney = QStringLiteral("#,##0.##");

// The first line of both grids up to the bank; the second line (number,
// the six amounts, the due date under the note number).
QList<GridColumn> firstLine()
{
    // The indexes line up with secondLine's: ilja sits over jun and card_num over last_date, and
    // the unnamed column at 6 only holds that place over cost6. buildGrids attaches handlers by
    // index 1, 3 and 7, so inserting a column moves them.
    return {
        {.field = "ilja", .title = "일자", .width = 84},
        {.field = "grcd", .title = "코드", .width = 92, .editable = true, .maxLength = 4, .upper = true,
         .clears = {"grcd_name"}},
        {.field = "grcd_name", .title = "거래처명", .width = 120},
        {.field = "code", .title = "코드", .width = 92, .editable = true, .maxLength = 3, .clears = {"code_name"}},
        {.field = "code_name", .title = "현장명", .width = 130},
        {.field = "man", .title = "담당자", .width = 92},
        {.field = "", .title = "", .width = 92},
        {.field = "card_num", .title = "어음번호", .width = 100, .editable = true, .maxLength = 15},
        {.field = "bank", .title = "은행명", .width = 100, .editable = true, .maxLength = 20},
    };
}

QList<GridColumn> secondLine()
{
    return {
        {.field = "jun", .title = "번호"},
        {.field = "cost1", .title = "현금", .mask = kMoney, .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "cost2", .title = "어음", .mask = kMoney, .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "cost3", .title = "은행입금", .mask = kMoney, .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "cost4", .title = "할인", .mask = kMoney, .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "cost5", .title = "대체", .mask = kMoney, .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "cost6", .title = "영업외 이익", .mask = kMoney, .editable = true, .sum = true, .totalMask = "%.0n"},
        {.field = "last_date", .title = "만기일자", .editable = true, .maxLength = 10},
        {},
    };
}

} // namespace

Tipkum_f::Tipkum_f(QWidget* parent)
    : DayBookForm({.name = "Tipkum_f",
                   .caption = "입금 관리",
                   .bookName = kBookNames.value(session().BookMode),
                   .dayTab = "입금데이타",
                   .report = "deposit-journal",
                   .bookMode = session().BookMode,
                   .deletingText = "삭제중",
                   .deleteCancelledText = "",
                   .search =
                       [this] {
                           Tipkumfind_f find(book_.bookMode(), this);
                           Kit::execModal(&find);
                       }},
                  parent)
    , book_(session().BookMode)
{
    buildGrids();
}

int Tipkum_f::entryMode() const
{
    // Browse, New, ChangeAsked, Editing, DeleteAsked, Deleting.
    static constexpr int kModes[] = {0, 1, 2, 2, 0, 3};
    // Indexed in Phase's declared order, so a new phase needs an entry here. Editing (3) gives 2
    // like ChangeAsked, while DeleteAsked gives 0 until the password turns it into Deleting, which
    // gives 3.
    return kModes[int(phase())];
}

void Tipkum_f::buildGrids()
{
    QList<GridColumn> line1 = firstLine();
    line1 << GridColumn{.field = "memo", .title = "메모", .width = 150, .editable = true, .maxLength = 30,
                        .onEnter = [this](int) { return toSaveButton(); }};
    // memo was appended at index 9, so indexes 1 and 3 are still grcd and code from firstLine.
    line1[1].onEnter = [this](int r) { return customerEntered(r); };
    line1[3].onEnter = [this](int r) { return siteEntered(r); };
    QList<GridColumn> line2 = secondLine();
    line2[7].onEnter = [this](int r) { return dueDateEntered(r); };
    line2 << GridColumn{};
    grid()->setColumns(line1, line2);
    // Enter follows this order, not the columns': all six amounts come before the note number, due
    // date and bank.
    grid()->setEnterOrder(
        {"grcd", "code", "cost1", "cost2", "cost3", "cost4", "cost5", "cost6", "card_num", "last_date", "bank", "memo"});
    grid()->setTotalsLine(true);

    QList<GridColumn> h1 = firstLine();
    // The history only shows rows, so both of its lines lose every editable flag.
    for (GridColumn& c : h1)
        c.editable = false;
    h1 << GridColumn{.field = "memo", .title = "메모", .width = 150}
       << GridColumn{.field = "why", .title = "이유", .width = 150}
       << GridColumn{.field = "status", .title = "구분", .width = 40};
    QList<GridColumn> h2 = secondLine();
    for (GridColumn& c : h2)
        c.editable = false;
    // Three empty cells match memo, why and status, giving twelve cells on each line.
    h2 << GridColumn{} << GridColumn{} << GridColumn{};
    historyGrid()->setColumns(h1, h2);
}

// --- the day -------------------------------------------------------------------

void Tipkum_f::loadRows()
{
    // The base empties the grid first; append returns the new record's index, which putRow then
    // fills.
    for (const DepositRow& r : book_.loadDay(day()))
        putRow(grid(), grid()->rows()->append(), r);
}

void Tipkum_f::loadHistoryRows()
{
    for (const DepositRow& r : DepositBook::loadHistory(day()))
        putRow(historyGrid(), historyGrid()->rows()->append(), r);
}

DayResult Tipkum_f::saveRow(int record, bool isNew, bool replaceExisting)
{
    // remembered_ holds the amounts that remember took when the row was picked or last saved; they
    // go to the book with the reason for new rows and changes alike.
    return book_.save(rowAt(record), isNew ? DepositBook::Entry::New : DepositBook::Entry::Edit, {why(), remembered_},
                      replaceExisting);
}

DayResult Tipkum_f::removeRow(int record) { return book_.remove(rowAt(record), {why(), remembered_}); }

DepositRow Tipkum_f::rowAt(int record) const
{
    const GridModel* m = grid()->rows();
    DepositRow r;
    r.ilja = m->text(record, "ilja");
    r.jun = m->text(record, "jun");
    r.grcd = m->text(record, "grcd");
    r.grcd_name = m->text(record, "grcd_name");
    r.code = m->text(record, "code");
    r.code_name = m->text(record, "code_name");
    // Taken in cost1 to cost6 order, which putRow maps back as hyun, au, gi, hal, dea, lee; both
    // must keep that order for a row to round-trip.
    r.amounts = {m->number(record, "cost1"), m->number(record, "cost2"), m->number(record, "cost3"),
                 m->number(record, "cost4"), m->number(record, "cost5"), m->number(record, "cost6")};
    r.card_num = m->text(record, "card_num");
    r.bank = m->text(record, "bank");
    r.last_date = m->text(record, "last_date");
    r.memo = m->text(record, "memo");
    // man_code has no column: it lives in the model only and is set by the site lookup.
    r.man_code = m->text(record, "man_code");
    r.man = m->text(record, "man");
    return r;
}

void Tipkum_f::putRow(DataGrid* grid, int record, const DepositRow& r)
{
    GridModel* m = grid->rows();
    const DepositAmounts& a = r.amounts;
    // status and why have columns only in the history grid, so this one function fills both grids.
    for (const auto& [f, v] : QList<QPair<QString, QVariant>>{
             {"ilja", r.ilja}, {"jun", r.jun}, {"grcd", r.grcd}, {"grcd_name", r.grcd_name}, {"code", r.code},
             {"code_name", r.code_name}, {"cost1", a.hyun}, {"cost2", a.au}, {"cost3", a.gi}, {"cost4", a.hal},
             {"cost5", a.dea}, {"cost6", a.lee}, {"card_num", r.card_num}, {"bank", r.bank},
             {"last_date", r.last_date}, {"memo", r.memo}, {"man_code", r.man_code}, {"man", r.man},
             {"status", r.status}, {"why", r.why}})
        m->setValue(record, f, v);
}

// --- Enter in the cells ----------------------------------------------------------

int Tipkum_f::customerEntered(int record)
{
    GridModel* m = grid()->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "grcd");
    if (!RunCodeLookup(CodeLookup::Customer)) {
        // A failed lookup empties both cells and returns 0; on success, LookupKey and LookupName
        // hold the chosen customer.
        clearCells(record, {"grcd", "grcd_name"});
        return 0;
    }
    m->setValue(record, "grcd", s.LookupKey);
    m->setValue(record, "grcd_name", s.LookupName);
    return 1;
}

// Only sites that carry a receivable: per-site ones, or 000 of a customer
// kept as a whole.
int Tipkum_f::siteEntered(int record)
{
    GridModel* m = grid()->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "code");
    // LookupAux1 carries the customer in and comes back holding the staff code that goes into
    // man_code.
    s.LookupAux1 = m->text(record, "grcd");
    if (!RunCodeLookup(CodeLookup::ReceivableSite)) {
        clearCells(record, {"code", "code_name"});
        return 0;
    }
    m->setValue(record, "code", s.LookupKey);
    m->setValue(record, "code_name", s.LookupName);
    m->setValue(record, "man_code", s.LookupAux1);
    m->setValue(record, "man", DepositBook::site(m->text(record, "grcd"), s.LookupKey).man_name);
    // Only a new row is numbered; a changed row keeps its jun. An empty nextJun means the day has
    // no number left: the message is shown and 0 returned, with the site cells filled and jun
    // still blank.
    if (phase() == Phase::New) {
        const QString jun = book_.nextJun(m->text(record, "ilja"));
        if (jun.isEmpty()) {
            Messages::info(this, DepositBook::message(DepositResult::DayFull));
            return 0;
        }
        m->setValue(record, "jun", jun);
    }
    return 1;
}

// The due date of a note, picked in the calendar; without a note amount
// there is nothing to pick.
int Tipkum_f::dueDateEntered(int record)
{
    GridModel* m = grid()->rows();
    // cost2 is the note amount; at 0 there is no due date to pick, and the Enter is still
    // accepted.
    if (m->number(record, "cost2") == 0)
        return 1;
    TCalendarDlg& calendar = TCalendarDlg::instance();
    if (calendar.choose(this))
        m->setValue(record, "last_date", calendar.pickedText());
    // A cancelled calendar leaves last_date as typed; either way, the window and grid take the
    // focus back.
    activateWindow();
    grid()->setFocus();
    return 1;
}
