/*
 * Lists receivable balances at a chosen day and prints balance-confirmation letters straight to
 * the printer. The date, customer code and site code narrow the list. Enter in the code boxes runs
 * lookups, and choosing a customer clears the site. search() checks the date and fills the grid
 * from BalanceList, then records the day in listedDay_. Both print actions rebuild each letter's
 * row from the grid cells and pair it with listedDay_. A day typed after the last search therefore
 * never reaches a letter until the user searches again.
 */
#include "receivables/ui/Tjankum_f.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "receivables/BalanceConfirmation.h"
#include "reports/defs/qr_jankum_f.h"
#include "reports/engine/ReportLayout.h"
#include "reports/ui/MonthFields.h"
#include "reports/ui/ReportOutput.h"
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

Tjankum_f::Tjankum_f(QWidget* parent) : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("Tjankum_f"));
    setWindowTitle(QStringLiteral("잔액확인"));
    resize(760, 520);

    // The date starts at today. Enter here is not consumed by eventFilter, so it passes on to
    // QDialog's handling.
    hy01 = new Field(FieldSpec{.name = QStringLiteral("hy01"), .kind = FieldKind::Date, .width = 10}, this);
    hy01->setDate(QDate::currentDate());
    hy01->installEventFilter(this);
    // hy03/hy04 hold the customer code and name and hy05/hy06 the site code and name, as
    // eventFilter pairs them for the lookups.
    const auto code = [&](const char* name) { return SelectorCode(this, QLatin1String(name), this); };
    const auto nameLabel = [&](const char* name) { return SelectorName(this, QLatin1String(name)); };
    hy03 = code("hy03");
    hy04 = nameLabel("hy04");
    hy05 = code("hy05");
    hy06 = nameLabel("hy06");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("일자"), this));
    top->addWidget(hy01);
    top->addSpacing(10);
    top->addWidget(new QLabel(QStringLiteral("거래처"), this));
    top->addWidget(hy03);
    top->addWidget(hy04);
    top->addWidget(new QLabel(QStringLiteral("현장"), this));
    top->addWidget(hy05);
    top->addWidget(hy06);
    top->addStretch();

    // These field names are the keys that search() writes and rowOf() reads back, so a rename must
    // change all three places together.
    DBGrid1 = new DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setColumns({{.field = QStringLiteral("grcd"), .title = QStringLiteral("코드"), .width = 50},
                         {.field = QStringLiteral("grcd_name"), .title = QStringLiteral("거 래 처 명"), .width = 170},
                         {.field = QStringLiteral("code"), .title = QStringLiteral("코드"), .width = 40},
                         {.field = QStringLiteral("code_name"), .title = QStringLiteral("현  장  명"), .width = 220},
                         {.field = QStringLiteral("kum"), .title = QStringLiteral("미  수  금"), .width = 110,
                          .mask = QStringLiteral("#,##0")}});

    const auto button = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Enter pressed in a field does not click one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    findbtn = button(QStringLiteral("검   색"), "findbtn");
    prnbtn = button(QStringLiteral("출   력"), "prnbtn");
    allbtn = button(QStringLiteral("전체 출력"), "allbtn");
    auto* close = button(QStringLiteral("닫   기"), "closebtn");
    connect(findbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { search(); }); });
    connect(prnbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { printSelected(); }); });
    connect(allbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { printAll(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    for (QPushButton* b : {findbtn, prnbtn, allbtn, close})
        bar->addWidget(b);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DBGrid1, 1);
    root->addLayout(bar);
    hy01->setFocus();
}

// The customer code currently typed goes to LookupInto with every lookup, including the site
// lookup that must match that customer.
bool Tjankum_f::lookup(QLineEdit* code, QLabel* name, int kind)
{
    return LookupInto(code, name, kind, hy03->text());
}

bool Tjankum_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* w = qobject_cast<QLineEdit*>(o))
                Kit::commitInput(w);
            // Enter is consumed whether or not the lookup succeeds. On success the site is
            // cleared, because it was chosen for the previous customer. On failure focus stays in
            // the box.
            if (o == hy03) {
                if (lookup(hy03, hy04, CodeLookup::Customer)) {
                    hy05->clear();
                    hy06->clear();
                    hy05->setFocus(Qt::TabFocusReason);
                }
                return true;
            }
            // A successful site lookup only moves focus to the search button; the search still
            // needs a click.
            if (o == hy05) {
                if (lookup(hy05, hy06, CodeLookup::ReceivableSite))
                    findbtn->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tjankum_f::search()
{
    const QString day = hy01->value();
    // The day must parse as yyyy-MM-dd and be a real calendar day. For example, a 30th of February
    // fails isValid and focus returns to the date.
    if (!QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid()) {
        Messages::info(this, QStringLiteral("일자를 바르게 입력하십시오."));
        hy01->setFocus();
        return;
    }
    // Empty customer or site text is passed as it stands, along with the session's level.
    const QList<ConfirmationRow> list =
        BalanceList(day, hy03->text(), hy05->text(), session().SessionLevel);
    // The old rows go before the refill, so a narrower search leaves none of the previous result
    // behind.
    DBGrid1->rows()->clear();
    for (const ConfirmationRow& r : list) {
        const int i = DBGrid1->rows()->append();
        DBGrid1->rows()->setValue(i, QStringLiteral("grcd"), r.grcd);
        DBGrid1->rows()->setValue(i, QStringLiteral("grcd_name"), r.grcdName);
        DBGrid1->rows()->setValue(i, QStringLiteral("code"), r.code);
        DBGrid1->rows()->setValue(i, QStringLiteral("code_name"), r.codeName);
        DBGrid1->rows()->setValue(i, QStringLiteral("kum"), r.kum);
    }
    // Set even when the list is empty. printAll still stops on an empty grid.
    listedDay_ = day;
    // Only a non-empty list gets a current row. With none selected, printSelected sees a negative
    // index and does nothing.
    if (!list.isEmpty())
        DBGrid1->setCurrentRecord(0);
}

namespace {
// Reads back the five cells in the order search() wrote them from ConfirmationRow: customer code,
// customer name, site code, site name, amount.
ConfirmationRow rowOf(const GridModel* m, int i)
{
    return {m->text(i, QStringLiteral("grcd")), m->text(i, QStringLiteral("grcd_name")),
            m->text(i, QStringLiteral("code")), m->text(i, QStringLiteral("code_name")),
            m->number(i, QStringLiteral("kum"))};
}
} // namespace

void Tjankum_f::printSelected()
{
    const int i = DBGrid1->currentRecord();
    // Nothing prints before the first search or when no row is current.
    if (i < 0 || listedDay_.isEmpty())
        return;
    ReportOutput::run(this, confirmationLetterJob(rowOf(DBGrid1->rows(), i), listedDay_), ReportDestination::Printer);
}

void Tjankum_f::printAll()
{
    const GridModel* m = DBGrid1->rows();
    if (m->size() == 0 || listedDay_.isEmpty())
        return;
    // The count comes from the grid. With 3 rows the question names 3 places.
    if (!Messages::confirm(this, QStringLiteral("목록의 %1곳 잔액확인서를 모두 출력하시겠습니까?").arg(m->size())))
        return;
    // Row 0 seeds the job and the loop appends rows 1 onward, so all letters go out in one printer
    // run in grid order.
    ReportJob all = confirmationLetterJob(rowOf(m, 0), listedDay_);
    for (int i = 1; i < m->size(); ++i)
        all.append(confirmationLetterJob(rowOf(m, i), listedDay_));
    ReportOutput::run(this, all, ReportDestination::Printer);
}
