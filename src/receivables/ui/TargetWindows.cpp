/*
 * Three target dialogs share one set of nine figure columns: three typed targets (quantity, sales
 * amount, collection amount), then the achieved quantity, sales and collection, each followed by
 * its percentage. figureColumns lays out those columns and figureValues gives a row's values in
 * the same order, so the two must change together; typedTargets reads back only the three typed
 * targets of one record. Tdamdang_f does nothing in fill or save until a staff member has been
 * picked through the code lookup, and then saves the current month's row. Tdamdang_ul_f lists the
 * staff rows of one month and prints what it last read. Tcust_yejung_f shows two lines per month,
 * 관수 with k_ fields and 민수 with s_ fields, and saves both lines together.
 */
#include "receivables/ui/TargetWindows.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "receivables/Targets.h"
#include "reports/defs/qr_damdang_ul_f.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"
#include "receivables/ui/YearWindowParts.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Targets;
using namespace YearWindowParts;

namespace {

// Display masks: quantities show two decimals, won amounts show whole numbers, and percentages
// show one decimal.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0"), kPct = QStringLiteral("#,##0.0");

// The target and achievement columns every target grid shows after its own.
QList<GridColumn> figureColumns(const QString& prefix, const QString& pct1, const QString& pct3,
                                const QString& pct2, const QString& pctMask, bool editable)
{
    // The order is fixed: indexes 0–2 hold the targets, which become editable only when the
    // editable flag is set. Indexes 3–8 hold the achieved figures, with a percentage after each
    // one. Percent columns have no total, because a sum of percentages means nothing. The caller's
    // pct1, pct3 and pct2 names land after quantity, sales and collection respectively.
    return {{.field = prefix + "yem3", .title = "수    량", .width = 80, .mask = kQty, .editable = editable, .sum = true,
             .totalMask = "%.2n"},
            {.field = prefix + "yepankum", .title = "판매금액", .width = 100, .mask = kWon, .editable = editable,
             .sum = true, .totalMask = "%.0n"},
            {.field = prefix + "yekum", .title = "수금금액", .width = 100, .mask = kWon, .editable = editable,
             .sum = true, .totalMask = "%.0n"},
            {.field = prefix + "m3", .title = "수    량", .width = 80, .mask = kQty, .sum = true, .totalMask = "%.2n"},
            {.field = pct1, .title = "%", .width = 55, .mask = pctMask},
            {.field = prefix + "pankum", .title = "판매금액", .width = 100, .mask = kWon, .sum = true,
             .totalMask = "%.0n"},
            {.field = pct3, .title = "%", .width = 55, .mask = pctMask},
            {.field = prefix + "kum", .title = "수금금액", .width = 100, .mask = kWon, .sum = true, .totalMask = "%.0n"},
            {.field = pct2, .title = "%", .width = 55, .mask = pctMask}};
}

// Gives the values in exactly the column order of figureColumns: targets, then m3, ul1, pankum,
// ul3, kum, ul2. A row built from this lines up with any grid that used figureColumns.
QVariantList figureValues(const Figures& f)
{
    return {f.yem3, f.yepankum, f.yekum, f.m3, f.ul1(), f.pankum, f.ul3(), f.kum, f.ul2()};
}

// Only the three typed targets are copied. The achieved fields and percentages stay at their
// default values, so the result is fit only for saving targets. The prefix picks the line: an
// empty prefix for staff rows, and k_ or s_ for the place window.
Figures typedTargets(DataGrid* g, int record, const QString& prefix)
{
    Figures f;
    f.yem3 = g->rows()->number(record, prefix + "yem3");
    f.yepankum = g->rows()->number(record, prefix + "yepankum");
    f.yekum = g->rows()->number(record, prefix + "yekum");
    return f;
}

} // namespace

// ---------------------------------------------------------------- Tdamdang_f

Tdamdang_f::Tdamdang_f(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tdamdang_f"));
    setWindowTitle(QStringLiteral("담당자별 판매 예정량 입력"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    yunl = yearSpin(this);
    // Staff code field. It stays disabled until 등록/수정 is pressed, so a staff member can only be
    // chosen in edit mode.
    hy01 = new Field(FieldSpec{.name = QStringLiteral("hy01"), .kind = FieldKind::Code, .width = 3}, this);
    hy01->setEnabled(false);
    hy02 = new QLabel(this);
    hy02->setObjectName(QStringLiteral("hy02"));
    hy02->setMinimumWidth(120);
    top->addWidget(new QLabel(QStringLiteral("년  도"), this));
    top->addWidget(yunl);
    top->addWidget(new QLabel(QStringLiteral("담당자"), this));
    top->addWidget(hy01);
    top->addWidget(hy02);
    top->addStretch();
    layout->addLayout(top);

    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    QList<GridColumn> cols = {{.field = "ilja", .title = "월", .width = 40}};
    // Column 0 is the month, so the figure columns start at index 1: 1 is yem3, 2 is yepankum and
    // 3 is yekum, the last typed target.
    cols += figureColumns(QString(), "ul1", "ul3", "ul2", kPct, true);
    // Enter on the last target column jumps to the save button, which ends the row's typing there.
    // The return value 0 is what the grid's onEnter hook takes.
    cols[3].onEnter = [this](int) {
        btn_save->setFocus();
        return 0;
    };
    DBGrid1->setColumns(cols);
    // The group spans follow the index shift made by the leading month column: targets cover 1–3
    // and achievement covers 4–9.
    DBGrid1->setColumnGroups({{QStringLiteral("목  표"), 1, 3}, {QStringLiteral("달  성"), 4, 9}});
    DBGrid1->setTotalsLine(true, QStringLiteral("합계"));
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    btn_edit = button(this, buttons, "btn_edit", QStringLiteral("&1.등록/수정"));
    btn_save = button(this, buttons, "btn_save", QStringLiteral("&2.저장"));
    btn_cancel = button(this, buttons, "btn_cancel", QStringLiteral("&3.취소"));
    btn_close = button(this, buttons, "btn_close", QStringLiteral("&4.닫기"));
    buttons->addStretch();
    btn_month = button(this, buttons, "btn_month", QStringLiteral("월별 담당자 판매 예졍"));
    layout->addLayout(buttons);

    onClick(btn_edit, this, [this] { startEdit(); });
    onClick(btn_save, this, [this] { save(); });
    onClick(btn_cancel, this, [this] { cancel(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    onClick(btn_month, this, [this] {
        Tdamdang_ul_f month(this);
        Kit::execModal(&month);
    });
    // Changing the year reloads the grid for the chosen staff member. fill returns early while no
    // staff member has been picked.
    connect(yunl, &QSpinBox::valueChanged, this, [this] { Kit::guarded(this, [this] { fill(); }); });
    yunl->installEventFilter(this);
    hy01->installEventFilter(this);
    resize(900, 480);
}

bool Tdamdang_f::eventFilter(QObject* o, QEvent* e)
{
    // The typed input is committed first, so hy01->value() sees what was just keyed in. Enter on
    // the year moves focus on; Enter on the staff code runs the lookup. Enter on any other watched
    // object goes on to normal handling.
    if (isEnter(e)) {
        Kit::commitInput();
        if (o == yunl)
            focusNextChild();
        else if (o == hy01)
            Kit::guarded(this, [this] { staffEnter(); });
        else
            return QDialog::eventFilter(o, e);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tdamdang_f::startEdit()
{
    DBGrid1->setEditable(true);
    hy01->setEnabled(true);
    hy01->setFocus();
}

void Tdamdang_f::cancel()
{
    DBGrid1->setEditable(false);
    hy01->setEnabled(false);
}

// The typed code goes to the lookup through session().LookupKey. On success the lookup leaves the
// chosen code and name in LookupKey and LookupName. On failure focus stays on the code field and
// the grid is left unloaded.
bool Tdamdang_f::staffEnter()
{
    Session& s = session();
    s.LookupKey = hy01->value();
    if (!RunCodeLookup(CodeLookup::Staff)) {
        hy01->setFocus();
        return false;
    }
    hy01->setValue(s.LookupKey);
    hy02->setText(s.LookupName);
    // The grid is filled only after hy02 holds the name, because fill returns while the name is
    // empty. The cursor then lands on the January-row target, ready for typing.
    fill();
    DBGrid1->setFocus();
    DBGrid1->setCurrentRecord(0, QStringLiteral("yem3"));
    return true;
}

void Tdamdang_f::fill()
{
    // An empty name label means no staff member has been looked up yet, and nothing is read.
    if (hy02->text().isEmpty())
        return;
    // The cursor row survives the reload, clamped to the new row count. For example, row 5 stays
    // on row 5 when 12 months come back.
    const int current = std::max(0, DBGrid1->currentRecord());
    Rows r;
    // Column names must follow figureValues order after the month, or values would land under the
    // wrong headings.
    r.columns = QStringList{"ilja", "yem3", "yepankum", "yekum", "m3", "ul1", "pankum", "ul3", "kum", "ul2"};
    for (const StaffMonth& m : staffYear(hy01->value(), yunl->value(), session().SessionLevel))
        r.data.append(QVariantList{m.month} + figureValues(m.f));
    DBGrid1->load(r);
    DBGrid1->setCurrentRecord(std::min(current, DBGrid1->rows()->size() - 1));
}

void Tdamdang_f::save()
{
    const int record = DBGrid1->currentRecord();
    // Both a picked staff member and a current row are needed. A record of -1 means the grid has
    // no current row.
    if (hy02->text().isEmpty() || record < 0) {
        Messages::info(this, QStringLiteral("담당자를 입력하시오."));
        return;
    }
    // The month key joins the year and the row's ilja text. For example, year 2024 and ilja "03"
    // give "2024-03".
    const QString month = QStringLiteral("%1-%2").arg(yunl->value()).arg(DBGrid1->rows()->text(record, "ilja"));
    const Figures f = typedTargets(DBGrid1, record, QString());
    // An existing target for this staff member and month is overwritten only after the user
    // confirms.
    if (staffTargetExists(hy01->value(), month) && !Messages::confirm(this, MsgAskUpdate))
        return;
    // The call takes quantity, then collection, then sales amount, an order that differs from the
    // grid's column order.
    saveStaffTarget(session().SessionSaup, hy01->value(), month, f.yem3, f.yekum, f.yepankum);
    // The staff field locks again after a save, while the grid stays editable for further months.
    hy01->setEnabled(false);
    fill();
}

// ------------------------------------------------------------- Tdamdang_ul_f

Tdamdang_ul_f::Tdamdang_ul_f(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tdamdang_ul_f"));
    setWindowTitle(QStringLiteral("담당자 월별 판매 계획"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    yunl = yearSpin(this);
    ul = new QComboBox(this);
    ul->setObjectName(QStringLiteral("ul"));
    // Builds the twelve month items with two-digit, zero-padded text. For example, m = 3 gives
    // "03", which month() joins to the year.
    for (int m = 1; m <= 12; ++m)
        ul->addItem(QStringLiteral("%1").arg(m, 2, 10, QChar('0')));
    // Index 0 is January, so the current month's number minus one selects it.
    ul->setCurrentIndex(QDate::currentDate().month() - 1);
    top->addWidget(new QLabel(QStringLiteral("년  도"), this));
    top->addWidget(yunl);
    top->addWidget(new QLabel(QStringLiteral("월"), this));
    top->addWidget(ul);
    top->addStretch();
    btn_find = button(this, top, "btn_find", QStringLiteral("조   회"));
    btn_print = button(this, top, "btn_print", QStringLiteral("출   력"));
    btn_close = button(this, top, "btn_close", QStringLiteral("종  료"));
    layout->addLayout(top);

    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    QList<GridColumn> cols = {{.field = "man_code", .title = "코 드", .width = 50},
                              {.field = "damdang", .title = "담 당 자", .width = 100}};
    // Two leading columns shift everything right: targets sit at 2–4 and achievement at 5–10. This
    // list is read-only, and its percentages show two decimals instead of kPct's one.
    cols += figureColumns(QString(), "ul1", "ul3", "ul2", QStringLiteral("#,##0.00"), false);
    DBGrid1->setColumns(cols);
    DBGrid1->setColumnGroups({{QStringLiteral("목  표"), 2, 4}, {QStringLiteral("달  성"), 5, 10}});
    DBGrid1->setTotalsLine(true, QStringLiteral("합계"));
    layout->addWidget(DBGrid1, 1);

    onClick(btn_find, this, [this] { fill(); });
    onClick(btn_print, this, [this] { print(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    yunl->installEventFilter(this);
    ul->installEventFilter(this);
    resize(1000, 480);
}

bool Tdamdang_ul_f::eventFilter(QObject* o, QEvent* e)
{
    // Enter walks focus from year to month to 조회 without running the query. Nothing is committed
    // here, so the query reads the widgets only when 조회 is clicked.
    if (isEnter(e) && (o == yunl || o == ul)) {
        if (o == yunl)
            ul->setFocus();
        else
            btn_find->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// For example, year 2024 with "07" selected gives "2024-07", the form used as the key for a
// month's staff rows.
QString Tdamdang_ul_f::month() const { return QStringLiteral("%1-%2").arg(yunl->value()).arg(ul->currentText()); }

void Tdamdang_ul_f::fill()
{
    const QString m = month();
    DBGrid1->load(staffTargetRows(staffMonth(m, session().SessionLevel)));
    // Records which month the grid now holds, so print can label the rows correctly even if the
    // year or month widgets have changed since.
    shownMonth_ = m;
}

void Tdamdang_ul_f::print()
{
    // The print shows the rows on screen, under the month they were read for.
    Rows r;
    // Columns are copied by name from the grid model, so this list must use the names the loaded
    // rows carry.
    r.columns = QStringList{"man_code", "damdang", "yem3", "yepankum", "yekum", "m3", "ul1", "pankum", "ul3", "kum", "ul2"};
    for (int i = 0; i < DBGrid1->rows()->size(); ++i) {
        QVariantList row;
        for (const QString& c : r.columns)
            row << DBGrid1->rows()->value(i, c);
        r.data << row;
    }
    // Before any query has run, the print falls back to the month currently selected.
    ReportOutput::run(this, staffTargetsJob(shownMonth_.isEmpty() ? month() : shownMonth_, r));
}

// ------------------------------------------------------------ Tcust_yejung_f

Tcust_yejung_f::Tcust_yejung_f(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tcust_yejung_f"));
    setWindowTitle(QStringLiteral("사업장 년 판매 계획"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    yunl = yearSpin(this);
    top->addWidget(new QLabel(QStringLiteral("년  도"), this));
    top->addWidget(yunl);
    top->addStretch();
    btn_edit = button(this, top, "btn_edit", QStringLiteral("등록/수정"));
    btn_save = button(this, top, "btn_save", QStringLiteral("저  장"));
    btn_close = button(this, top, "btn_close", QStringLiteral("닫  기"));
    layout->addLayout(top);

    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    QList<GridColumn> line1 = {{.field = "ilja", .title = "월", .width = 40},
                               {.field = "gubun1", .title = "구  분", .width = 50}};
    line1 += figureColumns("k_", "yul1", "yul3", "yul2", kPct, true);
    // Second line of each month row: an empty cell under the month, then 민수 figures with s_ fields
    // and their own percentage names.
    QList<GridColumn> line2 = {{}, {.field = "gubun2", .title = "구  분", .width = 50}};
    line2 += figureColumns("s_", "yul4", "yul6", "yul5", kPct, true);
    // Index 4 of line2 is s_yekum: 0 is the spacer, 1 is gubun2, and 2–4 are the s_ targets. Enter
    // there reminds the user to save, since the last typed target has been reached.
    line2[4].onEnter = [this](int) {
        Messages::info(this, QStringLiteral("저장버튼을 클릭하세요...."));
        return 0;
    };
    DBGrid1->setColumns(line1, line2);
    DBGrid1->setColumnGroups({{QStringLiteral("목          표"), 2, 4}, {QStringLiteral("달          성"), 5, 10}});
    DBGrid1->setTotalsLine(true, QStringLiteral("합계"));
    // Enter moves through the six typed targets, 관수 first and then 민수, skipping the achieved
    // columns.
    DBGrid1->setEnterOrder({"k_yem3", "k_yepankum", "k_yekum", "s_yem3", "s_yepankum", "s_yekum"});
    // The grid stays disabled until 등록/수정 enables it and makes it editable.
    DBGrid1->setEnabled(false);
    layout->addWidget(DBGrid1, 1);

    onClick(btn_edit, this, [this] {
        DBGrid1->setEnabled(true);
        DBGrid1->setEditable(true);
        DBGrid1->setFocus();
        DBGrid1->setCurrentRecord(std::max(0, DBGrid1->currentRecord()), QStringLiteral("k_yem3"));
    });
    onClick(btn_save, this, [this] { save(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(yunl, &QSpinBox::valueChanged, this, [this] { Kit::guarded(this, [this] { fill(); }); });
    // The first load is queued, so it runs from the event loop after the constructor has returned,
    // not during construction.
    QMetaObject::invokeMethod(this, [this] { Kit::guarded(this, [this] { fill(); }); }, Qt::QueuedConnection);
    resize(1000, 560);
}

void Tcust_yejung_f::fill()
{
    const int current = std::max(0, DBGrid1->currentRecord());
    Rows r;
    r.columns = QStringList{"ilja", "gubun1", "gubun2"};
    // Adds nine columns per line: k_ for 관수, then s_ for 민수, with placeholder names in the three
    // percentage positions.
    for (const char* p : {"k_", "s_"})
        for (const char* c : {"yem3", "yepankum", "yekum", "m3", "pct1", "pankum", "pct3", "kum", "pct2"})
            r.columns << QString(p) + c;
    // The percentages' own names.
    const QStringList pct = {"yul1", "yul3", "yul2", "yul4", "yul6", "yul5"};
    int n = 0;
    // Replaces the six placeholders in order with their real names. k_pct1, k_pct3 and k_pct2
    // become yul1, yul3 and yul2; the s_ ones become yul4, yul6 and yul5. These match the names
    // given to figureColumns above.
    for (QString& c : r.columns)
        if (c.contains("pct"))
            c = pct.at(n++);
    // Each month gives one record holding both lines, with fixed 관수 and 민수 labels and then the k
    // and s figures in column order.
    for (const PlaceMonth& m : placeYear(yunl->value(), session().SessionLevel))
        r.data.append(QVariantList{m.month, QStringLiteral("관수"), QStringLiteral("민수")} + figureValues(m.k)
                      + figureValues(m.s));
    DBGrid1->load(r);
    DBGrid1->setCurrentRecord(std::min(current, DBGrid1->rows()->size() - 1));
}

void Tcust_yejung_f::save()
{
    const int record = DBGrid1->currentRecord();
    // With no current row there is nothing to save, and the call returns without a message.
    if (record < 0)
        return;
    const QString month = QStringLiteral("%1-%2").arg(yunl->value()).arg(DBGrid1->rows()->text(record, "ilja"));
    // Both lines' targets of the current month are saved in one call. Only the typed targets are
    // taken, through typedTargets.
    savePlaceTargets(session().SessionSaup, month, typedTargets(DBGrid1, record, "k_"),
                     typedTargets(DBGrid1, record, "s_"));
    fill();
}
