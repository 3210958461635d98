/*
 * Lists the rows from IsoNumbers::list() in a grid, copies the current row into three fields, and
 * moves through or edits the rows with buttons tied to the form states. Every path that changes
 * the rows ends in reload(). reload() fills the grid and picks a row, go() clamps and selects that
 * row, and showCurrent() copies it into the fields. The loading_ flag stops the grid's change
 * signal from refilling the fields while a load is in progress. post() and remove() call
 * IsoNumbers and then reload, keeping the saved code selected.
 */
#include "masters/ui/TISO_F.h"
#include "masters/Company.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace IsoNumbers;

TISO_F::TISO_F(QWidget* parent)
    : EntryForm(QStringLiteral("TISO_F"), QStringLiteral("ISO 문서 양식 번호"), parent)
{
    // The record navigator.
    const auto move = [this](int step) {
        const int n = xDBGrid1->rows()->size();
        const int at = xDBGrid1->currentRecord();
        go(step == -2 ? 0 : step == 2 ? n - 1 : at + step);
    };
    addButton(QStringLiteral("nav_first"), QStringLiteral("|◀"), Browse, [move] { move(-2); });
    addButton(QStringLiteral("nav_prior"), QStringLiteral("◀"), Browse, [move] { move(-1); });
    addButton(QStringLiteral("nav_next"), QStringLiteral("▶"), Browse, [move] { move(1); });
    addButton(QStringLiteral("nav_last"), QStringLiteral("▶|"), Browse, [move] { move(2); });
    // The grid is disabled during entry so the selection cannot change under the fields; cancel
    // and post enable it again.
    addButton(QStringLiteral("nav_insert"), QStringLiteral("추가"), Browse, [this] {
        clearFields();
        setState(New);
        xDBGrid1->setEnabled(false);
        field(QStringLiteral("DBEdit1"))->setFocus();
    });
    addButton(QStringLiteral("nav_delete"), QStringLiteral("삭제"), Browse, [this] { remove(); }, true);
    addButton(QStringLiteral("nav_edit"), QStringLiteral("수정"), Browse, [this] {
        setState(Edit);
        xDBGrid1->setEnabled(false);
        field(QStringLiteral("DBEdit2"))->setFocus();
    }, true);
    addButton(QStringLiteral("nav_post"), QStringLiteral("저장"), New | Edit, [this] { post(); });
    addButton(QStringLiteral("nav_cancel"), QStringLiteral("취소"), New | Edit, [this] {
        setState(Browse);
        xDBGrid1->setEnabled(true);
        showCurrent();
    });
    // The current code is passed so the same row is picked again after the reload; with no current
    // row an empty code is sent and reload falls back to the first row.
    addButton(QStringLiteral("nav_refresh"), QStringLiteral("새로고침"), Browse, [this] {
        const int at = xDBGrid1->currentRecord();
        reload(at >= 0 ? xDBGrid1->rows()->text(at, "code") : QString());
    });
    addCloseButton(QStringLiteral("clsbtn"), QStringLiteral("닫기"));

    // The buttons above are created before the grid, which is safe because their lambdas only read
    // xDBGrid1 when they are clicked.
    xDBGrid1 = new DataGrid(QStringLiteral("xDBGrid1"), this);
    xDBGrid1->setColumns({{.field = "code", .title = "코드", .width = 60},
                          {.field = "name", .title = "문서명", .width = 220},
                          {.field = "num", .title = "문서번호", .width = 160}});
    xDBGrid1->setMinimumWidth(480);
    body()->insertWidget(0, xDBGrid1, 1);
    connect(xDBGrid1, &DataGrid::currentRecordChanged, this, [this] {
        // This is skipped while reload() is filling the grid, and go() calls showCurrent itself
        // once the load is done.
        if (!loading_ && state() == Browse)
            showCurrent();
    });
    connect(xDBGrid1, &DataGrid::recordClicked, this, [this] {
        if (state() == Browse)
            showCurrent();
    });

    addField({.name = "DBEdit1", .label = "문서코드", .width = 10, .key = true});
    addField({.name = "DBEdit2", .label = "문서명", .width = 60});
    // Enter in the last field moves focus to the save button, but only when that button is
    // enabled.
    addField({.name = "DBEdit3", .label = "문서번호", .kind = FieldKind::Upper, .width = 40,
              .onEnter = [this] {
                  if (QPushButton* b = button(QStringLiteral("nav_post")); b->isEnabled())
                      b->setFocus();
                  return true;
              }})
        ->setAttribute(Qt::WA_InputMethodEnabled, false); // Latin input
    resize(880, 420);
}

void TISO_F::showEvent(QShowEvent* e)
{
    EntryForm::showEvent(e);
    // The list is loaded only on the first show, not each time the window is shown again.
    if (opened_)
        return;
    opened_ = true;
    run([this] { reload(); });
}

void TISO_F::reload(const QString& keepCode)
{
    loading_ = true;
    xDBGrid1->load(IsoNumbers::list());
    loading_ = false;
    const GridModel* m = xDBGrid1->rows();
    // The default is the first row, or -1 when the grid is empty. The loop keeps the last row
    // whose code matches, so a match at row 3 gives at = 3.
    int at = m->size() > 0 ? 0 : -1;
    for (int r = 0; r < m->size(); ++r)
        if (m->text(r, "code") == keepCode)
            at = r;
    go(at);
}

void TISO_F::go(int record)
{
    const int n = xDBGrid1->rows()->size();
    // When the grid is empty, no row is selected and showCurrent only clears the fields.
    if (n == 0) {
        showCurrent();
        return;
    }
    // Out-of-range requests are clamped: with 5 rows, 7 becomes 4 and -1 becomes 0.
    xDBGrid1->setCurrentRecord(qBound(0, record, n - 1));
    showCurrent();
}

void TISO_F::showCurrent()
{
    clearFields();
    const int at = xDBGrid1->currentRecord();
    setRowShown(at >= 0);
    if (at < 0)
        return;
    const GridModel* m = xDBGrid1->rows();
    field(QStringLiteral("DBEdit1"))->setValue(m->text(at, "code"));
    field(QStringLiteral("DBEdit2"))->setValue(m->text(at, "name"));
    field(QStringLiteral("DBEdit3"))->setValue(m->text(at, "num"));
}

void TISO_F::post()
{
    const Document d{field(QStringLiteral("DBEdit1"))->value(), field(QStringLiteral("DBEdit2"))->value(),
                     field(QStringLiteral("DBEdit3"))->value()};
    const QString msg = state() == New ? IsoNumbers::insert(d) : IsoNumbers::update(d);
    // A MsgGone reply is still shown, but the form then returns to Browse and reloads. Any other
    // message keeps the entry state and sends focus back to the code field.
    if (!msg.isEmpty() && msg != MsgGone) {
        Messages::info(this, msg);
        field(QStringLiteral("DBEdit1"))->setFocus();
        return;
    }
    if (!msg.isEmpty())
        Messages::info(this, msg);
    setState(Browse);
    xDBGrid1->setEnabled(true);
    // The code is reloaded by its parsed number, so a parsed 7 looks for the row whose code text
    // is "7". If parsing fails, code stays 0.
    int code = 0;
    parseCode(d.code, &code);
    reload(QString::number(code));
}

void TISO_F::remove()
{
    int code = 0;
    // The check short-circuits, so the confirmation is only asked when the code field parses;
    // otherwise nothing happens.
    if (!parseCode(field(QStringLiteral("DBEdit1"))->value(), &code) || !Messages::confirm(this, MsgAskDelete))
        return;
    const QString msg = IsoNumbers::remove(code);
    if (!msg.isEmpty())
        Messages::info(this, msg);
    // After a delete, reload runs with no code to keep, so the first row is selected.
    reload();
}
