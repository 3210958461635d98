/*
 * Shows and saves the single company record. The kFields table drives both the creation of the
 * fields and the order in which showCompany fills them from Company::read(). save() reads the
 * fields back by name and passes them to Company::save. The record is loaded only on the first
 * show.
 */
#include "masters/ui/Tenrol_f.h"
#include "masters/Company.h"

#include <QPushButton>

namespace {

// The fields in entry order: name, label, characters.
struct FieldDef {
    const char* name;
    const char* label;
    int width;
};
// The order matters because showCompany fills the fields by position from its values array;
// reordering this table means reordering that array too.
const FieldDef kFields[] = {
    {"hy01", "사업장코드", 2}, {"hy12", "제품명", 20},   {"hy02", "회사명", 30},     {"hy03", "대표자", 15},
    {"hy04", "업태", 30},      {"hy05", "종목", 30},     {"hy06", "사업자번호", 20}, {"hy07", "계약번호", 20},
    {"hy08", "우편번호", 7},   {"hy09", "주소", 50},     {"hy10", "전화번호", 14},   {"hy11", "FAX", 14},
    {"hy13", "입금계좌", 100},
};

} // namespace

Tenrol_f::Tenrol_f(QWidget* parent)
    : EntryForm(QStringLiteral("Tenrol_f"), QStringLiteral("회사등록"), parent)
{
    addButton(QStringLiteral("savbtn"), QStringLiteral("등록"), Browse, [this] { save(); });
    addCloseButton(QStringLiteral("clsbtn"), QStringLiteral("닫기"));
    for (const FieldDef& f : kFields) {
        // Only hy01 gets upper-case kind and has the input method turned off.
        const bool saup = qstrcmp(f.name, "hy01") == 0;
        Field* w = addField({.name = QLatin1String(f.name), .label = QString::fromUtf8(f.label),
                             .kind = saup ? FieldKind::Upper : FieldKind::Text, .width = f.width, .free = true,
                             .pixels = f.width > 50 ? 380 : 0});
        if (saup)
            w->setAttribute(Qt::WA_InputMethodEnabled, false); // Latin input
    }
    resize(560, 520);
}

void Tenrol_f::showEvent(QShowEvent* e)
{
    EntryForm::showEvent(e);
    if (opened_)
        return;
    opened_ = true;
    run([this] { showCompany(); });
}

void Tenrol_f::showCompany()
{
    const Company::Place p = Company::read();
    const QString values[] = {p.saup,    p.japum,  p.name,    p.daepyo, p.uptae, p.jongmok,    p.saupja,
                              p.gaeyak,  p.post,   p.address, p.tel,    p.fax,   p.bankAccount};
    // i walks values in step with kFields, so p.japum lands in hy12, the second entry.
    int i = 0;
    for (const FieldDef& f : kFields)
        field(QLatin1String(f.name))->setValue(values[i++]);
    field(QStringLiteral("hy01"))->setFocus();
}

void Tenrol_f::save()
{
    const auto v = [this](const char* name) { return field(QLatin1String(name))->value(); };
    // The arguments go in hy number order, which differs from kFields, where hy12 comes second.
    Company::save({v("hy01"), v("hy02"), v("hy03"), v("hy04"), v("hy05"), v("hy06"), v("hy07"), v("hy08"), v("hy09"),
                   v("hy10"), v("hy11"), v("hy12"), v("hy13")});
    // accept() runs right after the save call, with no result checked here.
    accept();
}
