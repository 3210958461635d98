/*
 * Lists every load of one day, taken from ShipmentInquiry::dayLoads, with the day's shipped
 * quantity and load count from withoutReturned, and sends report TF_QR_TIMESEQ1 for the same day
 * to preview or printer. A search runs on construction with today's date. It runs again on a
 * picked date, on a fully typed valid date, on Enter in the date field and on the search button.
 * Search and print both check the date through dayValid first, then read it from first_date.
 */
#include "shipping/ui/TF_CUSTLIST1.h"

#include "reports/ui/ReportOutput.h"
#include "shipping/ShipmentInquiry.h"
#include "widgets/Field.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a right-aligned, sunken label at least 110 pixels wide for one total figure; the caller
// sets its text.
QLabel* figure(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(110);
    return l;
}

// With autoDefault off, a button does not become the dialog's default when it gets focus, so Enter
// does not click the button that was focused last.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TF_CUSTLIST1::TF_CUSTLIST1(QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(QStringLiteral("TF_CUSTLIST1"));
    setWindowTitle(QStringLiteral("시간대별 출하현황"));

    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cbo_kind"));
    kind_->addItem(QStringLiteral("시간대별"));
    first_date = new Field(FieldSpec{.name = QStringLiteral("first_date"), .kind = FieldKind::Date, .width = 10}, this);
    first_date->installEventFilter(this);
    connect(first_date, &Field::datePicked, this, [this] { Kit::guarded(this, [this] { search(); }); });
    // A date typed in full searches at once, as a picked one does.
    connect(first_date, &QLineEdit::textEdited, this, [this] {
        // A partly typed date is not valid, so it starts no search; otherwise dayValid's message
        // would appear on every keystroke.
        if (first_date->date().isValid())
            Kit::guarded(this, [this] { search(); });
    });

    auto* searchButton = button(this, QStringLiteral("searchbtn"), QStringLiteral("검   색"));
    connect(searchButton, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { search(); }); });
    auto* previewButton = button(this, QStringLiteral("previewbtn"), QStringLiteral("미리보기"));
    connect(previewButton, &QPushButton::clicked, this, [this] { print(true); });
    auto* printButton = button(this, QStringLiteral("printbtn"), QStringLiteral("프린트"));
    connect(printButton, &QPushButton::clicked, this, [this] { print(false); });
    auto* closeButton = button(this, QStringLiteral("clsbtn"), QStringLiteral("닫  기"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("조     회"), this));
    top->addWidget(kind_);
    top->addSpacing(12);
    top->addWidget(first_date);
    top->addWidget(new QLabel(QStringLiteral("부터"), this));
    top->addStretch();
    for (QPushButton* b : {searchButton, previewButton, printButton, closeButton})
        top->addWidget(b);

    auto* panel = new QGroupBox(QStringLiteral("시  간  대  별  출  하  현  황"), this);
    panel->setObjectName(QStringLiteral("pnl_totals"));
    shipped_ = figure(panel, QStringLiteral("lbl_shipped"));
    loads_ = figure(panel, QStringLiteral("lbl_loads"));
    auto* totals = new QHBoxLayout(panel);
    totals->addWidget(new QLabel(QStringLiteral("출하량"), panel));
    totals->addWidget(shipped_);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("출하대수"), panel));
    totals->addWidget(loads_);
    totals->addStretch();

    grid_ = new DataGrid(QStringLiteral("DBGrid1"), this);
    grid_->setColumns({
        {.field = "o_date", .title = QStringLiteral("출 하 일 자"), .width = 86},
        {.field = "o_otime", .title = QStringLiteral("출하시간"), .width = 70},
        {.field = "v_inout", .title = QStringLiteral("거  래  처"), .width = 160},
        {.field = "v_station", .title = QStringLiteral("현    장"), .width = 200},
        {.field = "remi_code", .title = QStringLiteral("코드"), .width = 50},
        {.field = "v_rule", .title = QStringLiteral("규  격"), .width = 80},
        {.field = "o_carnum", .title = QStringLiteral("차량번호"), .width = 86},
        {.field = "o_outorder", .title = QStringLiteral("출하량"), .width = 70, .mask = QStringLiteral("#,##0.00")},
        {.field = "o_return", .title = QStringLiteral("회차"), .width = 50},
    });

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(panel);
    root->addWidget(grid_, 1);
    resize(940, 600);

    // The date is set before the first search so that dayValid passes and the window opens on
    // today's loads.
    first_date->setDate(QDate::currentDate());
    Kit::guarded(this, [this] { search(); });
}

// On a bad date this shows a message and puts focus back in the date field, so neither search nor
// print reads with it.
bool TF_CUSTLIST1::dayValid()
{
    if (first_date->date().isValid())
        return true;
    Messages::info(this, QStringLiteral("날짜를 확인하시오."));
    first_date->setFocus();
    return false;
}

void TF_CUSTLIST1::search()
{
    if (!dayValid())
        return;
    // The grid shows every row of the day, returned loads included, while the figures come from
    // withoutReturned. For example, loads of 6, 6 and 5 with the 5 marked returned show three rows
    // but 12.00 and 2.
    const Rows rows = ShipmentInquiry::dayLoads(first_date->value());
    grid_->load(rows);
    const ShipmentInquiry::LoadTotals t = ShipmentInquiry::withoutReturned(rows);
    // The Korean locale groups thousands, so a total of 1234.5 shows as 1,234.50.
    const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    shipped_->setText(ko.toString(t.shipped, 'f', 2));
    loads_->setText(ko.toString(t.loads));
}

// preview true shows the report on screen; false sends it to the printer. The day goes to the
// report as its date parameter.
void TF_CUSTLIST1::print(bool preview)
{
    if (!dayValid())
        return;
    ReportOutput::run(this, QStringLiteral("TF_QR_TIMESEQ1"), {{QStringLiteral("date"), first_date->value()}},
                      preview ? ReportDestination::Preview : ReportDestination::Printer);
}

// Only Enter and Return in first_date are consumed. Every other key and object goes on to QDialog,
// so typing in the field is unaffected.
bool TF_CUSTLIST1::eventFilter(QObject* o, QEvent* e)
{
    // A date typed and confirmed with Enter searches at once.
    if (o == first_date && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Kit::guarded(this, [this] { search(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
