/*
 * Runs one of a fixed set of period reports, chosen by the session's ReportKind through a table of
 * template, window caption and code-row title. The constructor looks up that entry. It hides the
 * code row when the entry has no code title and disables OK when the kind is unknown. Enter steps
 * from the code to the two dates and then to OK. run checks the dates; it either performs kind
 * 13's database copy directly or fills ReportParams according to the kind and passes them with the
 * template to ReportOutput::run.
 */
#include "reports/ui/Tgiganprn_f.h"
#include "data/CodeLookup.h"
#include "data/Session.h"
#include "reports/ui/ReportOutput.h"
#include "tax/TaxReports.h"
#include "widgets/Field.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"
#include "widgets/PickList.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// report is the template name handed to ReportOutput, and caption is the window title. A non-empty
// codeTitle both labels the code row and makes it visible.
struct Kind {
    int kind;
    QString report, caption, codeTitle;
};
// Materials, notes, staff deposits, specs; shipments by site (lines and
// sums) and by truck; the tax and cooperative books' period reports (5, 6,
// 10, 11), the sales registers with and without an invoice (12, 14) and the
// copy of the invoice links onto the sales rows (13, nothing printed).
const QList<Kind>& table()
{
    // Kinds are found by a linear search, so the order only fixes the order of kinds(). Kinds 10
    // and 11, and also 12 and 14, share a template and are told apart by the "kind" parameter that
    // run adds. Kind 13 has no template.
    static const QList<Kind> t = {
        {1, "qr_size_f2", "원재료사용현황", ""},
        {2, "qr_ipkumilbo_f2", "기간별 어음 입금 ", ""},
        {3, "qr_dam_ipkum_f", "담당자별 입금 현황", "담당자"},
        {4, "qr_sizemast_F", "규격별 출력", "규격"},
        {7, "TF_PrnID", "출 력", ""},
        {8, "TF_PrnOut", "출 력", ""},
        {9, "TFrm_CarPrint", "출 력", ""},
        {5, "qr_taxhap_f", "세금계산서 합계표", ""},
        {6, "qr_taxgare_f", "명세서 발행 내역", ""},
        {10, "qr_taxgare_f1", "출 력", ""},
        {11, "qr_taxgare_f1", "출 력", ""},
        {12, "qr_mastilbo_f3", "출 력", ""},
        {13, "", "출 력", ""},
        {14, "qr_mastilbo_f3", "출 력", ""},
    };
    return t;
}
// Gives nullptr for an unknown kind. The constructor then disables OK and uses the default title,
// and run returns at once.
const Kind* kindOf(int kind)
{
    for (const Kind& k : table())
        if (k.kind == kind)
            return &k;
    return nullptr;
}
// Requires exactly ten characters that parse as yyyy-MM-dd. Unpadded months or days, and
// impossible days, are refused.
bool isDay(const QString& s) { return s.size() == 10 && QDate::fromString(s, "yyyy-MM-dd").isValid(); }

} // namespace

// Built once, on first use, from the table in table order.
const QList<int>& Tgiganprn_f::kinds()
{
    static const QList<int> k = [] {
        QList<int> l;
        for (const Kind& x : table())
            l << x.kind;
        return l;
    }();
    return k;
}

// Gives an empty string both for an unknown kind and for kind 13.
QString Tgiganprn_f::templateOf(int kind)
{
    const Kind* k = kindOf(kind);
    return k ? k->report : QString();
}

Tgiganprn_f::Tgiganprn_f(QWidget* parent)
    : QDialog(parent)
    , kind_(session().ReportKind)
    , book_(session().BookMode)
{
    Kit::watchInput();
    setObjectName("Tgiganprn_f");
    const Kind* k = kindOf(kind_);
    setWindowTitle(k ? k->caption : QStringLiteral("출 력"));

    chul_gubun = new ReportOutputChoice(this);
    chul_gubun->setObjectName("chul_gubun");

    tit_label = new QLabel(this);
    tit_label->setObjectName("tit_label");
    edt_rule = new LineEdit(this);
    edt_rule->setObjectName("edt_rule");
    edt_rule->setFixedWidth(70);
    edt_rule->installEventFilter(this);
    lab_kandr = new QLabel(this);
    lab_kandr->setObjectName("lab_kandr");
    lab_kandr->setMinimumWidth(140);
    lab_kandr->setFrameShape(QFrame::Panel);
    lab_kandr->setFrameShadow(QFrame::Sunken);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(tit_label);
    codeRow->addWidget(edt_rule);
    codeRow->addWidget(lab_kandr, 1);

    hy01 = new LineEdit(this);
    hy01->setObjectName("hy01");
    hy02 = new LineEdit(this);
    hy02->setObjectName("hy02");
    for (QLineEdit* e : {hy01, hy02}) {
        e->setFixedWidth(100);
        e->installEventFilter(this);
    }
    auto* dates = new QHBoxLayout;
    Kit::addPeriod(dates, hy01, hy02);
    dates->addStretch();

    okbtn = new QPushButton("&OK", this);
    okbtn->setObjectName("okbtn");
    okbtn->setAutoDefault(false);
    // With no table entry, OK stays disabled for the life of the window.
    okbtn->setEnabled(k != nullptr);
    connect(okbtn, &QPushButton::clicked, this, [this] { Kit::guarded(this, [this] { run(); }); });
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("canbtn");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okbtn);
    buttons->addWidget(cancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(chul_gubun);
    root->addLayout(codeRow);
    root->addLayout(dates);
    root->addLayout(buttons);

    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    hy01->setText(today);
    hy02->setText(today);
    // Only kinds 3 and 4 have a code title, so only they show the code row and start with the
    // focus on it.
    const bool withCode = k && !k->codeTitle.isEmpty();
    tit_label->setText(withCode ? k->codeTitle : QString());
    for (QWidget* w : {static_cast<QWidget*>(tit_label), static_cast<QWidget*>(edt_rule),
                       static_cast<QWidget*>(lab_kandr)})
        w->setVisible(withCode);
    (withCode ? static_cast<QWidget*>(edt_rule) : hy01)->setFocus();
}

bool Tgiganprn_f::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only line edits get their input committed; the other objects that reach this filter
            // are passed on.
            if (auto* w = qobject_cast<QLineEdit*>(o))
                Kit::commitInput(w);
            if (o == edt_rule) {
                // codeEntered moves the focus to hy01 whether or not the lookup succeeds.
                codeEntered();
                return true;
            }
            if (o == hy01) {
                hy02->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (o == hy02) {
                okbtn->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Kind 4 looks up a spec and shows LookupAux3. Every other kind looks up staff and shows
// LookupName. When the lookup fails, the typed code stays as it is and run still sends it.
void Tgiganprn_f::codeEntered()
{
    const bool spec = kind_ == 4;
    session().LookupKey = edt_rule->text().trimmed();
    if (RunCodeLookup(spec ? CodeLookup::Spec : CodeLookup::Staff)) {
        edt_rule->setText(session().LookupKey);
        lab_kandr->setText(spec ? session().LookupAux3 : session().LookupName);
    }
    hy01->setFocus(Qt::TabFocusReason);
}

void Tgiganprn_f::run()
{
    const Kind* k = kindOf(kind_);
    if (!k)
        return;
    // Both strings are checked to be in the fixed yyyy-MM-dd form before they are compared, so the
    // plain string comparison below matches date order.
    const QString from = hy01->text().trimmed(), to = hy02->text().trimmed();
    if (!isDay(from) || !isDay(to)) {
        Messages::info(this, "날짜를 YYYY-MM-DD로 바르게 입력하시오.");
        (isDay(from) ? hy02 : hy01)->setFocus(Qt::TabFocusReason);
        return;
    }
    if (from > to) {
        Messages::info(this, "시작일자가 종료일자보다 늦습니다.");
        hy01->setFocus(Qt::TabFocusReason);
        return;
    }
    if (kind_ == 13) {
        // The invoice links of the tax book onto the sales rows: one
        // statement, nothing printed.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor is restored before the exception is rethrown to run's caller, so a failed
        // copy does not leave the wait cursor on.
        try {
            TaxReports::copyLinksToSales(from, to);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        return;
    }
    ReportParams p{{"from", from}, {"to", to}};
    // Worked cases: kind 7 sends only from and to. Kind 5 adds book. Kind 10 adds book and kind.
    // Kind 12 adds kind but no book.
    if (kind_ <= 6 || kind_ == 10 || kind_ == 11)
        p.set("book", QString::number(book_));
    if (kind_ >= 10)
        p.set("kind", QString::number(kind_));
    const QString code = edt_rule->text().trimmed();
    // An empty staff or spec code sends no parameter. The spec code is passed under the name
    // "range".
    if (kind_ == 3 && !code.isEmpty())
        p.set("staff", code);
    if (kind_ == 4 && !code.isEmpty())
        p.set("range", code);
    // The sales registers always open the preview.
    const bool preview = kind_ == 12 || kind_ == 14;
    ReportOutput::run(this, k->report, p, preview ? ReportDestination::Preview : chul_gubun->destination());
}
