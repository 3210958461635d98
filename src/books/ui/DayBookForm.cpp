/*
 * Builds a day-book entry window shaped by a Shape, which supplies the name, captions, tab label,
 * report, search callback, first field and status texts. The date field picks the day. The first
 * tab's grid lists that day's rows and the second lists history rows, with status "D" lines in
 * yellow. A new row is added in place. A change or deletion first asks for a reason in a red panel
 * and then for a correction password, and only then opens the row or asks to confirm the deletion,
 * with phase_ recording which step is under way. saveRow and removeRow report a DayResult, and the
 * history tab is reloaded after each success. A separate approval area sets the day's approval
 * state once an approval password has been given.
 */
#include "books/ui/DayBookForm.h"

#include "data/Session.h"
#include "masters/ui/TCUSTOMER_F.h"
#include "masters/ui/THYUNJANG_F.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PasswordPanel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

DayBookForm::DayBookForm(const Shape& shape, QWidget* parent)
    : EntryForm(shape.name, shape.caption, parent)
    , shape_(shape)
{
    // Enter in the date field reloads everything for the new day through changeDay.
    hy01 = addField({.name = "hy01", .label = "일  자", .kind = FieldKind::Date,
                     .onEnter = [this] { changeDay(); return false; }, .free = true});

    // The States given with each button are the form states in which it is offered.
    addButton("newbtn", "&1.등록", Browse | Delete, [this] { newRow(); });
    addButton("edtbtn", "&2.수정", Browse | Delete, [this] { change(); }, true);
    addButton("delbtn", "&3.삭제", Browse | Delete, [this] { remove(); }, true);
    // Without a search callback the button gets no states, so it is never offered. The test inside
    // guards the call as well.
    addButton("fndbtn", "&4.조회", shape_.search ? Browse | Delete : States{}, [this] {
        if (shape_.search)
            shape_.search();
    });
    addButton("savbtn", "&5.저장", New | Edit, [this] { save(); });
    addButton("canbtn", "&6.취소", New | Edit, [this] { cancel(); });
    addButton("hlpbtn", "&7.출력", Browse | Delete, [this] { print(); });
    addCloseButton("clsbtn", "&8.닫기");
    // The customer and site master windows open modally in every state, so codes can be added in
    // the middle of entering a row.
    addButton("custbtn", "거래처", Browse | New | Edit | Delete, [this] {
        TCUSTOMER_F customers(this);
        Kit::execModal(&customers);
    });
    addButton("sitebtn", "현 장", Browse | New | Edit | Delete, [this] {
        THYUNJANG_F sites(this);
        Kit::execModal(&sites);
    });
    addStatusPanel(shape_.bookName);

    // The date and the approval area over the two tabs.
    auto* main = new QWidget(this);
    auto* v = new QVBoxLayout(main);
    v->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    QWidget* dateArea = fieldPanel();
    // The date panel is taken out of the body layout before it is placed in the top row, so only
    // one layout manages it.
    body()->removeWidget(dateArea);
    dateArea->setParent(main);
    top->addWidget(dateArea);
    auto* approval = new QWidget(main);
    buildApprovalArea(approval);
    top->addWidget(approval);
    top->addStretch(1);
    v->addLayout(top);

    gridhord = new DataGrid(QStringLiteral("gridhord"));
    gridhord1 = new DataGrid(QStringLiteral("gridhord1"));
    gridhord1->rows()->setRowColor([this](int record) {
        // A history line whose status is "D" is painted yellow. Every other line is white.
        return gridhord1->rows()->text(record, "status") == QLatin1String("D") ? QColor(Qt::yellow) : QColor(Qt::white);
    });
    const auto picked = [this](int record) {
        // A record is remembered only while the grid is read-only and the index is valid, so
        // moving around inside a row being edited does not change the remembered row.
        if (!gridhord->editable() && record >= 0)
            remember(record);
    };
    connect(gridhord, &DataGrid::recordClicked, this, picked);
    connect(gridhord, &DataGrid::currentRecordChanged, this, [this, picked](int record) {
        picked(record);
        // The row display is switched off when no record is current, for example after the last
        // row is deleted.
        setRowShown(record >= 0);
    });

    pages = new QTabWidget(main);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(gridhord, shape_.dayTab);
    pages->addTab(gridhord1, QStringLiteral("오류 데이타"));
    v->addWidget(pages, 1);
    body()->addWidget(main, 1);
    // The history tab is for reading: no new row, change, deletion or search there.
    for (const char* b : {"newbtn", "edtbtn", "delbtn", "fndbtn"})
        setButtonRule(b, [this] { return pages->currentIndex() == 0; });
    // Switching tabs re-runs the button rules above, which offer those buttons only on the first
    // tab.
    connect(pages, &QTabWidget::currentChanged, this, &EntryForm::refreshButtons);

    buildReasonPanel();
    pass_pan1 = new PasswordPanel(this, QStringLiteral("pass_pan1"), QStringLiteral("pass1_edit"));
    passwordPanel();

    // Fixed starting size. showEvent centres the window afterwards.
    resize(1120, 640);
    setState(Browse);
}

void DayBookForm::buildApprovalArea(QWidget* area)
{
    auto* h = new QHBoxLayout(area);
    h->setContentsMargins(20, 0, 0, 0);
    // The button starts with the Open text, and showApprovalState replaces it with the day's
    // stored state.
    ok_btn = new QPushButton(DayBook::Open, area);
    ok_btn->setObjectName(QStringLiteral("ok_btn"));
    ok_btn->setAutoDefault(false);
    ok_btn->setMinimumWidth(80);
    h->addWidget(ok_btn);
    ok_pan = new QFrame(area);
    ok_pan->setObjectName(QStringLiteral("ok_pan"));
    ok_pan->setFrameShape(QFrame::Panel);
    ok_pan->setFrameShadow(QFrame::Raised);
    auto* p = new QHBoxLayout(ok_pan);
    p->setContentsMargins(6, 2, 6, 2);
    com_okno = new QComboBox(ok_pan);
    com_okno->setObjectName(QStringLiteral("com_okno"));
    // The combo offers only these two states. setCurrentText with any other text leaves the
    // selection where it was.
    com_okno->addItems({DayBook::Open, DayBook::Approved});
    auto* btn_ok = new QPushButton(QStringLiteral("OK"), ok_pan);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    btn_ok->setAutoDefault(false);
    p->addWidget(com_okno);
    p->addWidget(btn_ok);
    h->addWidget(ok_pan);
    ok_pan->hide();
    // Both approval steps run through run(), the same way the reason panel's Enter does.
    connect(ok_btn, &QPushButton::clicked, this, [this] { run([this] { approve(); }); });
    connect(btn_ok, &QPushButton::clicked, this, [this] { run([this] { approvalChosen(); }); });
}

// The red reason panel asked for before a change or deletion.
void DayBookForm::buildReasonPanel()
{
    // The panel's parent is the form itself, not a layout, so showReason can float it over the
    // window.
    job_pan = new QFrame(this);
    job_pan->setObjectName(QStringLiteral("job_pan"));
    job_pan->setFrameShape(QFrame::Panel);
    job_pan->setFrameShadow(QFrame::Raised);
    job_pan->setAutoFillBackground(true);
    QPalette red = job_pan->palette();
    red.setColor(QPalette::Window, QColor(Qt::red));
    red.setColor(QPalette::WindowText, QColor(Qt::white));
    job_pan->setPalette(red);
    auto* h = new QHBoxLayout(job_pan);
    h->setContentsMargins(10, 8, 10, 8);
    h->addWidget(new QLabel(QStringLiteral("이유"), job_pan));
    edt_job = new LineEdit(job_pan);
    edt_job->setObjectName(QStringLiteral("edt_job"));
    // A reason is limited to 40 characters.
    edt_job->setMaxLength(40);
    edt_job->setFixedWidth(280);
    QPalette white = edt_job->palette();
    white.setColor(QPalette::Base, QColor(Qt::white));
    white.setColor(QPalette::Text, QColor(Qt::black));
    edt_job->setPalette(white);
    h->addWidget(edt_job);
    edt_job->installEventFilter(this);
    job_pan->hide();
}

bool DayBookForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == edt_job && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter hands the reason on. Escape only hides the panel and leaves phase_ at the
            // asked step until the next action.
            run([this] { reasonEntered(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            job_pan->hide();
            return true;
        }
    }
    return EntryForm::eventFilter(o, e);
}

void DayBookForm::firstShow()
{
    // A first show always opens on today and the day tab in browse state, then loads both grids
    // and the approval state.
    hy01->setDate(QDate::currentDate());
    pages->setCurrentIndex(0);
    toBrowse();
    loadDay();
    loadHistory();
    showApprovalState();
    hy01->setFocus();
}

void DayBookForm::showEvent(QShowEvent* e)
{
    EntryForm::showEvent(e);
    // The company name replaces the caption as the title whenever it is set.
    if (!session().SessionCompanyName.isEmpty())
        setWindowTitle(session().SessionCompanyName);
    if (const QScreen* s = screen())
        QWidget::move(s->availableGeometry().center() - rect().center());
}

QString DayBookForm::day() const { return hy01->value(); }

int DayBookForm::toSaveButton()
{
    button("savbtn")->setFocus();
    // The return value is always 0.
    return 0;
}

// --- the day -------------------------------------------------------------------

void DayBookForm::loadDay()
{
    // The grid is cleared before loadRows refills it. On an empty day nothing is current and the
    // row display is off.
    gridhord->rows()->clear();
    loadRows();
    const bool any = gridhord->rows()->size() > 0;
    if (any)
        gridhord->setCurrentRecord(0);
    setRowShown(any);
}

void DayBookForm::loadHistory()
{
    gridhord1->rows()->clear();
    loadHistoryRows();
}

void DayBookForm::showApprovalState()
{
    const QString state = approvalState(day());
    ok_btn->setText(state);
    com_okno->setCurrentText(state);
}

void DayBookForm::changeDay()
{
    // An invalid date leaves the grid and panels as they were.
    if (!hy01->date().isValid()) {
        Messages::info(this, QStringLiteral("일자를 바르게 입력하십시오."));
        return;
    }
    // Any open reason or approval panel is closed. loadDay clears the grid, so an unsaved new row
    // on the old day is dropped.
    job_pan->hide();
    ok_pan->hide();
    toBrowse();
    loadDay();
    loadHistory();
    showApprovalState();
    button("newbtn")->setFocus();
}

void DayBookForm::toBrowse()
{
    gridhord->setEditable(false);
    phase_ = Phase::Browse;
    setState(Browse);
}

// --- the row -------------------------------------------------------------------

void DayBookForm::newRow()
{
    phase_ = Phase::New;
    rowOpened();
    job_pan->hide();
    setState(New);
    GridModel* m = gridhord->rows();
    const int r = m->append();
    // The appended row gets the current day in ilja, and the cursor starts at the Shape's first
    // field.
    m->setValue(r, "ilja", day());
    gridhord->setEditable(true);
    gridhord->setCurrentRecord(r, shape_.firstField);
    gridhord->setFocus();
}

void DayBookForm::change()
{
    phase_ = Phase::ChangeAsked;
    showReason();
}

void DayBookForm::remove()
{
    phase_ = Phase::DeleteAsked;
    // A deletion always starts with an empty reason, unlike a change.
    edt_job->clear();
    showReason();
}

// The reason panel (a change keeps the last reason), then the correction password.
void DayBookForm::showReason()
{
    passwordPanel()->hide();
    job_pan->adjustSize();
    // The panel is centred across the window and placed above the middle by its own height plus 30
    // pixels.
    job_pan->move((width() - job_pan->width()) / 2, height() / 2 - job_pan->height() - 30);
    job_pan->show();
    job_pan->raise();
    edt_job->setFocus();
}

void DayBookForm::reasonEntered()
{
    Kit::commitInput(edt_job);
    // An empty reason keeps the panel open and does nothing else.
    if (edt_job->text().trimmed().isEmpty())
        return;
    // why_ keeps the text as typed. Only the emptiness test uses the trimmed form.
    why_ = edt_job->text();
    job_pan->hide();
    askPassword(StaffPassword::Correction, [this] { passwordAccepted(); });
}

void DayBookForm::passwordAccepted()
{
    const int record = gridhord->currentRecord();
    // With no current record the accepted password has no effect.
    if (record < 0)
        return;
    if (phase_ == Phase::ChangeAsked) {
        // A non-empty refusal text blocks the step. The second argument is false for a change and
        // true for a deletion.
        if (const QString refused = refusal(record, false); !refused.isEmpty()) {
            Messages::info(this, refused);
            return;
        }
        phase_ = Phase::Editing;
        rowOpened();
        setState(Edit);
        gridhord->setEditable(true);
        gridhord->setCurrentRecord(record, shape_.firstField);
        gridhord->setFocus();
        // The editor is opened at once on the first field's cell.
        gridhord->edit(gridhord->currentIndex());
    } else if (phase_ == Phase::DeleteAsked) {
        gridhord->setEditable(false);
        if (const QString refused = refusal(record, true); !refused.isEmpty()) {
            Messages::info(this, refused);
            return;
        }
        phase_ = Phase::Deleting;
        setState(Delete);
        // The Shape's deleting text is shown only when it has one. The cancelled text replaces it
        // if the user declines.
        if (!shape_.deletingText.isEmpty())
            setStatusText(shape_.deletingText);
        if (!Messages::confirm(this, QStringLiteral("삭제하겠습니까?"))) {
            toBrowse();
            setStatusText(shape_.deleteCancelledText);
            return;
        }
        deleteConfirmed();
    }
}

void DayBookForm::deleteConfirmed()
{
    const int record = gridhord->currentRecord();
    const DayResult result = removeRow(record);
    // A failed deletion keeps the row in the grid and reports message(result, true).
    if (result != DayResult::Saved) {
        Messages::info(this, message(result, true));
    } else {
        // The row leaves the model only after removeRow has reported Saved.
        gridhord->rows()->remove(record);
        setRowShown(gridhord->currentRecord() >= 0);
        loadHistory();
    }
    toBrowse();
}

void DayBookForm::save()
{
    // The grid is read-only while saving. Each failure path makes it editable again.
    gridhord->setEditable(false);
    const int record = gridhord->currentRecord();
    if (record < 0)
        return;
    const bool isNew = phase_ == Phase::New;
    DayResult result = saveRow(record, isNew, false);
    // RowExists asks for confirmation and then saves again with the third argument true. Declining
    // returns to editing with nothing saved.
    if (result == DayResult::RowExists) {
        if (!Messages::confirm(this, message(result, false))) {
            gridhord->setEditable(true);
            return;
        }
        result = saveRow(record, isNew, true);
    }
    if (result != DayResult::Saved) {
        Messages::info(this, message(result, false));
        // Stay in the row so that it can be completed or cancelled.
        gridhord->setEditable(true);
        return;
    }
    // The saved record is remembered and made current again before the history is reloaded.
    remember(record);
    toBrowse();
    gridhord->setCurrentRecord(record);
    loadHistory();
    button("newbtn")->setFocus();
}

void DayBookForm::cancel()
{
    // Cancelling reloads the day, so unsaved edits and an unsaved new row disappear.
    toBrowse();
    loadDay();
    button("newbtn")->setFocus();
}

void DayBookForm::print()
{
    // The report gets the day and the book mode, with the mode passed as text.
    ReportOutput::run(this, shape_.report,
                      ReportParams{{QStringLiteral("date"), day()},
                                   {QStringLiteral("book"), QString::number(shape_.bookMode)}});
}

// --- approval --------------------------------------------------------------------

void DayBookForm::approve()
{
    ok_pan->hide();
    // ok_pan stays hidden until the approval password is accepted. The combo then starts at the
    // state the button shows.
    pass_pan1->ask(StaffPassword::Approval, [this] {
        ok_pan->show();
        com_okno->setCurrentText(ok_btn->text());
        com_okno->setFocus();
    });
    // Over the approval area rather than in the middle of the window.
    pass_pan1->move(ok_btn->mapTo(this, QPoint(0, ok_btn->height() + 4)));
}

void DayBookForm::approvalChosen()
{
    // showApprovalState reads the state back after it is stored, so the button shows what was
    // actually saved.
    setApproval(day(), com_okno->currentText());
    ok_pan->hide();
    showApprovalState();
}
