/*
 * Sets up and runs the haulage fee closing. The two date fields bound the period, and loadTrucks
 * fills the left list with that period's trucks while emptying the right list. The user moves
 * trucks between the lists with the three button pairs or a double click, and types one day amount
 * per truck class into the two-row carry_grid. runClosing sends the left trucks, the right trucks
 * and the class amounts to HaulageClosing::run, reports trucks and zero-fee loads it flagged, and
 * opens the fee list on the result. The rate columns and the first truck load are built once, on
 * the first show.
 */
#include "shipping/ui/Tcar_carry_f.h"

#include "shipping/HaulageFees.h"
#include "shipping/ui/Tcarry_list_f.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Turning auto-default off keeps QDialog from taking an Enter typed in a field as a click on a
// button that had focus before.
QPushButton* button(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The amount cells are typed into the kit's line edit, whose Enter the
// window sees (to move on to the next truck class).
class AmountDelegate : public QStyledItemDelegate {
public:
    // filter is the window, so its eventFilter sees the keys typed into every amount editor.
    AmountDelegate(QObject* filter, QObject* parent)
        : QStyledItemDelegate(parent)
        , filter_(filter)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new LineEdit(parent);
        // runClosing and eventFilter find the open editor by this object name.
        edit->setObjectName(QStringLiteral("carry_grid_editor"));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->installEventFilter(filter_);
        return edit;
    }

private:
    QObject* filter_;
};

} // namespace

Tcar_carry_f::Tcar_carry_f(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tcar_carry_f"));
    setWindowTitle(QStringLiteral("차량운반비"));

    auto* titlePanel = new QLabel(QStringLiteral("      차 량 운 반 비"), this);
    titlePanel->setObjectName(QStringLiteral("Panel1"));
    titlePanel->setFrameShape(QFrame::Panel);
    titlePanel->setFrameShadow(QFrame::Raised);
    QFont f = titlePanel->font();
    f.setPointSize(16);
    f.setBold(true);
    titlePanel->setFont(f);

    // Both dates start at today, which is set at the end of the constructor.
    DateEdit1 = new Field(FieldSpec{.name = QStringLiteral("DateEdit1"), .kind = FieldKind::Date, .width = 10}, this);
    DateEdit2 = new Field(FieldSpec{.name = QStringLiteral("DateEdit2"), .kind = FieldKind::Date, .width = 10}, this);
    for (Field* d : {DateEdit1, DateEdit2}) {
        d->installEventFilter(this);
        // Picking a date from the calendar reloads the truck lists at once, just as Enter does in
        // eventFilter.
        connect(d, &Field::datePicked, this, [this] { Kit::guarded(this, [this] { loadTrucks(); }); });
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("기간"), this));
    Kit::addPeriod(dates, DateEdit1, DateEdit2);
    dates->addStretch();

    gridhord1 = new DataGrid(QStringLiteral("gridhord1"), this);
    gridhord1->setColumns({{.field = "car_num", .title = QStringLiteral("차량번호"), .width = 90},
                           {.field = "cont", .title = QStringLiteral("횟수"), .width = 50, .mask = "#,##0"},
                           {.field = "ton", .title = QStringLiteral("적재량"), .width = 70, .mask = "#,##0.00"}});
    gridhord1->setColumnGroups({{QStringLiteral("적재량 / 횟수"), 0, 2}});
    gridhord2 = new DataGrid(QStringLiteral("gridhord2"), this);
    gridhord2->setColumns({{.field = "car_num", .title = QStringLiteral("차량번호"), .width = 90},
                           {.field = "cont", .title = QStringLiteral("횟수"), .width = 50, .mask = "#,##0"}});
    gridhord2->setColumnGroups({{QStringLiteral("일당"), 0, 1}});
    for (DataGrid* g : {gridhord1, gridhord2}) {
        g->setMultiSelection(true);
        g->setMinimumWidth(260);
    }
    // A double click moves the current row to the other list. Left means the row comes from
    // gridhord1.
    connect(gridhord1, &QAbstractItemView::doubleClicked, this, [this] { moveOne(Left); });
    connect(gridhord2, &QAbstractItemView::doubleClicked, this, [this] { moveOne(Right); });

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // Each pair is two buttons. The "▶" button moves rows from the left list to the right one, and
    // "◀" moves them back. Both call the same member function, passing a different source side.
    const auto pair = [&](const QString& text, const QString& name, void (Tcar_carry_f::*move)(Side)) {
        auto* right = button(this, text + QStringLiteral(" ▶"), name + QStringLiteral("Right"));
        auto* left = button(this, QStringLiteral("◀ ") + text, name + QStringLiteral("Left"));
        connect(right, &QPushButton::clicked, this, [this, move] { (this->*move)(Left); });
        connect(left, &QPushButton::clicked, this, [this, move] { (this->*move)(Right); });
        moves->addWidget(right);
        moves->addWidget(left);
        moves->addSpacing(12);
    };
    pair(QStringLiteral("단일이동"), QStringLiteral("btnOne"), &Tcar_carry_f::moveOne);
    pair(QStringLiteral("모두이동"), QStringLiteral("btnAll"), &Tcar_carry_f::moveAll);
    pair(QStringLiteral("선택이동"), QStringLiteral("btnSelected"), &Tcar_carry_f::moveSelected);
    moves->addStretch();

    auto* lists = new QHBoxLayout;
    lists->addWidget(gridhord1, 1);
    lists->addLayout(moves);
    lists->addWidget(gridhord2, 1);

    // The grid starts as two rows and one column. buildDayRates adds one column per truck class.
    carry_grid = new QTableWidget(2, 1, this);
    carry_grid->setObjectName(QStringLiteral("carry_grid"));
    carry_grid->horizontalHeader()->hide();
    carry_grid->verticalHeader()->hide();
    // The height holds exactly the two rows, plus a few pixels for the frame.
    carry_grid->setFixedHeight(2 * carry_grid->verticalHeader()->defaultSectionSize() + 6);
    carry_grid->installEventFilter(this);
    carry_grid->setItemDelegate(new AmountDelegate(this, carry_grid));

    btnClosing = button(this, QStringLiteral("운반비 마감"), QStringLiteral("btnClosing"));
    connect(btnClosing, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { runClosing(); }); });
    auto* closeButton = button(this, QStringLiteral("닫  기"), QStringLiteral("btnClose"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnClosing);
    bottom->addWidget(closeButton);

    auto* root = new QVBoxLayout(this);
    root->addWidget(titlePanel);
    root->addLayout(dates);
    root->addLayout(lists, 1);
    root->addWidget(carry_grid);
    root->addLayout(bottom);
    resize(760, 600);

    DateEdit1->setDate(QDate::currentDate());
    DateEdit2->setDate(QDate::currentDate());
}

void Tcar_carry_f::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Rates and trucks load only on the first show. A later show keeps the moved lists and the
    // typed amounts.
    if (shown_)
        return;
    shown_ = true;
    Kit::guarded(this, [this] {
        buildDayRates();
        loadTrucks();
    });
    DateEdit1->setFocus();
}

bool Tcar_carry_f::datesValid()
{
    // The period is valid only when both dates parse and the start is not after the end.
    if (DateEdit1->date().isValid() && DateEdit2->date().isValid() && DateEdit1->date() <= DateEdit2->date())
        return true;
    Messages::info(this, QStringLiteral("날짜를 확인하시오."));
    (DateEdit1->date().isValid() ? DateEdit2 : DateEdit1)->setFocus();
    return false;
}

void Tcar_carry_f::loadTrucks()
{
    // Both lists are emptied before the dates are checked. After an invalid period both lists stay
    // empty, and any day trucks moved earlier are dropped on every reload.
    Rows left;
    left.columns = QStringList{QStringLiteral("car_num"), QStringLiteral("cont"), QStringLiteral("ton")};
    Rows right;
    right.columns = QStringList{QStringLiteral("car_num"), QStringLiteral("cont"), QStringLiteral("ton")};
    gridhord2->load(right);
    gridhord1->load(left);
    if (!datesValid())
        return;
    // Each truck of the period becomes one row of car number, load count and tonnage.
    for (const HaulageClosing::TruckLine& t : HaulageClosing::trucks(DateEdit1->value(), DateEdit2->value()))
        left.data << QVariantList{t.car, t.loads, t.ton};
    gridhord1->load(left);
}

// Column 0 holds the row labels. Each later column holds a truck class name in row 0 and its
// editable day amount in row 1.
void Tcar_carry_f::buildDayRates()
{
    const QStringList classes = HaulageClosing::truckClasses();
    carry_grid->setColumnCount(int(classes.size()) + 1);
    const auto fixed = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        // Enabled-only flags make the labels and class names unselectable and uneditable. Only the
        // amount cells in row 1 take input.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor(212, 208, 200));
        return item;
    };
    carry_grid->setItem(0, 0, fixed(QStringLiteral("일당운반비")));
    carry_grid->setItem(1, 0, fixed(QStringLiteral("  단  가")));
    carry_grid->setColumnWidth(0, 120);
    for (int i = 0; i < classes.size(); ++i) {
        carry_grid->setItem(0, i + 1, fixed(classes.at(i)));
        auto* amount = new QTableWidgetItem;
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        carry_grid->setItem(1, i + 1, amount);
        carry_grid->setColumnWidth(i + 1, 100);
    }
    // The cursor starts on the first class's amount. With no classes there is no amount cell to go
    // to.
    if (!classes.isEmpty())
        carry_grid->setCurrentCell(1, 1);
}

// Copies the given source records to the end of the other list, then removes them from the source.
// The indexes are sorted first, so rows arrive in list order and removal can run from the highest
// index down, keeping the lower indexes valid.
void Tcar_carry_f::moveRecords(Side from, QList<int> records)
{
    DataGrid* source = from == Left ? gridhord1 : gridhord2;
    DataGrid* target = from == Left ? gridhord2 : gridhord1;
    GridModel* s = source->rows();
    GridModel* t = target->rows();
    std::sort(records.begin(), records.end());
    for (int r : records) {
        const int n = t->append();
        for (const char* f : {"car_num", "cont", "ton"})
            t->setValue(n, QLatin1String(f), s->value(r, QLatin1String(f)));
    }
    for (auto it = records.crbegin(); it != records.crend(); ++it)
        s->remove(*it);
    // The cursor stays near where the rows left. For example, moving records 1 and 3 out of 5
    // leaves 3 rows, and the current record becomes min(1, 2) = 1.
    if (s->size() > 0)
        source->setCurrentRecord(std::min(records.isEmpty() ? 0 : records.first(), s->size() - 1));
}

void Tcar_carry_f::moveOne(Side from)
{
    DataGrid* source = from == Left ? gridhord1 : gridhord2;
    // With no current record (-1) nothing moves.
    if (source->currentRecord() >= 0)
        moveRecords(from, {source->currentRecord()});
}

void Tcar_carry_f::moveAll(Side from)
{
    DataGrid* source = from == Left ? gridhord1 : gridhord2;
    QList<int> all;
    for (int r = 0; r < source->rows()->size(); ++r)
        all << r;
    moveRecords(from, all);
}

void Tcar_carry_f::moveSelected(Side from)
{
    DataGrid* source = from == Left ? gridhord1 : gridhord2;
    // Without a selection, nothing moves.
    if (!source->selectionModel()->hasSelection())
        return;
    moveRecords(from, source->selectedRecords());
}

void Tcar_carry_f::runClosing()
{
    Kit::commitInput();
    // An amount still being typed goes into its cell.
    if (carry_grid->findChild<QWidget*>(QStringLiteral("carry_grid_editor")))
        carry_grid->setCurrentCell(0, 0);
    if (!datesValid())
        return;
    HaulageClosing::Options o;
    o.from = DateEdit1->value();
    o.to = DateEdit2->value();
    // Every truck still in the left list is closed as a distance or contract truck, and every
    // truck in the right list as a day truck.
    for (int r = 0; r < gridhord1->rows()->size(); ++r)
        o.distanceTrucks << gridhord1->rows()->text(r, QStringLiteral("car_num"));
    for (int r = 0; r < gridhord2->rows()->size(); ++r)
        o.dayTrucks << gridhord2->rows()->text(r, QStringLiteral("car_num"));
    // Amounts are keyed by the class name in row 0 and passed as typed text, including empty
    // cells.
    for (int c = 1; c < carry_grid->columnCount(); ++c) {
        const QTableWidgetItem* cls = carry_grid->item(0, c);
        const QTableWidgetItem* amount = carry_grid->item(1, c);
        if (cls && amount)
            o.dayAmounts.insert(cls->text(), amount->text());
    }
    // HaulageClosing::run calls the callback to ask for confirmation. When the user says no, the
    // result is marked declined and nothing is reported.
    last_ = HaulageClosing::run(o, [this] { return Messages::confirm(this, QStringLiteral("갱신하시겠습니까?")); });
    if (last_.declined)
        return;

    QStringList notes;
    if (!last_.unlisted.isEmpty())
        notes << QStringLiteral("목록을 읽은 뒤 출하한 차량(거리/계약 단가로 마감): %1")
                     .arg(last_.unlisted.join(QStringLiteral(", ")));
    if (!last_.zero.isEmpty()) {
        QStringList lines;
        for (const HaulageClosing::ZeroLoad& z : last_.zero)
            lines << z.text();
        // At most 20 zero-fee loads are listed. For 23 such loads, 20 lines are shown, followed by
        // "… 외 3건".
        const qsizetype shown = std::min<qsizetype>(lines.size(), 20);
        notes << QStringLiteral("운반비가 0원인 출하 %1건:\n%2%3")
                     .arg(last_.zero.size())
                     .arg(lines.mid(0, shown).join(QLatin1Char('\n')))
                     .arg(lines.size() > shown ? QStringLiteral("\n… 외 %1건").arg(lines.size() - shown) : QString());
    }
    if (!notes.isEmpty())
        Messages::info(this, notes.join(QStringLiteral("\n\n")));

    // The fee list shows the rows the closing produced, for the closed period. It deletes itself
    // when closed.
    auto* list = new Tcarry_list_f(this);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->showClosing(last_.list, o.from, o.to);
    Kit::execModal(list);
}

bool Tcar_carry_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the start date reloads the trucks and moves on to the end date. Enter in
            // the end date reloads and stays there.
            if (o == DateEdit1) {
                Kit::guarded(this, [this] { loadTrucks(); });
                DateEdit2->setFocus();
                return true;
            }
            if (o == DateEdit2) {
                Kit::guarded(this, [this] { loadTrucks(); });
                return true;
            }
            // This handles Enter both on the grid itself and inside an open amount editor.
            if (o == carry_grid || o->objectName() == QLatin1String("carry_grid_editor")) {
                const int c = carry_grid->currentColumn();
                // What the editor holds goes into its cell now.
                if (auto* edit = qobject_cast<QLineEdit*>(o); edit && carry_grid->item(1, c))
                    carry_grid->item(1, c)->setText(edit->text());
                // Enter moves right only from columns 1 to 5. From the last class column, focus
                // goes to the closing button. On any other column the key is swallowed without
                // moving.
                if (c >= 1 && c <= 5) {
                    if (c + 1 < carry_grid->columnCount())
                        carry_grid->setCurrentCell(1, c + 1);
                    else
                        btnClosing->setFocus();
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}
