/*
 * Runs the 자료이동 form: the upper grid (gridhord) holds the source rows found by "조  회", and the
 * lower grid (gridhord1) holds the target rows for the same filter. A search stores its filter in
 * searched_ and loads both grids. Moving, proposing, changing customers and saving hand-entered
 * rows each go through move_ and then rebuild the lower grid from it with reloadTarget. Hand entry
 * keeps its state in editing_ (the stored key, empty for a new row) and editedRecord_ (the grid
 * record). Every code lookup uses session(): LookupKey and LookupAux1 are set before
 * RunCodeLookup, and LookupKey, LookupName and the Aux fields are read back after it.
 */
#include "tax/ui/Ttax_move_f.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "dialogs/CalendarDlg.h"
#include "tax/ui/Ttax_f.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The columns both grids share; the lower grid adds the invoice link.
QList<GridColumn> rowColumns(bool editable)
{
    // A column can be edited only when the grid is editable and the column is marked editable.
    // With rowColumns(false) every column is read-only, and the unwrapped name columns are
    // read-only in both grids.
    const auto e = [editable](GridColumn c) {
        c.editable = editable && c.editable;
        return c;
    };
    // buildGrids attaches Enter hooks by position (0 ilja, 2 grcd, 4 code, 6 remi_code, 11 vat, 13
    // vatkum, 14 hap, 15 memo), so inserting or reordering entries here moves those hooks to the
    // wrong columns.
    return {
        e({.field = "ilja", .title = "일자", .width = 84, .editable = true, .maxLength = 10}),
        e({.field = "seq", .title = "순번", .width = 36, .editable = true, .maxLength = 2}),
        e({.field = "grcd", .title = "코드", .width = 48, .editable = true, .maxLength = 4, .upper = true}),
        {.field = "grcd_name", .title = "거래처명", .width = 120},
        e({.field = "code", .title = "코드", .width = 40, .editable = true, .maxLength = 3}),
        {.field = "code_name", .title = "현장명", .width = 140},
        e({.field = "remi_code", .title = "코드", .width = 44, .editable = true, .maxLength = 4}),
        {.field = "standard", .title = "규격", .width = 76},
        {.field = "kind", .title = "종 류", .width = 60},
        e({.field = "m3", .title = "수량", .width = 64, .mask = "#,##0.00", .editable = true, .sum = true}),
        e({.field = "danga", .title = "단가", .width = 64, .mask = "#,##0", .editable = true}),
        e({.field = "vat", .title = "구분", .width = 34, .editable = true, .maxLength = 1, .upper = true}),
        e({.field = "kum", .title = "금액", .width = 90, .mask = "#,##0.##", .editable = true, .sum = true}),
        e({.field = "vatkum", .title = "세액", .width = 80, .mask = "#,##0.##", .editable = true, .sum = true}),
        e({.field = "hap", .title = "합계", .width = 90, .mask = "#,##0.##", .editable = true, .sum = true}),
        e({.field = "memo", .title = "메모", .width = 120, .editable = true, .maxLength = 30}),
    };
}

// Also writes fields that have no column here (man_code, man_name, misu, kawn_sa, and in the upper
// grid tax_ilja/tax_seq); rowAt reads them back when a target row is saved or proposed.
void putRow(GridModel* m, int record, const TaxRow& r)
{
    const QList<QPair<QString, QVariant>> values = {
        {"ilja", r.ilja}, {"seq", r.seq}, {"grcd", r.grcd}, {"grcd_name", r.grcd_name}, {"code", r.code},
        {"code_name", r.code_name}, {"remi_code", r.remi_code}, {"standard", r.standard}, {"kind", r.kind},
        {"m3", r.m3}, {"danga", r.danga}, {"vat", r.vat}, {"kum", r.kum}, {"vatkum", r.vatkum}, {"hap", r.hap},
        {"memo", r.memo}, {"man_code", r.man_code}, {"man_name", r.man_name}, {"misu", r.misu},
        {"kawn_sa", r.kawn_sa}, {"tax_ilja", r.tax_ilja}, {"tax_seq", r.tax_seq}};
    for (const auto& [f, v] : values)
        m->setValue(record, f, v);
}

// Replaces the grid's content with the rows in list order. An empty list leaves the grid with no
// current record, which switches off the buttons whose rules test currentRecord() or size().
void loadRows(DataGrid* grid, const QList<TaxRow>& rows)
{
    GridModel* m = grid->rows();
    m->clear();
    for (const TaxRow& r : rows)
        putRow(m, m->append(), r);
    if (m->size() > 0)
        grid->setCurrentRecord(0);
}

// Takes a widget out of whatever layout under `root` holds it.
bool detach(QLayout* root, QWidget* w)
{
    if (!root)
        return false;
    // indexOf looks only at this layout's direct items, so widgets in nested layouts are found by
    // the recursion below.
    if (root->indexOf(w) >= 0) {
        root->removeWidget(w);
        return true;
    }
    for (int i = 0; i < root->count(); ++i)
        if (detach(root->itemAt(i)->layout(), w))
            return true;
    return false;
}

} // namespace

// BookMode 2 picks the cooperative title and chain 2 for move_; any other mode uses the tax book
// title and chain 1.
Ttax_move_f::Ttax_move_f(QWidget* parent)
    : EntryForm(QStringLiteral("Ttax_move_f"),
                session().BookMode == 2 ? QStringLiteral("조합 자료이동") : QStringLiteral("세금계산서 자료이동"), parent)
    , move_(session().BookMode == 2 ? 2 : 1)
{
    addField({.name = "hy01", .label = "부터", .kind = FieldKind::Date, .free = true});
    addField({.name = "hy02", .label = "까지", .kind = FieldKind::Date, .free = true, .sameLine = true});

    // The customer panel feeds only a by-customer search, and its site lookup uses ReceivableSite.
    // The change panel below uses the plain Site lookup for the customer and site that rows are
    // moved to.
    customerPanel_ = beginSection(QStringLiteral("cust_pan"));
    addField({.name = "cu01", .label = "거래처", .kind = FieldKind::Upper, .width = 4,
              .onEnter = [this] { return customerEntered("cu01", "cu02", "cu03"); }, .free = true});
    addField({.name = "cu02", .readOnly = true, .free = true, .sameLine = true, .pixels = 180});
    addField({.name = "cu03", .label = "현  장", .kind = FieldKind::Code, .width = 3,
              .onEnter = [this] { return siteEntered("cu01", "cu03", "cu04", CodeLookup::ReceivableSite); },
              .free = true});
    addField({.name = "cu04", .readOnly = true, .free = true, .sameLine = true, .pixels = 220});
    endSection();

    changePanel_ = beginSection(QStringLiteral("chg_pan"), QStringLiteral("변 경"));
    addField({.name = "cu01_1", .label = "거래처", .kind = FieldKind::Upper, .width = 4,
              .onEnter = [this] { return customerEntered("cu01_1", "cu02_1", "cu03_1"); }, .free = true});
    addField({.name = "cu02_1", .readOnly = true, .free = true, .sameLine = true, .pixels = 180});
    addField({.name = "cu03_1", .label = "현  장", .kind = FieldKind::Code, .width = 3,
              .onEnter = [this] { return siteEntered("cu01_1", "cu03_1", "cu04_1", CodeLookup::Site); }, .free = true});
    addField({.name = "cu04_1", .readOnly = true, .free = true, .sameLine = true, .pixels = 220});
    endSection();
    {
        auto* ok = new QPushButton(QStringLiteral("확 인"), changePanel_);
        ok->setObjectName(QStringLiteral("chg_ok"));
        connect(ok, &QPushButton::clicked, this, [this] { run([this] { changeConfirmed(); }); });
        auto* no = new QPushButton(QStringLiteral("취 소"), changePanel_);
        no->setObjectName(QStringLiteral("chg_cancel"));
        connect(no, &QPushButton::clicked, this, [this] { changePanel_->hide(); });
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(ok);
        row->addWidget(no);
        // Row 100 puts the button row below whatever grid rows the section's fields occupy.
        static_cast<QGridLayout*>(changePanel_->layout())->addLayout(row, 100, 0, 1, 2);
    }

    addButton("fndbtn", "조  회", Browse, [this] { search(); });
    addButton("clrbtn", "취  소", Browse, [this] { clearAll(); });
    addButton("selbtn", "선 택 이 동", Browse, [this] { moveChosen(false); });
    addButton("allbtn", "모 두 이 동", Browse, [this] { moveChosen(true); });
    addButton("newbtn", "등  록", Browse, [this] { newRow(); });
    addButton("edtbtn", "수  정", Browse, [this] { editRow(); });
    addButton("savbtn", "저  장", New | Edit, [this] { saveRow(); });
    addButton("canbtn", "취  소", New | Edit, [this] { cancelRow(); });
    addButton("delbtn", "삭   제", Browse, [this] { removeRow(); });
    addButton("taxbtn", "계산서 이동", Browse, [this] { propose(1); });
    addButton("tax4btn", "계산서 이동(4)", Browse, [this] { propose(4); });
    addButton("chgbtn", "변 경", Browse, [this] { showChangePanel(); });
    addCloseButton("clsbtn", "닫  기");

    buildGrids();
    // Moving needs at least one source row; changing or deleting needs a current record in the
    // lower grid.
    setButtonRule("selbtn", [this] { return gridhord->rows()->size() > 0; });
    setButtonRule("allbtn", [this] { return gridhord->rows()->size() > 0; });
    setButtonRule("edtbtn", [this] { return gridhord1->currentRecord() >= 0; });
    setButtonRule("delbtn", [this] { return gridhord1->currentRecord() >= 0; });
    followGrid(gridhord);
    followGrid(gridhord1);

    // The search area: the period, the kind of search and its buttons.
    QWidget* fields = fieldPanel();
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* kindBox = new QGroupBox(QStringLiteral("구분"), top);
    kindBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* kindLayout = new QHBoxLayout(kindBox);
    byDate_ = new QRadioButton(QStringLiteral("일자"), kindBox);
    byDate_->setObjectName(QStringLiteral("gubun0"));
    byCustomer_ = new QRadioButton(QStringLiteral("거래처"), kindBox);
    byCustomer_->setObjectName(QStringLiteral("gubun1"));
    kindLayout->addWidget(byDate_);
    kindLayout->addWidget(byCustomer_);
    byDate_->setChecked(true);
    // A click on 거래처, also when it is chosen already, opens the customer panel afresh.
    connect(byCustomer_, &QRadioButton::clicked, this, [this] { byCustomerChanged(); });
    connect(byDate_, &QRadioButton::clicked, this, [this] { byCustomerChanged(); });
    // The field panel leaves the body and goes beside the 구분 radio group. fndbtn and clrbtn are
    // pulled out of wherever addButton placed them and stacked to the right.
    body()->removeWidget(fields);
    topLayout->addWidget(kindBox);
    topLayout->addWidget(fields, 1);
    auto* searchButtons = new QVBoxLayout;
    for (const char* b : {"fndbtn", "clrbtn"}) {
        detach(layout(), button(b));
        searchButtons->addWidget(button(b));
    }
    topLayout->addLayout(searchButtons);

    // The splitter lets the user divide the height between the source grid and the target grid.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(gridhord);
    split->addWidget(gridhord1);
    auto* main = new QWidget(this);
    auto* v = new QVBoxLayout(main);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(top);
    v->addWidget(split, 1);
    body()->addWidget(main, 1);

    // Both panels start hidden: the customer panel opens on a 거래처 click, and the change panel
    // opens with "변 경".
    customerPanel_->hide();
    changePanel_->hide();
    resize(1280, 720);
    setState(Browse);
}

void Ttax_move_f::buildGrids()
{
    // The source grid is never editable; multi-selection feeds "선 택 이 동".
    gridhord = new DataGrid(QStringLiteral("gridhord"), this);
    gridhord->setColumns(rowColumns(false));
    gridhord->setMultiSelection(true);
    gridhord->setTotalsLine(true, QStringLiteral("합계"));

    gridhord1 = new DataGrid(QStringLiteral("gridhord1"), this);
    QList<GridColumn> cols = rowColumns(true);
    cols[0].onEnter = [this](int r) { return dayEntered(r); };
    cols[2].onEnter = [this](int r) { return customerCellEntered(r); };
    cols[4].onEnter = [this](int r) { return siteCellEntered(r); };
    cols[6].onEnter = [this](int r) { return specCellEntered(r); };
    cols[11].onEnter = [this](int r) { return vatCellEntered(r); };
    cols[13].onEnter = [this](int r) { return totalCellEntered(r); };
    cols[14].onEnter = [this](int r) { return totalCellEntered(r); };
    cols[15].onEnter = [this](int r) { return memoCellEntered(r); };
    // The invoice link columns exist only in the lower grid and are not passed through the
    // editable filter, so they stay read-only.
    cols << GridColumn{.field = "tax_ilja", .title = "일자(세금)", .width = 84}
         << GridColumn{.field = "tax_seq", .title = "순번(세금)", .width = 64};
    gridhord1->setColumns(cols);
    gridhord1->setTotalsLine(true, QStringLiteral("합계"));
    // A non-blank tax_ilja marks a row already on an invoice. The other rows alternate by record:
    // record 0 yellow, record 1 white, record 2 yellow.
    gridhord1->rows()->setRowColor([this](int record) {
        // Invoiced rows stand apart from the rows an invoice can still take.
        if (!gridhord1->rows()->text(record, "tax_ilja").trimmed().isEmpty())
            return QColor(226, 232, 240);
        return record % 2 == 0 ? QColor(254, 252, 186) : QColor(Qt::white);
    });
}

// Each first showing resets the period to today and empties both grids.
void Ttax_move_f::firstShow()
{
    field("hy01")->setDate(QDate::currentDate());
    field("hy02")->setDate(QDate::currentDate());
    gridhord->rows()->clear();
    gridhord1->rows()->clear();
    setState(Browse);
    field("hy01")->setFocus();
}

// Clearing the fields when 거래처 is switched on also empties cu02/cu04, so search requires fresh
// lookups. Switching back to 일자 only hides the panel.
void Ttax_move_f::byCustomerChanged()
{
    const bool on = byCustomer_->isChecked();
    if (on)
        for (const char* f : {"cu01", "cu02", "cu03", "cu04"})
            field(f)->clear();
    customerPanel_->setVisible(on);
    if (on)
        field("cu01")->setFocus();
}

// --- searching and moving ------------------------------------------------------------

void Ttax_move_f::search()
{
    // Both dates are checked, in order, before the search kind is looked at. Focus goes to the
    // first invalid one.
    for (const char* f : {"hy01", "hy02"})
        if (!field(f)->date().isValid()) {
            Messages::info(this, QStringLiteral("일자를 바르게 입력하십시오."));
            field(f)->setFocus();
            return;
        }
    TaxMove::Filter f{field("hy01")->value(), field("hy02")->value()};
    if (byCustomer_->isChecked()) {
        // Only codes confirmed by their lookups count.
        if (field("cu02")->value().isEmpty() || field("cu04")->value().isEmpty()) {
            Messages::info(this, QStringLiteral("거래처와 현장을 입력하고 Enter를 누르시오."));
            // Focus goes to the customer code if its name is still empty, otherwise to the site
            // code.
            field(field("cu02")->value().isEmpty() ? "cu01" : "cu03")->setFocus();
            return;
        }
        f.byCustomer = true;
        f.grcd = field("cu01")->value().trimmed();
        f.code = field("cu03")->value().trimmed();
    }
    // The filter is stored before loading, because reloadTarget, propose, showChangePanel and
    // changeConfirmed all work from searched_.
    searched_ = f;
    loadRows(gridhord, move_.sourceRows(f));
    reloadTarget();
    customerPanel_->hide();
}

// Keeps the lower grid's current position by index when it still fits after the reload. An empty
// searched_.from (no search yet, or after clearAll) gives an empty grid without asking move_.
void Ttax_move_f::reloadTarget()
{
    const int at = gridhord1->currentRecord();
    loadRows(gridhord1, searched_.from.isEmpty() ? QList<TaxRow>() : move_.targetRows(searched_));
    if (at >= 0 && at < gridhord1->rows()->size())
        gridhord1->setCurrentRecord(at);
}

void Ttax_move_f::clearAll()
{
    field("hy01")->clear();
    field("hy02")->clear();
    gridhord->rows()->clear();
    gridhord1->rows()->clear();
    searched_ = TaxMove::Filter();
    refreshButtons();
}

// With all set, every source record is taken; otherwise only the selected ones. Rows are
// identified to move_ by their ilja and seq text.
void Ttax_move_f::moveChosen(bool all)
{
    QList<int> records;
    if (all) {
        for (int i = 0; i < gridhord->rows()->size(); ++i)
            records << i;
    } else {
        records = gridhord->selectedRecords();
    }
    if (records.isEmpty()) {
        Messages::info(this, QStringLiteral("선택된 자료가 없습니다."));
        return;
    }
    QList<RowKey> keys;
    for (int r : std::as_const(records))
        keys << RowKey{gridhord->rows()->text(r, "ilja"), gridhord->rows()->text(r, "seq")};
    // The current source record is remembered before the move and restored only when no duplicate
    // is reported.
    const int current = gridhord->currentRecord();
    const TaxMove::MoveResult result = move_.move(keys);
    // The target grid is reloaded even when a duplicate stops the move, so rows moved before the
    // stop still show.
    reloadTarget();
    if (result.duplicate) {
        Messages::info(this, TaxMove::duplicateMessage(*result.duplicate, all));
        return;
    }
    if (current >= 0)
        gridhord->setCurrentRecord(current);
    setStatusText(QStringLiteral("%1 건 이동").arg(result.moved));
}

// --- hand entry --------------------------------------------------------------------------

TaxRow Ttax_move_f::rowAt(int record) const
{
    // Key and code fields are trimmed, text fields are taken as they stand, and amounts go through
    // number().
    const GridModel* m = gridhord1->rows();
    TaxRow r;
    r.ilja = m->text(record, "ilja").trimmed();
    r.seq = m->text(record, "seq").trimmed();
    r.grcd = m->text(record, "grcd").trimmed();
    r.grcd_name = m->text(record, "grcd_name");
    r.code = m->text(record, "code").trimmed();
    r.code_name = m->text(record, "code_name");
    r.remi_code = m->text(record, "remi_code").trimmed();
    r.kind = m->text(record, "kind");
    r.standard = m->text(record, "standard");
    r.m3 = m->number(record, "m3");
    r.danga = m->number(record, "danga");
    r.vat = m->text(record, "vat");
    r.kum = m->number(record, "kum");
    r.vatkum = m->number(record, "vatkum");
    r.hap = m->number(record, "hap");
    r.memo = m->text(record, "memo");
    r.man_code = m->text(record, "man_code");
    r.man_name = m->text(record, "man_name");
    r.misu = m->text(record, "misu");
    r.kawn_sa = m->text(record, "kawn_sa");
    r.tax_ilja = m->text(record, "tax_ilja");
    r.tax_seq = m->text(record, "tax_seq");
    return r;
}

QList<TaxRow> Ttax_move_f::targetRows() const
{
    QList<TaxRow> rows;
    for (int i = 0; i < gridhord1->rows()->size(); ++i)
        rows << rowAt(i);
    return rows;
}

// A reset editing_ marks the row as new; dayEntered relies on this to give it a hand-made sequence
// number.
void Ttax_move_f::newRow()
{
    editing_.reset();
    editedRecord_ = gridhord1->rows()->append();
    setState(New);
    gridhord1->setEditable(true);
    gridhord1->setCurrentRecord(editedRecord_, QStringLiteral("ilja"));
    gridhord1->setFocus();
}

void Ttax_move_f::editRow()
{
    const int r = gridhord1->currentRecord();
    if (r < 0)
        return;
    // The stored key is captured before any cell is edited, so save can find the stored row even
    // if ilja or seq are changed in the grid.
    editing_ = RowKey{gridhord1->rows()->text(r, "ilja"), gridhord1->rows()->text(r, "seq")};
    editedRecord_ = r;
    setState(Edit);
    gridhord1->setEditable(true);
    gridhord1->setCurrentRecord(r, QStringLiteral("ilja"));
    gridhord1->setFocus();
}

void Ttax_move_f::saveRow()
{
    // Nothing happens unless a record is being added or changed and it is still in the grid.
    if (editedRecord_ < 0 || editedRecord_ >= gridhord1->rows()->size())
        return;
    // The grid is locked while the row is saved. Each branch below either unlocks it again or
    // leaves Browse state with it locked.
    gridhord1->setEditable(false);
    const TaxRow row = rowAt(editedRecord_);
    const TaxMove::EditResult r = move_.save(row, editing_);
    // A row already on an invoice cannot be saved; cancelRow then rebuilds the grid and drops the
    // edits.
    if (r == TaxMove::EditResult::Invoiced) {
        Messages::info(this, TaxMove::message(r));
        cancelRow();
        return;
    }
    if (r != TaxMove::EditResult::Saved) {
        Messages::info(this, TaxMove::message(r));
        // Still adding or changing: the row stays in the grid to be mended.
        gridhord1->setEditable(true);
        gridhord1->setFocus();
        return;
    }
    editing_.reset();
    editedRecord_ = -1;
    setState(Browse);
    reloadTarget();
}

// Reloading rebuilds the grid from move_, which removes an appended new row and reverts the cells
// of a changed row.
void Ttax_move_f::cancelRow()
{
    gridhord1->setEditable(false);
    editing_.reset();
    editedRecord_ = -1;
    setState(Browse);
    reloadTarget();
}

void Ttax_move_f::removeRow()
{
    const int r = gridhord1->currentRecord();
    if (r < 0)
        return;
    // Nothing is removed unless the user confirms. The grid is reloaded whatever the result.
    if (!Messages::confirm(this, QStringLiteral("삭제하겠습니까?")))
        return;
    const TaxMove::EditResult result =
        move_.remove({gridhord1->rows()->text(r, "ilja"), gridhord1->rows()->text(r, "seq")});
    if (result != TaxMove::EditResult::Saved)
        Messages::info(this, TaxMove::message(result, true));
    reloadTarget();
}

// --- proposals and change of customer ---------------------------------------------------

void Ttax_move_f::propose(int lines)
{
    // The proposal is built from the last search and the rows currently shown in the lower grid.
    // The lines argument is 1 for "계산서 이동" and 4 for "계산서 이동(4)".
    const TaxMove::Proposal p = move_.propose(searched_, targetRows(), lines);
    if (p.result != TaxMove::ProposalResult::Proposed) {
        Messages::info(this, TaxMove::message(p.result));
        return;
    }
    // The run's invoice window is used when it exists. Otherwise a window owned here is made, and
    // it is destroyed when propose returns.
    Ttax_f* invoice = Ttax_f::instance();
    std::unique_ptr<Ttax_f> own;
    if (!invoice) {
        own = std::make_unique<Ttax_f>(this);
        invoice = own.get();
    }
    invoice->proposeAndShow(p.invoice);
    // The reload shows the rows as move_ holds them after the invoice window returns.
    reloadTarget();
}

void Ttax_move_f::showChangePanel()
{
    // A change of customer works only on rows found by a by-customer search.
    if (!searched_.byCustomer) {
        Messages::info(this, TaxMove::message(TaxMove::ChangeResult::NoCustomerSearch));
        return;
    }
    for (const char* f : {"cu01_1", "cu02_1", "cu03_1", "cu04_1"})
        field(f)->clear();
    changePanel_->show();
    field("cu01_1")->setFocus();
}

void Ttax_move_f::changeConfirmed()
{
    // As with the search, only a customer and a site confirmed by their lookups (names filled) are
    // accepted.
    if (field("cu02_1")->value().isEmpty() || field("cu04_1")->value().isEmpty()) {
        Messages::info(this, QStringLiteral("거래처와 현장을 입력하고 Enter를 누르시오."));
        return;
    }
    // Every row in the lower grid is passed, not only the current one. The panel closes only when
    // the change succeeds.
    QList<RowKey> keys;
    for (int i = 0; i < gridhord1->rows()->size(); ++i)
        keys << RowKey{gridhord1->rows()->text(i, "ilja"), gridhord1->rows()->text(i, "seq")};
    const TaxMove::Change c =
        move_.changeCustomer(searched_, keys, field("cu01_1")->value().trimmed(), field("cu03_1")->value().trimmed());
    if (c.result != TaxMove::ChangeResult::Changed) {
        Messages::info(this, TaxMove::message(c.result));
        return;
    }
    changePanel_->hide();
    reloadTarget();
    setStatusText(QStringLiteral("%1 건 변경").arg(c.changed));
}

// --- lookups -----------------------------------------------------------------------------

bool Ttax_move_f::customerEntered(const QString& code, const QString& name, const QString& next)
{
    // LookupKey carries the typed code into the lookup and the confirmed code out of it. On
    // failure only the name is cleared; both paths return false.
    Session& s = session();
    s.LookupKey = field(code)->value().trimmed();
    if (!RunCodeLookup(CodeLookup::Customer)) {
        field(name)->clear();
        return false;
    }
    field(code)->setValue(s.LookupKey);
    field(name)->setValue(s.LookupName);
    // The site belongs to the customer, so the site code is cleared whenever a customer is
    // confirmed.
    field(next)->clear();
    field(next)->setFocus();
    return false;
}

bool Ttax_move_f::siteEntered(const QString& customer, const QString& code, const QString& name, int kind)
{
    Session& s = session();
    s.LookupKey = field(code)->value().trimmed();
    // LookupAux1 passes the customer code so the lookup can limit sites to that customer.
    s.LookupAux1 = field(customer)->value().trimmed();
    if (!RunCodeLookup(kind)) {
        field(name)->clear();
        return false;
    }
    field(code)->setValue(s.LookupKey);
    field(name)->setValue(s.LookupName);
    // After a search-panel site, focus goes to "조  회"; after a change-panel site, it goes to that
    // panel's "확 인".
    if (code == QLatin1String("cu03"))
        button(QStringLiteral("fndbtn"))->setFocus();
    else
        changePanel_->findChild<QPushButton*>(QStringLiteral("chg_ok"))->setFocus();
    return false;
}

int Ttax_move_f::dayEntered(int record)
{
    GridModel* m = gridhord1->rows();
    TCalendarDlg& calendar = TCalendarDlg::instance();
    // The calendar is opened on every Enter. A cancelled pick keeps whatever date the cell already
    // holds.
    if (calendar.choose(this))
        m->setValue(record, "ilja", calendar.pickedText());
    gridhord1->setFocus();
    const QString day = m->text(record, "ilja").trimmed();
    // The day must be in yyyy-MM-dd form; otherwise 0 is returned and seq is left alone.
    if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid())
        return 0;
    // A new row, or a changed row moved to another day, takes a hand-made number.
    if (!editing_ || editing_->ilja != day) {
        const QString seq = move_.nextHandSeq(day);
        if (seq.isEmpty()) {
            Messages::info(this, QStringLiteral("이 날짜에는 더 이상 순번이 없습니다."));
            return 0;
        }
        m->setValue(record, "seq", seq);
    }
    return 1;
}

int Ttax_move_f::customerCellEntered(int record)
{
    GridModel* m = gridhord1->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "grcd").trimmed();
    const bool found = RunCodeLookup(CodeLookup::Customer);
    gridhord1->setFocus();
    if (!found)
        return 0;
    // The lookup may hand back a different code than the one typed. A changed customer clears the
    // site, manager and receivable fields that belonged to the old one.
    if (s.LookupKey != m->text(record, "grcd")) {
        // Another customer: its site must be chosen again.
        for (const char* f : {"code", "code_name", "misu", "man_code", "man_name"})
            m->setValue(record, f, QString());
    }
    m->setValue(record, "grcd", s.LookupKey);
    m->setValue(record, "grcd_name", s.LookupName);
    // For a customer lookup, LookupAux1 and LookupAux2 return the VAT kind and kawn_sa for the
    // row.
    m->setValue(record, "vat", s.LookupAux1);
    m->setValue(record, "kawn_sa", s.LookupAux2);
    return 1;
}

int Ttax_move_f::siteCellEntered(int record)
{
    GridModel* m = gridhord1->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "code").trimmed();
    // LookupAux1 goes in as the customer code and comes back as the site's man_code; the same
    // session field is used both ways.
    s.LookupAux1 = m->text(record, "grcd").trimmed();
    const bool found = RunCodeLookup(CodeLookup::Site);
    gridhord1->setFocus();
    if (!found)
        return 0;
    m->setValue(record, "code", s.LookupKey);
    m->setValue(record, "code_name", s.LookupName);
    m->setValue(record, "man_code", s.LookupAux1);
    m->setValue(record, "misu", s.LookupAux2);
    // The manager's name is not returned by the lookup, so it is read from r_hyunjang by customer
    // and confirmed site code.
    const Rows site = Sql::select(QStringLiteral("select man_name from r_hyunjang where grcd = ? and code = ?"),
                                  {m->text(record, "grcd"), s.LookupKey});
    m->setValue(record, "man_name", site.text(0, "man_name"));
    return 1;
}

int Ttax_move_f::specCellEntered(int record)
{
    GridModel* m = gridhord1->rows();
    Session& s = session();
    s.LookupKey = m->text(record, "remi_code").trimmed();
    // For a spec lookup, LookupName gives the standard and LookupAux2 gives the kind.
    const bool found = RunCodeLookup(CodeLookup::Spec);
    gridhord1->setFocus();
    if (!found)
        return 0;
    m->setValue(record, "remi_code", s.LookupKey);
    m->setValue(record, "standard", s.LookupName);
    m->setValue(record, "kind", s.LookupAux2);
    return 1;
}

int Ttax_move_f::vatCellEntered(int record)
{
    // The amounts are recomputed by move_'s rules from the whole row as it stands in the grid, and
    // the four affected cells are written back.
    TaxRow r = rowAt(record);
    TaxMove::computeHandAmounts(r);
    GridModel* m = gridhord1->rows();
    m->setValue(record, "vat", r.vat);
    m->setValue(record, "kum", r.kum);
    m->setValue(record, "vatkum", r.vatkum);
    m->setValue(record, "hap", r.hap);
    return 1;
}

int Ttax_move_f::totalCellEntered(int record)
{
    GridModel* m = gridhord1->rows();
    // Used for both the 세액 and 합계 columns: for example, kum 10000 and vatkum 1000 give hap 11000.
    // Any hand-typed total is overwritten.
    m->setValue(record, "hap", double((long double)m->number(record, "kum") + m->number(record, "vatkum")));
    return 1;
}

// Memo is the last editable column, so Enter there moves to "저  장".
int Ttax_move_f::memoCellEntered(int)
{
    button(QStringLiteral("savbtn"))->setFocus();
    return 0;
}
