/*
 * Runs a list window over a two-column code table (a code and one value) for any CodeTable, with
 * its texts taken from a Look. The window moves between the Browse, New and Edit states. Each
 * button is tied to the states it serves, and every return to Browse clears the fields, re-enables
 * the grid and reloads the list. Whether the value is a price (numericValue) switches both the
 * grid column and the entry field to a number with the #,##0 mask. Tcar_cust and Tcarry_f build
 * the window with their own table and texts.
 */
#include "masters/ui/CodeTableWindow.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

#include <QPushButton>

using namespace MasterCodes;

namespace {
const QString kPriceMask = QStringLiteral("#,##0");
} // namespace

CodeTableWindow::CodeTableWindow(const CodeTable& table, const Look& look, QWidget* parent)
    : MasterListWindow(look.name, look.caption, look.title, QStringLiteral("RxDBGrid1"), parent)
    , table_(table)
    , look_(look)
{
    // The state sets given to addButton tie each button to window states: register, change and
    // delete belong to Browse, save belongs to New or Edit, and cancel and help belong to every
    // state.
    addButton(QStringLiteral("newbtn"), QStringLiteral("&1.등록"), Browse, [this] { startNew(); });
    addButton(QStringLiteral("edtbtn"), QStringLiteral("&2.수정"), Browse, [this] { startChange(); }, true);
    addButton(QStringLiteral("delbtn"), QStringLiteral("&3.삭제"), Browse, [this] { remove(); }, true);
    addButton(QStringLiteral("savbtn"), QStringLiteral("&4.저장"), New | Edit, [this] { save(); });
    addButton(QStringLiteral("canbtn"), QStringLiteral("&5.취소"), Browse | New | Edit, [this] { browse(); }, true);
    addButton(QStringLiteral("hlpbtn"), QStringLiteral("&6.도움"), Browse | New | Edit,
              [this] { setStatusText(QStringLiteral("도 움 말")); });
    addCloseButton(QStringLiteral("clsbtn"), QStringLiteral("&7.닫기"));

    // A price value gets a narrower column and the thousands mask; a text value a wider plain
    // column.
    const bool price = table.def().numericValue;
    grid()->setColumns({{.field = "code", .title = look.codeTitle, .width = 70},
                           {.field = table.def().valueColumn, .title = look.valueTitle, .width = price ? 110 : 180,
                            .mask = price ? kPriceMask : QString()}});
    grid()->setMinimumWidth(300);

    // Pressing Enter in the code field runs codeEntered, so a new code is checked and normalized
    // as soon as it is typed.
    addField({.name = QStringLiteral("Edit1"), .label = look.codeLabel, .kind = FieldKind::Code, .width = 3,
              .onEnter = [this] { return codeEntered(); }, .key = true});
    // Enter in the value field moves focus to the save button rather than saving directly.
    addField({.name = QStringLiteral("Edit2"), .label = look.valueLabel,
              .kind = price ? FieldKind::Number : FieldKind::Text, .width = look.valueWidth,
              .mask = price ? kPriceMask : QString(), .onEnter = [this] {
                  button(QStringLiteral("savbtn"))->setFocus();
                  return true;
              }});
    resize(620, 480);
}

// Every opening starts from a reloaded, empty Browse state. The Look then decides whether focus
// goes to the register button or to the grid.
void CodeTableWindow::activate()
{
    browse();
    if (look_.focusNewOnOpen)
        button(QStringLiteral("newbtn"))->setFocus();
    else
        grid()->setFocus();
}

void CodeTableWindow::reload() { loadList(table_.list()); }

void CodeTableWindow::emptyFields()
{
    clearFields();
    setRowShown(false);
}

void CodeTableWindow::browse()
{
    emptyFields();
    setState(Browse);
    grid()->setEnabled(true);
    reload();
}

// A record index past the loaded rows is ignored and leaves the fields as they were.
void CodeTableWindow::showRow(int record)
{
    const GridModel* m = grid()->rows();
    if (record >= m->size())
        return;
    field(QStringLiteral("Edit1"))->setValue(m->text(record, "code"));
    showValue(m->value(record, table_.def().valueColumn));
    setRowShown(true);
}

// Numeric tables go through setNumber so that the mask applies. Others go through Sql::textOf.
void CodeTableWindow::showValue(const QVariant& v)
{
    Field* value = field(QStringLiteral("Edit2"));
    if (table_.def().numericValue)
        value->setNumber(v.toDouble());
    else
        value->setValue(Sql::textOf(v));
}

// The checks run in order: empty, not a valid code, already taken. Each failure shows its message
// and returns false. The normalized form is written back into the field before the existence
// check, so the user sees the stored code. A taken code also empties the field.
bool CodeTableWindow::codeEntered()
{
    Field* code = field(QStringLiteral("Edit1"));
    if (code->value().trimmed().isEmpty()) {
        Messages::info(this, MsgCodeMissing);
        return false;
    }
    const QString stored = table_.normalizeCode(code->value());
    if (stored.isEmpty()) {
        Messages::info(this, table_.def().msgBadCode);
        return false;
    }
    code->setValue(stored);
    if (table_.exists(stored)) {
        code->clear();
        Messages::info(this, MsgCodeExists);
        return false;
    }
    return true;
}

// The list is reloaded before a code is proposed, so the proposal and the grid reflect the current
// table.
void CodeTableWindow::startNew()
{
    emptyFields();
    reload();
    setState(New);
    grid()->setEnabled(look_.gridWhileWriting);
    field(QStringLiteral("Edit1"))->setValue(table_.proposeCode());
    field(QStringLiteral("Edit1"))->setFocus();
}

// The shown code stays as the key; only the value field is meant to be edited.
void CodeTableWindow::startChange()
{
    setState(Edit);
    grid()->setEnabled(look_.gridWhileWriting);
    field(QStringLiteral("Edit2"))->setFocus();
}

// The code currently shown is the one removed, so a row must have been shown first.
void CodeTableWindow::remove()
{
    askRemove([this] { return table_.remove(field(QStringLiteral("Edit1"))->value()); });
}

// The value is read with text() rather than value(), and the state picks insert or update. When
// saveEnded finishes the outcome, nothing more is done here. A taken code empties the fields for a
// fresh try, a bad code puts focus back on the code, and any other message puts it on the value.
void CodeTableWindow::save()
{
    const QString code = field(QStringLiteral("Edit1"))->value();
    const QString value = field(QStringLiteral("Edit2"))->text();
    const QString msg = state() == New ? table_.insert(code, value) : table_.update(code, value);
    if (saveEnded(msg, table_.def().msgGone))
        return;
    if (msg == MsgCodeTaken) {
        clearFields();
        field(QStringLiteral("Edit1"))->setFocus();
        return;
    }
    field(msg == table_.def().msgBadCode ? QStringLiteral("Edit1") : QStringLiteral("Edit2"))->setFocus();
}

// The haulage company table, with its captions, column titles and entry labels.
Tcar_cust::Tcar_cust(QWidget* parent)
    : CodeTableWindow(haulageCompanies(),
                      {QStringLiteral("Tcar_cust"), QStringLiteral("운반회사코드"), QStringLiteral("운반회사코드"),
                       QStringLiteral("코     드"), QStringLiteral("업 체 명"), QStringLiteral("코    드"),
                       QStringLiteral("업 체 명"), 10, false, false},
                      parent)
{
}

// The distance price table: distances as codes and haulage prices as values, with its own
// captions, titles and labels.
Tcarry_f::Tcarry_f(QWidget* parent)
    : CodeTableWindow(distancePrices(),
                      {QStringLiteral("Tcarry_f"), QStringLiteral("운반비 단가"), QStringLiteral("거  리  단  가"),
                       QStringLiteral("거     리"), QStringLiteral("단     가"), QStringLiteral("거  리 "),
                       QStringLiteral("단  가"), 10, true, true},
                      parent)
{
}
