/*
 * Two dialogs over the spec and cost data. Tsizewonga_f shows a year's monthly cost inputs in
 * sixteen grouped columns; it reloads when the year changes and stores the current row through
 * saveCost, asking before it overwrites an existing month. Tsizemast_f shows one spec's monthly
 * sales for a year, with four lines per month (one per customer class plus a total) and a footer
 * grid with the year's sums in the same columns. The spec is chosen through a code lookup when
 * Enter is pressed in its field. A successful lookup fills both grids, and printing reuses the
 * same specYear data.
 */
#include "receivables/ui/SpecWindows.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "receivables/SpecSales.h"
#include "reports/defs/Tsizemast_f.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/NumberMask.h"
#include "widgets/PickList.h"
#include "receivables/ui/YearWindowParts.h"

#include <QDate>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SpecSales;
using namespace YearWindowParts;

namespace {

// Quantities are shown with two decimals; amounts in won as whole numbers.
const QString kQty = QStringLiteral("#,##0.00"), kWon = QStringLiteral("#,##0");
const QString kAskUpdate = QStringLiteral("수정하시겠습니까?");

} // namespace

// -------------------------------------------------------------- Tsizewonga_f

Tsizewonga_f::Tsizewonga_f(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tsizewonga_f"));
    setWindowTitle(QStringLiteral("원가계산 원자재 입력 현황"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    yunl = yearSpin(this);
    top->addWidget(new QLabel(QStringLiteral("년  도"), this));
    top->addWidget(yunl);
    top->addStretch();
    layout->addLayout(top);

    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    QList<GridColumn> cols = {{.field = "ilja", .title = "월", .width = 36}};
    // Titles under the groups: cement 1–3, sand 1–2, gravel 1–3 and sand_3
    // as gravel 4, admixtures 1–3, water 1–2, labour, overheads.
    const QStringList titles = {"1", "2", "3", "1", "2", "1", "2", "3", "4", "1", "2", "3", "1", "2", "", ""};
    // The first nine cost columns (cement, sand and gravel) use the won mask; admixtures, water,
    // labour and overheads use two decimals.
    for (int i = 0; i < 16; ++i)
        cols.append({.field = costColumns().at(i), .title = titles.at(i), .width = 72,
                     .mask = i < 9 ? kWon : QStringLiteral("#,##0.00"), .editable = true});
    // Enter on the last cost column hands focus to the save button instead of moving on in the
    // grid.
    cols.last().onEnter = [this](int) {
        btn_save->setFocus();
        return 0;
    };
    DBGrid1->setColumns(cols);
    // Group ranges are column positions: 0 is the month column, so 1–16 cover the cost columns,
    // and gravel spans 6–9 to include sand_3.
    DBGrid1->setColumnGroups({{QStringLiteral("시멘트"), 1, 3},
                              {QStringLiteral("모       래"), 4, 5},
                              {QStringLiteral("자       갈"), 6, 9},
                              {QStringLiteral("혼화제"), 10, 12},
                              {QStringLiteral("물"), 13, 14},
                              {QStringLiteral("노  무  비"), 15, 15},
                              {QStringLiteral("경       비"), 16, 16}});
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    btn_edit = button(this, buttons, "btn_edit", QStringLiteral("&1.등록/수정"));
    btn_save = button(this, buttons, "btn_save", QStringLiteral("&2.저장"));
    btn_cancel = button(this, buttons, "btn_cancel", QStringLiteral("&3.취소"));
    btn_close = button(this, buttons, "btn_close", QStringLiteral("&4.닫기"));
    buttons->addStretch();
    layout->addLayout(buttons);

    // Editing starts on the first cost column of the current record, or of record 0 when none is
    // selected.
    onClick(btn_edit, this, [this] {
        DBGrid1->setEditable(true);
        DBGrid1->setFocus();
        DBGrid1->setCurrentRecord(std::max(0, DBGrid1->currentRecord()), costColumns().first());
    });
    onClick(btn_save, this, [this] { save(); });
    onClick(btn_cancel, this, [this] { DBGrid1->setEditable(false); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(yunl, &QSpinBox::valueChanged, this, [this] { Kit::guarded(this, [this] { load(); }); });
    // Queued, so the first load runs from the event loop once construction has finished, through
    // the same guarded path as a year change.
    QMetaObject::invokeMethod(this, [this] { Kit::guarded(this, [this] { load(); }); }, Qt::QueuedConnection);
    resize(1300, 480);
}

void Tsizewonga_f::load()
{
    // Remembers the cursor row so that a reload after a save or a year change keeps it, clamped to
    // the new last row.
    const int current = std::max(0, DBGrid1->currentRecord());
    Rows r;
    r.columns = QStringList{"ilja"} + costColumns();
    for (const CostMonth& m : costYear(yunl->value())) {
        QVariantList row{m.month};
        for (double v : m.values)
            row << v;
        r.data.append(row);
    }
    DBGrid1->load(r);
    DBGrid1->setEditable(false);
    DBGrid1->setCurrentRecord(std::min(current, DBGrid1->rows()->size() - 1));
}

void Tsizewonga_f::save()
{
    const int record = DBGrid1->currentRecord();
    if (record < 0)
        return;
    const QString month = QStringLiteral("%1-%2").arg(yunl->value()).arg(DBGrid1->rows()->text(record, "ilja"));
    std::array<double, 16> values{};
    for (int i = 0; i < 16; ++i)
        values[size_t(i)] = DBGrid1->rows()->number(record, costColumns().at(i));
    // The first call does not overwrite. Only when the month already exists does the user get
    // asked, and a yes repeats the save with overwrite enabled.
    if (saveCost(session().SessionSaup, month, values, false) == CostSave::Exists) {
        if (!Messages::confirm(this, kAskUpdate))
            return; // the grid stays editable, nothing stored
        saveCost(session().SessionSaup, month, values, true);
    }
    DBGrid1->setEditable(false);
}

// --------------------------------------------------------------- Tsizemast_f

namespace {

// Field names of the class caption on each of a month's four lines, and of the caption in the
// totals column.
const QStringList kCapFields = {"gubun1", "gubun2", "gubun3", "gubun7"};
const QStringList kTotCapFields = {"gubun4", "gubun5", "gubun6", "gubun8"};
const QStringList kTotCaptions = {"수량", "금액", "세액", "합계"};

// The four lines of a month (or of the year's sums); titles on the first.
QList<QList<GridColumn>> specLines()
{
    QList<QList<GridColumn>> lines;
    for (int c = 0; c < 4; ++c) {
        const QString n = QString::number(c + 1);
        const auto t = [c](const char* title) { return c == 0 ? QString::fromUtf8(title) : QString(); };
        lines.append({{.field = c == 0 ? QStringLiteral("ilja") : QString(), .title = t("월"), .width = 44},
                      {.field = kCapFields[c], .title = t("구 분"), .width = 60},
                      {.field = "m3" + n, .title = t("수   량"), .width = 100, .mask = kQty},
                      {.field = "kum" + n, .title = t("금   액"), .width = 120, .mask = kWon},
                      {.field = "vatkum" + n, .title = t("세   액"), .width = 110, .mask = kWon},
                      {.field = "hap" + n, .title = t("합   계"), .width = 120, .mask = kWon},
                      {.field = kTotCapFields[c], .title = t("구 분"), .width = 50},
                      {.field = "tot" + n, .title = t("총   계"), .width = 130, .mask = c == 0 ? kQty : kWon}});
    }
    return lines;
}

} // namespace

// The book mode is captured once, so changing the session's book later does not affect an open
// window.
Tsizemast_f::Tsizemast_f(QWidget* parent) : QDialog(parent), book_(session().BookMode)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tsizemast_f"));
    setWindowTitle(QStringLiteral("규격별 년 판매 현황"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    yunl = yearSpin(this);
    hy01 = new Field(FieldSpec{.name = QStringLiteral("hy01"), .width = 10}, this);
    hy02 = new QLabel(this);
    hy02->setObjectName(QStringLiteral("hy02"));
    hy02->setMinimumWidth(140);
    hy02->setFrameShape(QFrame::Panel);
    hy02->setFrameShadow(QFrame::Sunken);
    hy03 = new LineEdit(this);
    hy03->setObjectName(QStringLiteral("hy03"));
    hy03->setReadOnly(true);
    hy03->setFocusPolicy(Qt::NoFocus);
    hy03->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hy03->setMinimumWidth(140);
    top->addWidget(new QLabel(QStringLiteral("년  도"), this));
    top->addWidget(yunl);
    top->addWidget(new QLabel(QStringLiteral("규  격"), this));
    top->addWidget(hy01);
    top->addWidget(hy02);
    top->addWidget(new QLabel(QStringLiteral("총합계"), this));
    top->addWidget(hy03);
    top->addStretch();
    btn_print = button(this, top, "btn_print", QStringLiteral("출  력"));
    btn_close = button(this, top, "btn_close", QStringLiteral("닫  기"));
    layout->addLayout(top);

    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setLines(specLines());
    layout->addWidget(DBGrid1, 1);
    // The year's sums in the table's own columns, under it.
    DBGrid2 = new DataGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setLines(specLines());
    DBGrid2->rows()->setRowColor([](int) { return QColor(Qt::white); });
    DBGrid2->horizontalHeader()->hide();
    DBGrid2->setSelectionMode(QAbstractItemView::NoSelection);
    DBGrid2->setFocusPolicy(Qt::NoFocus);
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized to show exactly the four footer lines plus the frame, with no scrolling.
    DBGrid2->setFixedHeight(4 * DBGrid2->verticalHeader()->defaultSectionSize() + 2 * DBGrid2->frameWidth() + 2);
    layout->addWidget(DBGrid2);

    onClick(btn_print, this, [this] { print(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(yunl, &QSpinBox::valueChanged, this, [this] { Kit::guarded(this, [this] { fill(); }); });
    yunl->installEventFilter(this);
    hy01->installEventFilter(this);
    resize(900, 640);
}

// Enter is consumed on both fields after the typed input is committed. On the year it moves focus
// to the spec field; on the spec field it runs the lookup.
bool Tsizemast_f::eventFilter(QObject* o, QEvent* e)
{
    if (isEnter(e) && (o == yunl || o == hy01)) {
        Kit::commitInput();
        if (o == yunl)
            hy01->setFocus(Qt::TabFocusReason);
        else
            Kit::guarded(this, [this] { specEntered(); });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tsizemast_f::specEntered()
{
    Session& s = session();
    s.LookupKey = hy01->value().trimmed();
    // A failed lookup clears both the code and the name. fill then does nothing until a spec is
    // found, because it checks hy02.
    if (!RunCodeLookup(CodeLookup::KsSpec)) {
        hy01->setValue(QString());
        hy02->clear();
        hy01->setFocus();
        return;
    }
    // Writes back the code and name the lookup chose, which may differ from what was typed.
    hy01->setValue(s.LookupKey);
    hy02->setText(s.LookupName);
    fill();
}

void Tsizemast_f::fill()
{
    if (hy02->text().isEmpty())
        return;
    const QString level = session().SessionLevel;
    const bool withT = showsT(level);
    // Any non-zero book mode is passed as 1.
    const QList<SpecMonth> months = specYear(hy02->text(), yunl->value(), book_ != 0 ? 1 : 0, level);
    Rows r, f;
    r.columns = QStringList{"ilja"};
    for (int c = 0; c < 4; ++c) {
        const QString n = QString::number(c + 1);
        r.columns << kCapFields[c] << "m3" + n << "kum" + n << "vatkum" + n << "hap" + n << kTotCapFields[c]
                  << "tot" + n;
    }
    f.columns = r.columns;
    std::array<long double, 16> year{};
    std::array<long double, 4> tot{};
    for (const SpecMonth& m : months) {
        QVariantList row{m.month};
        const std::array<double, 4> tots = {m.tot1, m.tot2, m.tot3, m.tot4};
        for (int c = 0; c < 4; ++c) {
            const Figures& x = m.byClass[size_t(c)];
            // The fourth class's figures are blanked unless showsT allows them, but they still add
            // into the year sums below; the totals column is always shown.
            const bool shown = c < 3 || withT;
            row << ClassCaptions[c];
            if (shown)
                row << x.m3 << x.kum << x.vatkum << x.hap;
            else
                row << QVariant() << QVariant() << QVariant() << QVariant();
            row << kTotCaptions[c] << tots[size_t(c)];
            year[size_t(c * 4)] += x.m3;
            year[size_t(c * 4 + 1)] += x.kum;
            year[size_t(c * 4 + 2)] += x.vatkum;
            tot[size_t(c)] += tots[size_t(c)];
        }
        r.data.append(row);
    }
    // The footer: each class's year sums, its total being supply amount plus
    // tax; the totals column's year sums.
    const QStringList sumCaps = {"관수1", "관수2", "민수1", "민수2"};
    QVariantList sums{QStringLiteral("합계")};
    for (int c = 0; c < 4; ++c) {
        sums << sumCaps[c];
        // The footer's hap is worked out as year kum + year vatkum. For example, 1000 plus 100
        // gives 1100.
        if (c < 3 || withT)
            sums << double(year[size_t(c * 4)]) << double(year[size_t(c * 4 + 1)]) << double(year[size_t(c * 4 + 2)])
                 << double(year[size_t(c * 4 + 1)] + year[size_t(c * 4 + 2)]);
        else
            sums << QVariant() << QVariant() << QVariant() << QVariant();
        sums << kTotCaptions[c] << double(tot[size_t(c)]);
    }
    f.data.append(sums);
    DBGrid1->load(r);
    DBGrid2->load(f);
    // The grand total is the year sum of the fourth totals line, the one captioned 합계.
    hy03->setText(FormatNumber(double(tot[3]), QStringLiteral("#,##0")));
}

void Tsizemast_f::print()
{
    // Printing needs a looked-up spec name. Without one, focus goes back to the code field and
    // nothing is printed.
    if (hy02->text().isEmpty()) {
        Messages::info(this, QStringLiteral("규격을 입력하시오."));
        hy01->setFocus();
        return;
    }
    const QString level = session().SessionLevel;
    // The year's figures are read again from the books for the report, so the printout does not
    // depend on what the grid currently shows.
    ReportOutput::run(this, specYearJob(yunl->value(), hy01->value(), hy02->text(),
                                        specYear(hy02->text(), yunl->value(), book_ != 0 ? 1 : 0, level), level));
}
