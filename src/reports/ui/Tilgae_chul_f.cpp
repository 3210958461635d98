/*
 * Collects a customer, an optional site range, a date and screen-or-printer output, then runs the
 * qr_gae_chul_f report. Enter walks customer → start site → end site → date → OK, and each code
 * step goes through RunCodeLookup using the shared session() Lookup fields. range_ records whether
 * a successful site lookup has set the range. All and Clear both reset it, and run sends the site
 * bounds only while it is set.
 */
#include "reports/ui/Tilgae_chul_f.h"

#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/ui/ReportOutput.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sunken panel that shows a looked-up name next to its code field.
QLabel* nameLabel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(200);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Auto-default is switched off so that focusing one of these buttons does not make it the dialog's
// default button. Enter keys are left to eventFilter.
QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// BookMode is read once, here. run sends any non-zero value as 1.
Tilgae_chul_f::Tilgae_chul_f(QWidget* parent) : QDialog(parent), book_(session().BookMode)
{
    Kit::watchInput();
    setObjectName("Tilgae_chul_f");
    setWindowTitle("출 력");

    listgubun = new ReportOutputChoice(this, "구분", "화   면", "프린터");
    listgubun->setObjectName("listgubun");

    hy02 = new Field(FieldSpec{.name = "hy02", .kind = FieldKind::Upper, .width = 4}, this);
    hy03 = new Field(FieldSpec{.name = "hy03", .kind = FieldKind::Code, .width = 3}, this);
    hy04 = new Field(FieldSpec{.name = "hy04", .kind = FieldKind::Code, .width = 3}, this);
    hy01 = new Field(FieldSpec{.name = "hy01", .kind = FieldKind::Date}, this);
    hy02_l = nameLabel("hy02_l", this);
    hy03_l = nameLabel("hy03_l", this);
    hy04_l = nameLabel("hy04_l", this);
    for (Field* f : {hy02, hy03, hy04, hy01})
        f->installEventFilter(this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("거래처명 :", this), 0, 0);
    grid->addWidget(hy02, 0, 1);
    grid->addWidget(hy02_l, 0, 2);
    grid->addWidget(new QLabel("시작 현장명:", this), 1, 0);
    grid->addWidget(hy03, 1, 1);
    grid->addWidget(hy03_l, 1, 2);
    grid->addWidget(new QLabel("끝 현장명 :", this), 2, 0);
    grid->addWidget(hy04, 2, 1);
    grid->addWidget(hy04_l, 2, 2);
    btn_all = button("btn_all", "&All", this);
    btn_clear = button("btn_clear", "&Clear", this);
    grid->addWidget(btn_all, 1, 3);
    grid->addWidget(btn_clear, 2, 3);
    grid->addWidget(new QLabel("일  자", this), 3, 0);
    grid->addWidget(hy01, 3, 1);

    okbtn = button("okbtn", "&OK", this);
    auto* cancel = button("canbtn", "&Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okbtn);
    buttons->addWidget(cancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(listgubun);
    root->addLayout(grid);
    root->addLayout(buttons);

    connect(btn_all, &QPushButton::clicked, this, [this] { all(); });
    connect(btn_clear, &QPushButton::clicked, this, [this] { clearSites(); });
    // Pending input is committed before run, so a value typed without pressing Enter is still
    // used.
    connect(okbtn, &QPushButton::clicked, this, [this] {
        Kit::commitInput();
        Kit::guarded(this, [this] { run(); });
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    hy01->setDate(QDate::currentDate());
    hy02->setFocus();
}

bool Tilgae_chul_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Every Enter is committed before anything else, including Enter in objects the filter
            // does not handle itself.
            Kit::commitInput();
            if (o == hy02)
                Kit::guarded(this, [this] { customerEntered(); });
            else if (o == hy03)
                Kit::guarded(this, [this] { siteEntered(hy03, hy03_l, hy04); });
            else if (o == hy04)
                Kit::guarded(this, [this] { siteEntered(hy04, hy04_l, hy01); });
            else if (o == hy01) {
                // An invalid date shows the message and consumes Enter, leaving the focus on the
                // date.
                if (!hy01->date().isValid()) {
                    Messages::info(this, "일자를 바르게 입력하십시오.");
                    return true;
                }
                okbtn->setFocus(Qt::TabFocusReason);
            } else
                return QDialog::eventFilter(o, e);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tilgae_chul_f::customerEntered()
{
    Session& s = session();
    s.LookupKey = hy02->value().trimmed();
    // A refused lookup empties the code and its name and keeps the focus on the customer field.
    if (!RunCodeLookup(CodeLookup::SupplyCustomer)) {
        hy02->setValue(QString());
        hy02_l->clear();
        hy02->setFocus();
        return;
    }
    hy02->setValue(s.LookupKey);
    hy02_l->setText(s.LookupName);
    hy03->setFocus(Qt::TabFocusReason);
}

void Tilgae_chul_f::siteEntered(Field* field, QLabel* name, QWidget* next)
{
    Session& s = session();
    s.LookupKey.clear();
    s.LookupName.clear();
    // The customer code goes with the site lookup as it is held, without trimming.
    s.LookupAux1 = hy02->value();
    s.LookupKey = field->value().trimmed();
    if (!RunCodeLookup(CodeLookup::Site)) {
        field->setValue(QString());
        name->clear();
        field->setFocus();
        return;
    }
    field->setValue(s.LookupKey);
    name->setText(s.LookupName);
    // A successful lookup on either end is enough to set range_. If only the start is looked up,
    // the end keeps whatever it held.
    range_ = true;
    next->setFocus(Qt::TabFocusReason);
}

void Tilgae_chul_f::all()
{
    // Fills the widest codes but clears range_, so run sends no site bounds and the report is not
    // narrowed by site.
    hy03->setValue("000");
    hy04->setValue("999");
    hy03_l->clear();
    hy04_l->clear();
    range_ = false;
}

void Tilgae_chul_f::clearSites()
{
    hy03->setValue(QString());
    hy04->setValue(QString());
    hy03_l->clear();
    hy04_l->clear();
    range_ = false;
}

void Tilgae_chul_f::run()
{
    if (!hy01->date().isValid()) {
        Messages::info(this, "일자를 바르게 입력하십시오.");
        hy01->setFocus();
        return;
    }
    // Worked case: BookMode 2 is sent as book "1", and BookMode 0 as "0".
    ReportParams p{{"customer", hy02->value().trimmed()},
                   {"date", hy01->date().toString("yyyy-MM-dd")},
                   {"book", QString::number(book_ != 0 ? 1 : 0)}};
    // Only a range chosen through the lookups narrows the sites; an empty
    // end stays open.
    if (range_) {
        p.set("from-site", hy03->value().trimmed());
        p.set("to-site", hy04->value().trimmed());
    }
    ReportOutput::run(this, "qr_gae_chul_f", p, listgubun->destination());
}
