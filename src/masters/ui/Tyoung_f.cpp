/*
 * Runs the staff master window on top of MasterListWindow: the constructor wires buttons, grid
 * columns, row colours and the entry fields, and the private methods move the window between
 * Browse, New, Edit and Delete. Choosing a grid row calls showRow, which rereads the member by
 * code and fills the fields. startNew proposes a code, codeEntered validates it, and save sends
 * typedMember to Staff::insert or Staff::update depending on the state. Changing and deleting run
 * only after askPassword approves, and browse clears the fields and reloads the list after each of
 * them.
 */
#include "masters/ui/Tyoung_f.h"
#include "data/Session.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/PasswordPanel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Staff;

namespace {
const QColor kTint(254, 252, 186); // the grid's own tint of every other row
} // namespace

QColor Tyoung_f::leftColor() { return QColor(255, 196, 196); }

Tyoung_f::Tyoung_f(QWidget* parent)
    : MasterListWindow(QStringLiteral("Tyoung_f"), session().SessionCompanyName, QStringLiteral("담당자 관리"),
                       QStringLiteral("rg_young"), parent)
{
    // Each button names the states it belongs to. jobbtn is given an empty States(), so it belongs
    // to none.
    addButton(QStringLiteral("newbtn"), QStringLiteral("&1.등록"), Browse, [this] { startNew(); });
    addButton(QStringLiteral("edtbtn"), QStringLiteral("&2.수정"), Browse, [this] { askChange(); }, true);
    addButton(QStringLiteral("delbtn"), QStringLiteral("&3.삭제"), Browse, [this] { askDelete(); }, true);
    addButton(QStringLiteral("savbtn"), QStringLiteral("&4.저장"), New | Edit, [this] { save(); });
    addButton(QStringLiteral("canbtn"), QStringLiteral("&5.취소"), Browse | New | Edit, [this] { browse(); }, true);
    addButton(QStringLiteral("hlpbtn"), QStringLiteral("&6.도움"), Browse | New | Edit,
              [this] { setStatusText(QStringLiteral("도 움 말")); });
    addCloseButton(QStringLiteral("clsbtn"), QStringLiteral("&7.닫기"));
    // The staff reassignment window does not exist yet.
    addButton(QStringLiteral("jobbtn"), QStringLiteral("거래처 담당자변경"), States(), [] {});

    grid()->setColumns({{.field = "code", .title = "코드", .width = 50},
                        {.field = "man", .title = "이름", .width = 110},
                        {.field = "man_status", .title = "근무여부", .width = 70}});
    grid()->setMinimumWidth(260);
    // A member whose man_status equals Left takes leftColor whatever the row's position. Other
    // rows alternate. For example, record 4 with a working status gets kTint, and record 3 gets an
    // invalid QColor, which leaves the grid's default colour.
    grid()->rows()->setRowColor([this](int record) {
        if (grid()->rows()->text(record, "man_status") == Left)
            return leftColor();
        return record % 2 == 0 ? kTint : QColor();
    });

    // The code field's onEnter returns codeEntered's result, so the field's own handling sees
    // false for a missing, malformed or taken code.
    addField({.name = "Edit1", .label = "코     드", .kind = FieldKind::Code, .width = 3,
              .onEnter = [this] { return codeEntered(); }, .key = true});
    addField({.name = "Edit2", .label = "이     름", .width = 10});
    addField({.name = "Edit3", .label = "암     호", .kind = FieldKind::Password, .width = 5});
    addList({.name = "edit4", .label = "근무여부", .kind = FieldKind::List, .items = {Working, Left},
             .onEnter = [this] {
                 button(QStringLiteral("savbtn"))->setFocus();
                 return true;
             },
             // Chosen from the list only: typed letters do nothing.
             .onKey = [](QKeyEvent* e) { return !e->text().isEmpty() && e->text().at(0).isPrint(); }});

    // The code ranges, under the fields.
    auto* hints = new QLabel(QStringLiteral("* 영업 : 001 - 099\n* 관급 : 100\n* 생산 : 301 - 399\n* 출하 : 501 - 599"),
                             fieldPanel());
    hints->setObjectName(QStringLiteral("code_hint"));
    // The static_cast requires the field panel's layout to be a QGridLayout. Row 100 is simply a
    // row index larger than the fields use.
    static_cast<QGridLayout*>(fieldPanel()->layout())->addWidget(hints, 100, 1);
    resize(640, 480);
}

void Tyoung_f::emptyFields()
{
    clearFields();
    list(QStringLiteral("edit4"))->setCurrentIndex(-1); // a new member has no status until one is chosen
    setRowShown(false);
}

void Tyoung_f::reload() { loadList(Staff::list()); }

void Tyoung_f::browse()
{
    emptyFields();
    setState(Browse);
    grid()->setEnabled(true);
    reload();
}

// A record index past the grid's rows, or a code that read cannot find, leaves the fields as they
// were. Otherwise the fields show the stored member, not the grid's text.
void Tyoung_f::showRow(int record)
{
    if (record >= grid()->rows()->size())
        return;
    Member m;
    if (!read(grid()->rows()->text(record, "code"), &m))
        return;
    emptyFields();
    field(QStringLiteral("Edit1"))->setValue(m.code);
    field(QStringLiteral("Edit2"))->setValue(m.man);
    field(QStringLiteral("Edit3"))->setValue(m.pass);
    list(QStringLiteral("edit4"))->setValue(m.status);
    setRowShown(true);
}

Member Tyoung_f::typedMember() const
{
    return {field(QStringLiteral("Edit1"))->value(), field(QStringLiteral("Edit2"))->value(),
            field(QStringLiteral("Edit3"))->value(), list(QStringLiteral("edit4"))->value()};
}

// The checks run in order: blank, then unparsable, then already stored. The normalized code is
// written back before the exists check, so the field shows the stored form. Only a taken code
// clears the field.
bool Tyoung_f::codeEntered()
{
    Field* code = field(QStringLiteral("Edit1"));
    if (code->value().trimmed().isEmpty()) {
        Messages::info(this, MsgCodeMissing);
        return false;
    }
    const QString stored = normalizeCode(code->value());
    if (stored.isEmpty()) {
        Messages::info(this, MsgBadCode);
        return false;
    }
    code->setValue(stored);
    if (exists(stored)) {
        Messages::info(this, MsgCodeExists);
        code->clear();
        return false;
    }
    return true;
}

void Tyoung_f::startNew()
{
    // After a member was chosen the proposal follows that member's code,
    // so a new member lands in the same range.
    const QString shown = rowShown() ? field(QStringLiteral("Edit1"))->value() : QString();
    emptyFields();
    setState(New);
    field(QStringLiteral("Edit1"))->setValue(proposeCode(shown));
    field(QStringLiteral("Edit1"))->setFocus();
}

void Tyoung_f::askChange()
{
    // Nothing changes until the approval password succeeds. The grid is disabled so the selected
    // row cannot change under the edit.
    askPassword(StaffPassword::Approval, [this] {
        setState(Edit);
        grid()->setEnabled(false);
        field(QStringLiteral("Edit2"))->setFocus();
    });
}

void Tyoung_f::askDelete()
{
    // Kept rows are refused before the password prompt, so they never reach Staff::remove.
    if (isKept(field(QStringLiteral("Edit1"))->value())) {
        Messages::info(this, MsgKeptRow);
        return;
    }
    askPassword(StaffPassword::Approval, [this] {
        // The state is Delete only while the question is open. A decline returns to Browse without
        // reloading. After a remove attempt, browse reloads whether or not remove returned a
        // message.
        setState(Delete);
        if (!Messages::confirm(this, MsgAskDelete)) {
            setState(Browse);
            return;
        }
        const QString msg = Staff::remove(field(QStringLiteral("Edit1"))->value());
        if (!msg.isEmpty())
            Messages::info(this, msg);
        browse();
    });
}

void Tyoung_f::save()
{
    const Member m = typedMember();
    // Which call is made depends on the state, New or Edit. Both calls report through a message
    // string.
    const QString msg = state() == New ? Staff::insert(m) : Staff::update(m);
    // When saveEnded returns true, the save is finished (including the MsgGone case) and nothing
    // more happens here.
    if (saveEnded(msg, MsgGone))
        return;
    // When the code is taken, all fields are emptied, not just the code.
    if (msg == MsgCodeTaken)
        emptyFields();
    // Focus goes to the name field only for a missing name. Every other message sends the user
    // back to the code field.
    field(msg == MsgNameMissing ? QStringLiteral("Edit2") : QStringLiteral("Edit1"))->setFocus();
}
