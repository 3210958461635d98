/*
 * Runs the truck master window: a grid of stored trucks beside a panel of fields, with buttons
 * whose availability follows the Browse, New and Edit states of MasterListWindow. showRow copies
 * one stored truck, read by the grid row's code, into the fields. startNew and startChange lock
 * the grid and open the fields for typing. save gathers the fields through typedTruck, hands the
 * Truck to Trucks::insert or Trucks::update, and uses the returned message to pick the field that
 * gets focus. browse is the common reset: it refills the fee-class list, puts the field defaults
 * back and reloads the grid, and cancel leads there from every state.
 */
#include "masters/ui/TFrm_Car.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"
#include "widgets/NumberMask.h"
#include "widgets/PickList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Trucks;

namespace {
// Whole-number display mask, shared by the grid's load column and the two number fields ca3 and
// ca4.
const QString kWhole = QStringLiteral("#,##0");
// Items shared by the ca11 and ca10 lists; ca10 also gives them the codes "0" and "1", which
// showRow and typedTruck use instead of the text.
const QStringList kYesNo = {QStringLiteral("Y"), QStringLiteral("N")};
} // namespace

// Builds the buttons, the list grid and the field panel in the order they appear; the field names
// given here are the keys every later method uses to reach a widget.
TFrm_Car::TFrm_Car(QWidget* parent)
    : MasterListWindow(QStringLiteral("TFrm_Car"), QStringLiteral("차량 관리"), QStringLiteral("차량 코드 관리"),
                       QStringLiteral("DBGrid1"), parent)
{
    // The third argument is the set of window states in which the button applies; register,
    // change, delete and print belong to Browse only.
    addButton(QStringLiteral("newbtn"), QStringLiteral("&1.등록"), Browse, [this] { startNew(); });
    addButton(QStringLiteral("edtbtn"), QStringLiteral("&2.수정"), Browse, [this] { startChange(); }, true);
    addButton(QStringLiteral("delbtn"), QStringLiteral("&3.삭제"), Browse, [this] { remove(); }, true);
    // Save applies only while a truck is being registered or changed.
    addButton(QStringLiteral("savbtn"), QStringLiteral("&4.저장"), New | Edit, [this] { save(); });
    // Cancel applies in all three states and always goes through browse(), which throws away typed
    // values and reloads the grid.
    addButton(QStringLiteral("canbtn"), QStringLiteral("&5.취소"), Browse | New | Edit, [this] { browse(); }, true);
    addButton(QStringLiteral("prnbtn"), QStringLiteral("&6.출력"), Browse, [this] { print(); });
    addCloseButton(QStringLiteral("clsbtn"), QStringLiteral("&7.닫기"));

    // The "code" column is the one showRow reads to find the stored truck, so it must stay in the
    // column list.
    grid()->setColumns({{.field = "code", .title = "차량코드", .width = 90},
                        {.field = "scode", .title = "번호", .width = 50},
                        {.field = "name", .title = "기사명", .width = 90},
                        {.field = "m3", .title = "적재량", .width = 55, .mask = kWhole},
                        {.field = "c_bool", .title = "출력여부", .width = 60},
                        {.field = "gubun", .title = "운반비구분", .width = 80}});
    grid()->setMinimumWidth(470);

    // Key field of the truck; codeEntered runs on Enter and reports whether the code is complete
    // and, for a new truck, unused.
    addField({.name = "ca1", .label = "차 량      코 드", .kind = FieldKind::Mask, .mask = Masks::Truck,
              .onEnter = [this] { return codeEntered(); }, .key = true});
    // Shown on the same line as the code; numberEntered pads what was typed and never refuses it.
    addField({.name = "ca1_1", .kind = FieldKind::Code, .width = 4, .onEnter = [this] { return numberEntered(); },
              .sameLine = true});
    addField({.name = "ca2", .label = "기    사    명", .width = 10});
    addField({.name = "ca3", .label = "적      재     량", .kind = FieldKind::Number, .width = 5, .mask = kWhole});
    addField({.name = "ca4", .label = "공 차  중  량", .kind = FieldKind::Number, .width = 9, .mask = kWhole});
    // Enter here runs companyEntered, which either clears the company name or fills it from the
    // code lookup.
    addField({.name = "ca5", .label = "운반 회사 코드", .kind = FieldKind::Code, .width = 2,
              .onEnter = [this] { return companyEntered(); }});
    // Read-only; only companyEntered and showRow write the company name.
    addField({.name = "ca6", .label = "운반 회사 명", .width = 20, .readOnly = true});
    addList({.name = "ca7", .label = "자/타사    구분", .kind = FieldKind::List, .items = ownership()});
    // Editable combo, so a fee class that is not in the list can still be typed; loadFeeClasses
    // fills the items later.
    ListField* classes = addList({.name = "ca8", .label = "운반비     구분", .kind = FieldKind::List,
                                  .editable = true, .pixels = 120});
    classes->lineEdit()->setMaxLength(10);
    addList({.name = "ca11", .label = "출 력      여 부", .kind = FieldKind::List, .items = kYesNo});
    // Last field in the tab order: Enter moves focus straight to the save button and always
    // accepts the value.
    addList({.name = "ca10", .label = "연장 수당 지급", .kind = FieldKind::List, .items = kYesNo, .codes = {"0", "1"},
             .onEnter = [this] {
                 button(QStringLiteral("savbtn"))->setFocus();
                 return true;
             }});
    resize(960, 560);
}

// --- fields ------------------------------------------------------------------

void TFrm_Car::emptyFields()
{
    // Clears every field, then sets the defaults a new truck starts with: "자사" ownership, Y for
    // both flags, no fee class, and the NoCompany code.
    clearFields();
    list(QStringLiteral("ca7"))->setValue(QStringLiteral("자사"));
    list(QStringLiteral("ca10"))->setValue(QStringLiteral("Y"));
    list(QStringLiteral("ca11"))->setValue(QStringLiteral("Y"));
    ListField* classes = list(QStringLiteral("ca8"));
    // Index -1 together with clearEditText leaves the editable combo visibly empty instead of
    // showing its first item.
    classes->setCurrentIndex(-1);
    classes->clearEditText();
    field(QStringLiteral("ca5"))->setValue(NoCompany);
    // Marks that the fields no longer show a stored row.
    setRowShown(false);
}

void TFrm_Car::reload() { loadList(Trucks::list()); }

// Rebuilds the fee-class items while keeping whatever text is in the edit box.
void TFrm_Car::loadFeeClasses()
{
    ListField* classes = list(QStringLiteral("ca8"));
    // Blocks the combo's signals so clearing and refilling it does not fire change handlers.
    const QSignalBlocker block(classes);
    const QString typed = classes->currentText();
    classes->clear();
    classes->addItems(feeClasses());
    // A QComboBox that gets items while empty selects the first one, so the index is set back to
    // -1 before the saved text is restored.
    classes->setCurrentIndex(-1);
    classes->setEditText(typed);
}

void TFrm_Car::browse()
{
    setState(Browse);
    grid()->setEnabled(true);
    // Refreshed before emptyFields, so the fee-class text restored here is cleared again right
    // after.
    loadFeeClasses();
    emptyFields();
    reload();
}

void TFrm_Car::showRow(int record)
{
    // Records past the end of the grid are ignored.
    if (record >= grid()->rows()->size())
        return;
    Truck t;
    QString companyName;
    // Looks up the truck by the row's code; if the read fails, the fields keep what they showed
    // before.
    if (!read(grid()->rows()->text(record, "code"), &t, &companyName))
        return;
    // Emptied first so that the list defaults never carry over from the previous row.
    emptyFields();
    field(QStringLiteral("ca1"))->setValue(t.code);
    field(QStringLiteral("ca1_1"))->setValue(t.scode);
    field(QStringLiteral("ca2"))->setValue(t.name);
    field(QStringLiteral("ca3"))->setNumber(t.m3);
    field(QStringLiteral("ca4"))->setNumber(t.wight);
    field(QStringLiteral("ca5"))->setValue(t.carco);
    field(QStringLiteral("ca6"))->setValue(companyName);
    list(QStringLiteral("ca7"))->setValue(t.company);
    list(QStringLiteral("ca8"))->setValue(t.gubun);
    // The allowance flag is stored as a code, so it is set through setCode, unlike the other
    // lists.
    list(QStringLiteral("ca10"))->setCode(t.sudang);
    list(QStringLiteral("ca11"))->setValue(t.cBool);
    setRowShown(true);
}

// Fills t field by field; ca3 and ca4 are parsed in that order and the first one that fails stops
// the whole read.
bool TFrm_Car::typedTruck(Truck* t)
{
    // Parses one number field; on failure it shows the message for that field and puts focus
    // there.
    const auto number = [this](const char* name, double* out) {
        bool ok = false;
        *out = ParseNumber(field(QLatin1String(name))->text(), &ok);
        if (!ok) {
            // ca3 failing gives the capacity message and every other name gives the weight
            // message; only ca3 and ca4 are passed in.
            Messages::info(this, qstrcmp(name, "ca3") == 0 ? MsgBadCapacity : MsgBadWeight);
            field(QLatin1String(name))->setFocus();
        }
        return ok;
    };
    t->code = field(QStringLiteral("ca1"))->value();
    t->scode = field(QStringLiteral("ca1_1"))->value();
    t->name = field(QStringLiteral("ca2"))->value();
    // Short-circuit: when ca3 fails, ca4 is never parsed and t is left half filled, but save
    // discards it on false.
    if (!number("ca3", &t->m3) || !number("ca4", &t->wight))
        return false;
    t->carco = field(QStringLiteral("ca5"))->value();
    t->company = list(QStringLiteral("ca7"))->value();
    // Read from the edit text rather than the selected item, because the combo accepts typed fee
    // classes; surrounding spaces are dropped.
    t->gubun = list(QStringLiteral("ca8"))->currentText().trimmed();
    t->sudang = list(QStringLiteral("ca10"))->code();
    t->cBool = list(QStringLiteral("ca11"))->value();
    return true;
}

// --- keys ----------------------------------------------------------------------

bool TFrm_Car::codeEntered()
{
    // Refuses an incomplete code; the duplicate check below applies only in New, because an edited
    // truck keeps its own stored code.
    Field* code = field(QStringLiteral("ca1"));
    if (!isCompleteCode(code->value())) {
        Messages::info(this, MsgBadCode);
        return false;
    }
    if (state() == New && exists(code->value())) {
        Messages::info(this, MsgCodeExists);
        return false;
    }
    return true;
}

bool TFrm_Car::numberEntered()
{
    Field* number = field(QStringLiteral("ca1_1"));
    // Replaces the typed number with its padded form and always accepts it.
    number->setValue(padNumber(number->value()));
    return true;
}

bool TFrm_Car::companyEntered()
{
    Field* code = field(QStringLiteral("ca5"));
    // NoCompany means no haulage company: the name is cleared and Enter is accepted without a
    // lookup.
    if (code->value() == NoCompany) {
        field(QStringLiteral("ca6"))->clear();
        return true;
    }
    // The lookup reads its starting key from the shared session and, on success, leaves the chosen
    // key and name there.
    session().LookupKey = code->value();
    if (!RunCodeLookup(CodeLookup::HaulageCompany))
        return false;
    code->setValue(session().LookupKey);
    field(QStringLiteral("ca6"))->setValue(session().LookupName);
    // After a successful lookup focus skips the read-only name and goes to the ownership list.
    list(QStringLiteral("ca7"))->setFocus();
    return true;
}

// --- buttons -------------------------------------------------------------------

void TFrm_Car::startNew()
{
    // Fields are emptied before the state changes, so the new truck starts from the defaults.
    emptyFields();
    setState(New);
    // The grid is disabled while typing so that a click on a row cannot overwrite the fields
    // through showRow.
    grid()->setEnabled(false);
    field(QStringLiteral("ca1"))->setFocus();
}

void TFrm_Car::startChange()
{
    setState(Edit);
    grid()->setEnabled(false);
    // Focus starts at the driver name rather than at the code.
    field(QStringLiteral("ca2"))->setFocus();
}

void TFrm_Car::remove()
{
    // The delete itself is passed as a callback; askRemove decides whether to run it.
    askRemove([this] { return Trucks::remove(field(QStringLiteral("ca1"))->value()); });
}

void TFrm_Car::save()
{
    Truck t;
    // A bad number has already shown its message and moved focus.
    if (!typedTruck(&t))
        return;
    // Insert or update is picked by the state; the returned message string drives everything
    // after.
    const QString msg = state() == New ? Trucks::insert(t) : Trucks::update(t);
    // If saveEnded treats the message as the end of the save, nothing more happens here; otherwise
    // msg is a refusal and focus is moved to the field it concerns.
    if (saveEnded(msg, MsgGone))
        return;
    // Focus defaults to the code; a taken code empties every field, a missing entry with a code
    // already typed goes to the name, and capacity and company messages go to their own fields.
    QString focus = QStringLiteral("ca1");
    if (msg == MsgCodeTaken)
        emptyFields();
    else if (msg == MsgIncomplete && !t.code.isEmpty())
        focus = QStringLiteral("ca2");
    else if (msg == MsgBadCapacity)
        focus = QStringLiteral("ca3");
    else if (msg == MsgNoCompany)
        focus = QStringLiteral("ca5");
    // Focus moves only to a field that exists and is enabled.
    if (QWidget* w = field(focus); w && w->isEnabled())
        w->setFocus();
}

// Prints the truck list report with no parameters.
void TFrm_Car::print() { ReportOutput::run(this, QStringLiteral("Tqr_car_f1"), ReportParams()); }
