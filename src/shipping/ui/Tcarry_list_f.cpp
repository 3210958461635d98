/*
 * Shows, edits and prints haulage fee rows. A list arrives either from showClosing after a closing
 * run or from the search panel (period plus an optional truck). from_, to_ and truck_ remember
 * that list's query, which save and cancel rerun and print passes on. Rows can be added, changed
 * and deleted only after searching one truck (truck_ not empty). addRow and changeRow record mode_
 * and editRecord_ and open the grid for editing. Enter in each column then runs that column's
 * handler, which checks the cell, fills dependent columns and recomputes the fee. save writes the
 * row through HaulageFees and reloads, and cancel drops an added row and reloads.
 */
#include "shipping/ui/Tcarry_list_f.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/defs/Tqr_carry_list_f.h"
#include "reports/ui/ReportOutput.h"
#include "shipping/HaulageFees.h"
#include "shipping/TruckStatus.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Total rows are painted silver, and even-numbered records use the light tint.
const QColor kSilver(192, 192, 192);
const QColor kTint(254, 252, 186);

// Auto-default is off so an Enter typed in a grid cell or a search field is not taken as a click
// on a focused button.
QPushButton* button(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Turns text into a yyyy-MM-dd day. Text that does not parse in exactly that form, such as a
// one-digit month, gives an empty string.
QString day(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

Tcarry_list_f::Tcarry_list_f(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tcarry_list_f"));
    setWindowTitle(QStringLiteral("운반비 내역"));

    btnAdd = button(this, QStringLiteral("&1.등록"), QStringLiteral("btnAdd"));
    btnChange = button(this, QStringLiteral("&2.수정"), QStringLiteral("btnChange"));
    btnDelete = button(this, QStringLiteral("&3.삭제"), QStringLiteral("btnDelete"));
    btnSearch = button(this, QStringLiteral("&4.조회"), QStringLiteral("btnSearch"));
    btnSave = button(this, QStringLiteral("&5.저장"), QStringLiteral("btnSave"));
    btnCancel = button(this, QStringLiteral("&6.취소"), QStringLiteral("btnCancel"));
    btnPrint = button(this, QStringLiteral("&5.출력"), QStringLiteral("btnPrint"));
    btnClose = button(this, QStringLiteral("&8.닫기"), QStringLiteral("btnClose"));
    // Every action button runs its handler through Kit::guarded.
    const auto on = [this](QPushButton* b, void (Tcarry_list_f::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Kit::guarded(this, [this, handler] { (this->*handler)(); }); });
    };
    on(btnAdd, &Tcarry_list_f::addRow);
    on(btnChange, &Tcarry_list_f::changeRow);
    on(btnDelete, &Tcarry_list_f::deleteRow);
    on(btnSearch, &Tcarry_list_f::openSearch);
    on(btnSave, &Tcarry_list_f::save);
    on(btnCancel, &Tcarry_list_f::cancel);
    on(btnPrint, &Tcarry_list_f::print);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnChange, btnDelete, btnSearch, btnSave, btnCancel, btnPrint, btnClose})
        buttons->addWidget(b);
    buttons->addStretch();

    // The search panel, hidden until "&4.조회".
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel_search"));
    panel_->setFrameShape(QFrame::StyledPanel);
    hy01 = new Field(FieldSpec{.name = QStringLiteral("hy01"), .kind = FieldKind::Date, .width = 10}, panel_);
    hy02 = new Field(FieldSpec{.name = QStringLiteral("hy02"), .kind = FieldKind::Date, .width = 10}, panel_);
    edt_carnum = new ListField(FieldSpec{.name = QStringLiteral("edt_carnum"), .kind = FieldKind::List}, panel_);
    edt_carnum->setMinimumWidth(120);
    for (QWidget* w : {static_cast<QWidget*>(hy01), static_cast<QWidget*>(hy02), static_cast<QWidget*>(edt_carnum)})
        w->installEventFilter(this);
    auto* ok = button(panel_, QStringLiteral("확  인"), QStringLiteral("btnOk"));
    auto* hide = button(panel_, QStringLiteral("취  소"), QStringLiteral("btnHide"));
    on(ok, &Tcarry_list_f::search);
    connect(hide, &QPushButton::clicked, panel_, &QWidget::hide);
    auto* pl = new QHBoxLayout(panel_);
    Kit::addPeriod(pl, hy01, hy02);
    pl->addSpacing(16);
    pl->addWidget(new QLabel(QStringLiteral("차량코드"), panel_));
    pl->addWidget(edt_carnum);
    pl->addWidget(ok);
    pl->addWidget(hide);
    pl->addStretch();
    panel_->hide();

    gridhord = new DataGrid(QStringLiteral("gridhord"), this);
    const QString n = QStringLiteral("#,##0.##");
    // Any other cell: the fee again, then the next cell.
    const auto plain = [this](int r) {
        recompute(r);
        return 1;
    };
    // Each column's onEnter returns 1 to move on to the next cell in the enter order and 0 to keep
    // the cursor where it is.
    gridhord->setColumns({
        {.field = "ilja", .title = QStringLiteral("일  자"), .width = 86, .editable = true, .maxLength = 10,
         .onEnter = [this](int r) { return enterDate(r); }},
        {.field = "seq", .title = QStringLiteral("순번"), .width = 40, .editable = true, .maxLength = 3, .onEnter = plain},
        {.field = "car_num", .title = QStringLiteral("차량번호"), .width = 86, .editable = true, .maxLength = 10,
         .onEnter = [this](int r) { return enterTruck(r); }},
        {.field = "grcd_name", .title = QStringLiteral("거래처명"), .width = 140, .editable = true, .maxLength = 30,
         .onEnter = [this](int r) { return enterCustomer(r); }},
        {.field = "code_name", .title = QStringLiteral("현장명"), .width = 160, .editable = true, .maxLength = 40,
         .onEnter = [this](int r) { return enterSite(r); }},
        {.field = "ton", .title = QStringLiteral("적재량"), .width = 70, .mask = QStringLiteral("#,##0.00"),
         .editable = true, .onEnter = plain},
        {.field = "ton_dist", .title = QStringLiteral("거 리"), .width = 50, .mask = n, .editable = true,
         .onEnter = [this](int r) { return enterDistance(r); }},
        {.field = "ton_danga", .title = QStringLiteral("단  가"), .width = 70, .mask = n, .editable = true, .onEnter = plain},
        {.field = "cont", .title = QStringLiteral("횟 수"), .width = 50, .mask = n, .editable = true, .onEnter = plain},
        {.field = "cont_dist", .title = QStringLiteral("구 분"), .width = 60, .editable = true, .maxLength = 10, .onEnter = plain},
        {.field = "cont_danga", .title = QStringLiteral("단 가"), .width = 70, .mask = n, .editable = true, .onEnter = plain},
        {.field = "ildang", .title = QStringLiteral("일횟수"), .width = 50, .mask = n, .editable = true, .onEnter = plain},
        {.field = "il_danga", .title = QStringLiteral("단 가"), .width = 70, .mask = n, .editable = true, .onEnter = plain},
        {.field = "add_kum", .title = QStringLiteral("추가금액"), .width = 76, .mask = n, .editable = true, .onEnter = plain},
        {.field = "carry_kum", .title = QStringLiteral("운반비"), .width = 86, .mask = n, .editable = true,
         .onEnter = [this](int) {
             // The fee is the last column, so Enter there hands focus to Save instead of moving
             // on.
             btnSave->setFocus();
             return 0;
         }},
    });
    gridhord->setColumnGroups({{QStringLiteral("차 량 내 역"), 0, 4},
                               {QStringLiteral("적 재 량"), 5, 7},
                               {QStringLiteral("횟   수"), 8, 10},
                               {QStringLiteral("일   당"), 11, 12},
                               {QStringLiteral("합   계"), 13, 14}});
    gridhord->rows()->setRowColor([this](int record) {
        if (HaulageFees::isTotal(gridhord->rows()->text(record, QStringLiteral("car_num"))))
            return kSilver;
        return record % 2 == 0 ? kTint : QColor();
    });
    // Every other cell recomputes the fee and moves on.
    QStringList order;
    for (const QString& f : HaulageFees::fields())
        if (f != QLatin1String("grcd") && f != QLatin1String("code"))
            order << f;
    gridhord->setEnterOrder(order);

    auto* root = new QVBoxLayout(this);
    root->addLayout(buttons);
    root->addWidget(panel_);
    root->addWidget(gridhord, 1);
    resize(1280, 640);

    // The window starts with an empty list in browse mode. Add, change and delete stay off until
    // one truck has been searched.
    gridhord->load(HaulageFees::emptyList());
    browse();
    btnAdd->setEnabled(false);
    btnChange->setEnabled(false);
    btnDelete->setEnabled(false);
}

// A list from the closing has no truck filter, so editing buttons stay off. Its period is kept for
// reloads and printing.
void Tcarry_list_f::showClosing(const Rows& list, const QString& from, const QString& to)
{
    gridhord->load(list);
    from_ = from;
    to_ = to;
    truck_.clear();
    browse();
    btnAdd->setEnabled(false);
    btnChange->setEnabled(false);
    btnDelete->setEnabled(false);
}

void Tcarry_list_f::openSearch()
{
    panel_->show();
    hy01->setDate(QDate::currentDate());
    hy02->setDate(QDate::currentDate());
    // The truck list is refilled from TruckStatus on every open. Index -1 leaves it blank, meaning
    // all trucks.
    edt_carnum->clear();
    edt_carnum->addItems(TruckStatus::trucks());
    edt_carnum->setCurrentIndex(-1);
    hy01->setFocus();
}

void Tcarry_list_f::search()
{
    Kit::commitInput();
    const QString from = day(hy01->value());
    const QString to = day(hy02->value());
    // A bad or empty date keeps the panel open with focus on the first bad field. The previous
    // list and query stay unchanged.
    if (from.isEmpty() || to.isEmpty()) {
        Messages::info(this, QStringLiteral("날짜를 확인하시오."));
        (from.isEmpty() ? hy01 : hy02)->setFocus();
        return;
    }
    const QString truck = edt_carnum->currentText().trimmed();
    // An empty truck text searches all trucks. The query is remembered only after it has run.
    const Rows list = HaulageFees::search(from, to, truck);
    panel_->hide();
    gridhord->load(list);
    from_ = from;
    to_ = to;
    truck_ = truck;
    browse();
    gridhord->setFocus();
}

void Tcarry_list_f::browse()
{
    // Leaving edit mode forgets which record was being edited.
    editRecord_ = -1;
    setEditing(false);
}

void Tcarry_list_f::setEditing(bool on)
{
    // Add, change and delete need a one-truck list and no edit in progress. Save and cancel are
    // available only while editing.
    const bool one = !truck_.isEmpty();
    btnAdd->setEnabled(!on && one);
    btnChange->setEnabled(!on && one);
    btnDelete->setEnabled(!on && one);
    btnSearch->setEnabled(!on);
    btnPrint->setEnabled(!on);
    btnSave->setEnabled(on);
    btnCancel->setEnabled(on);
    gridhord->setEditable(on);
}

// Always reports the current record through record, even when the answer is false. It is -1 when
// there is none, and then the answer is false.
bool Tcarry_list_f::currentIsTotal(int* record) const
{
    const int r = gridhord->currentRecord();
    if (record)
        *record = r;
    return r >= 0 && HaulageFees::isTotal(gridhord->rows()->text(r, QStringLiteral("car_num")));
}

void Tcarry_list_f::addRow()
{
    if (truck_.isEmpty()) {
        Messages::info(this, QStringLiteral("<<<한 차량만 조회한 후 등록하시오>>>"));
        return;
    }
    int r = -1;
    if (currentIsTotal(&r)) {
        Messages::info(this, QStringLiteral("<<<합계 부분이나 총합계 부분에서는 등록이 안됨>>>"));
        return;
    }
    mode_ = Adding;
    // The new row goes in at the current record's position, or at the top when there is none. It
    // starts with the searched truck and that truck's class in cont_dist.
    const int record = gridhord->rows()->insert(r < 0 ? 0 : r);
    gridhord->rows()->setValue(record, QStringLiteral("car_num"), truck_);
    if (const auto cls = HaulageFees::truckClass(truck_))
        gridhord->rows()->setValue(record, QStringLiteral("cont_dist"), *cls);
    editRecord_ = record;
    setEditing(true);
    gridhord->setCurrentRecord(record, QStringLiteral("ilja"));
    gridhord->setFocus();
}

void Tcarry_list_f::changeRow()
{
    int r = -1;
    if (currentIsTotal(&r)) {
        Messages::info(this, QStringLiteral("<<<합계 부분이나 총합계 부분은 수정이 안됨>>>"));
        return;
    }
    if (r < 0)
        return;
    mode_ = Changing;
    const GridModel* m = gridhord->rows();
    // The key columns are kept aside. enterDate, enterTruck and save use these kept values,
    // whatever is typed over them.
    keyDate_ = m->text(r, QStringLiteral("ilja"));
    keySeq_ = m->text(r, QStringLiteral("seq"));
    keyTruck_ = m->text(r, QStringLiteral("car_num"));
    Messages::info(this, QStringLiteral("<<<일자, 순번, 차량번호는 수정이 안됨>>>"));
    editRecord_ = r;
    setEditing(true);
    // Editing a change starts at the tonnage, after the locked key columns.
    gridhord->setCurrentRecord(r, QStringLiteral("ton"));
    gridhord->setFocus();
}

void Tcarry_list_f::recompute(int record)
{
    GridModel* m = gridhord->rows();
    // carry_kum is derived by HaulageFees::fee from the three unit prices and the extra amount. It
    // is written back into the row, so it always follows the last edit.
    const QVariant fee = HaulageFees::fee(m->value(record, QStringLiteral("ton_danga")),
                                          m->value(record, QStringLiteral("cont_danga")),
                                          m->value(record, QStringLiteral("il_danga")),
                                          m->value(record, QStringLiteral("add_kum")));
    m->setValue(record, QStringLiteral("carry_kum"), fee);
}

int Tcarry_list_f::enterDate(int record)
{
    GridModel* m = gridhord->rows();
    const QString typed = m->text(record, QStringLiteral("ilja")).trimmed();
    // Empty and unparsable dates both keep the cursor in the date cell.
    if (typed.isEmpty()) {
        Messages::info(this, QStringLiteral("일자를 등록하시오."));
        return 0;
    }
    const QString d = day(typed);
    if (d.isEmpty()) {
        Messages::info(this, QStringLiteral("일자를 확인하시오."));
        return 0;
    }
    // When changing, the typed date is checked but then replaced by the kept key date. When
    // adding, the normalised date is stored, and the sequence becomes HaulageFees::nextSeq for
    // that day.
    if (mode_ == Changing) {
        m->setValue(record, QStringLiteral("ilja"), keyDate_);
    } else {
        m->setValue(record, QStringLiteral("ilja"), d);
        m->setValue(record, QStringLiteral("seq"), QString::number(HaulageFees::nextSeq(d)));
    }
    recompute(record);
    return 1;
}

int Tcarry_list_f::enterTruck(int record)
{
    GridModel* m = gridhord->rows();
    // When changing, the key truck is put back before its class is looked up, so the class always
    // follows the stored truck.
    if (mode_ == Changing)
        m->setValue(record, QStringLiteral("car_num"), keyTruck_);
    const auto cls = HaulageFees::truckClass(m->text(record, QStringLiteral("car_num")).trimmed());
    // An unknown truck keeps the cursor in the truck cell. A known one sets the row's class
    // column.
    if (!cls) {
        Messages::info(this, QStringLiteral("차량 코드가 존재하지 않습니다."));
        return 0;
    }
    m->setValue(record, QStringLiteral("cont_dist"), *cls);
    recompute(record);
    return 1;
}

int Tcarry_list_f::enterCustomer(int record)
{
    GridModel* m = gridhord->rows();
    // The typed name is passed as the lookup key. On a pick, the session's key and name fields
    // hold the chosen customer code and name.
    session().LookupKey = m->text(record, QStringLiteral("grcd_name")).trimmed();
    if (!RunCodeLookup(CodeLookup::Customer))
        return 0; // Esc: the row keeps what it had
    m->setValue(record, QStringLiteral("grcd"), session().LookupKey);
    m->setValue(record, QStringLiteral("grcd_name"), session().LookupName);
    recompute(record);
    return 1;
}

int Tcarry_list_f::enterSite(int record)
{
    GridModel* m = gridhord->rows();
    // The row's customer code goes along in LookupAux1 with the typed site name.
    session().LookupAux1 = m->text(record, QStringLiteral("grcd"));
    session().LookupKey = m->text(record, QStringLiteral("code_name")).trimmed();
    if (!RunCodeLookup(CodeLookup::Site))
        return 0;
    m->setValue(record, QStringLiteral("code"), session().LookupKey);
    m->setValue(record, QStringLiteral("code_name"), session().LookupName);
    recompute(record);
    return 1;
}

int Tcarry_list_f::enterDistance(int record)
{
    GridModel* m = gridhord->rows();
    // Typing a distance replaces the tonnage unit price with the price HaulageFees gives for that
    // distance.
    m->setValue(record, QStringLiteral("ton_danga"),
                HaulageFees::distancePrice(m->text(record, QStringLiteral("ton_dist"))));
    recompute(record);
    return 1;
}

void Tcarry_list_f::save()
{
    Kit::commitInput();
    const int r = editRecord_;
    // Without a row being edited there is nothing to write.
    if (r < 0 || r >= gridhord->rows()->size())
        return;
    // The cell being typed goes into the row first.
    gridhord->setEditable(false);
    gridhord->setEditable(true);
    const GridModel* m = gridhord->rows();
    const auto v = [&](const char* f) { return m->value(r, QLatin1String(f)); };
    const auto t = [&](const char* f) { return m->text(r, QLatin1String(f)).trimmed(); };
    HaulageFees::Entry e;
    // When changing, the kept keys are written. When adding, the keys come from the cells, and the
    // date is normalised by day.
    e.ilja = mode_ == Changing ? keyDate_ : day(t("ilja"));
    e.seq = mode_ == Changing ? keySeq_ : t("seq");
    e.carNum = mode_ == Changing ? keyTruck_ : t("car_num");
    e.grcd = t("grcd");
    e.grcdName = t("grcd_name");
    e.code = t("code");
    e.codeName = t("code_name");
    e.contDist = t("cont_dist");
    e.ton = v("ton");
    e.tonDist = v("ton_dist");
    e.tonDanga = v("ton_danga");
    e.cont = v("cont");
    e.contDanga = v("cont_danga");
    e.ildang = v("ildang");
    e.ilDanga = v("il_danga");
    e.addKum = v("add_kum");
    e.carryKum = v("carry_kum");
    if (e.ilja.isEmpty() || e.seq.isEmpty() || e.carNum.isEmpty()) {
        Messages::info(this, HaulageFees::message(HaulageFees::WriteResult::Incomplete));
        return;
    }
    bool number = false;
    // The sequence must be a positive whole number. "0", "-1" and "abc" are all rejected.
    if (e.seq.toInt(&number) <= 0 || !number) {
        Messages::info(this, QStringLiteral("순번을 확인하시오."));
        return;
    }
    // Only an added row checks its truck, since a changed row keeps its stored truck.
    if (mode_ == Adding && !HaulageFees::truckClass(e.carNum)) {
        Messages::info(this, QStringLiteral("차량 코드가 존재하지 않습니다."));
        return;
    }
    const HaulageFees::WriteResult result = mode_ == Changing ? HaulageFees::update(e) : HaulageFees::add(e);
    // Changed shows its message and then reloads like Written. Any other result shows its message
    // and leaves the row open for editing.
    if (result != HaulageFees::WriteResult::Written) {
        Messages::info(this, HaulageFees::message(result));
        if (result != HaulageFees::WriteResult::Changed)
            return; // stays in editing to be put right
    }
    browse();
    btnAdd->setFocus();
    // The list again with what is stored now.
    const Rows list = HaulageFees::search(from_, to_, truck_);
    gridhord->load(list);
    setEditing(false);
}

void Tcarry_list_f::cancel()
{
    // An added row exists only in the grid, so cancelling removes it. A changed row is restored by
    // the reload.
    if (mode_ == Adding && editRecord_ >= 0 && editRecord_ < gridhord->rows()->size())
        gridhord->rows()->remove(editRecord_);
    browse();
    // A changed row shows what is stored again.
    if (!from_.isEmpty())
        gridhord->load(HaulageFees::search(from_, to_, truck_));
    setEditing(false);
}

void Tcarry_list_f::deleteRow()
{
    int r = -1;
    if (currentIsTotal(&r)) {
        Messages::info(this, QStringLiteral("<<<합계 부분이나 총합계 부분은 삭제가 안됨>>>"));
        return;
    }
    if (r < 0)
        return;
    if (!Messages::confirm(this, QStringLiteral("삭제하겠습니까?")))
        return;
    const GridModel* m = gridhord->rows();
    // The stored row is found by date, sequence and truck number as they are shown in the grid.
    const HaulageFees::WriteResult result = HaulageFees::remove(
        m->text(r, QStringLiteral("ilja")), m->text(r, QStringLiteral("seq")), m->text(r, QStringLiteral("car_num")));
    if (result != HaulageFees::WriteResult::Written)
        Messages::info(this, HaulageFees::message(result));
}

void Tcarry_list_f::print()
{
    // The list as shown, its own totals left to the report.
    Rows loads = HaulageFees::emptyList();
    const GridModel* m = gridhord->rows();
    for (int r = 0; r < m->size(); ++r) {
        if (HaulageFees::isTotal(m->text(r, QStringLiteral("car_num"))))
            continue;
        QVariantList row;
        for (const QString& f : loads.columns)
            row << m->value(r, f);
        loads.data << row;
    }
    // The report receives the remembered period along with the rows.
    ReportOutput::run(this, haulageFeesJob(loads, from_, to_));
}

bool Tcarry_list_f::eventFilter(QObject* o, QEvent* e)
{
    // Enter walks the search panel: from, to, truck, then searches.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == hy01) {
                hy02->setFocus();
                return true;
            }
            if (o == hy02) {
                edt_carnum->setFocus();
                return true;
            }
            // Enter on the truck field runs the search, even when the truck field is left blank.
            if (o == edt_carnum) {
                Kit::guarded(this, [this] { search(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
