// The main window: the menu item by item against the office's menu, the
// modes each command sets, pre-created windows, the start of a session
// (connection failure, company, login), backup, help, utilities and gauges.
#include "app/desktop/HelpWindow.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/PasswordDialog.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/Db.h"
#include "data/Progress.h"
#include "data/Session.h"
#include "masters/Company.h"
#include "support/TestDb.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// One row of the expected menu, in the order the items appear. For reportKind and bookMode, -1
// means the command must leave that session value alone; the menu test checks this by filling both
// with 99 before triggering.
struct Expected {
    QStringList path; // texts from the menu bar down to the item
    // Object name of the QAction. findChildren must find exactly one action with this name.
    QString name;
    bool reachable;   // neither the item nor a menu above it is hidden
    QString opens;    // window class or command; empty for the shell's own commands
    int reportKind;   // -1: left as it was
    // Uses the same -1 convention as reportKind: the value expected in session().BookMode once the
    // command has run.
    int bookMode;
    // Compared with QKeySequence::toString, so the empty string means the action has no shortcut.
    QString shortcut;
};

// The office's menu, item by item, in menu order.
const QList<Expected> kMenu = {
        {{u"[&A]종합코드"_s, u"거래처"_s}, "Menu_cust", true, "TCUSTOMER_F", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"현장"_s}, "Menu_hyun", true, "THYUNJANG_F", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"제품규격"_s}, "Menu_remi_size", true, "TSIZE_F", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"차량코드"_s}, "Menu_car", true, "TFrm_Car", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"담당자"_s}, "Menu_man", true, "Tyoung_f", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"운반회사코드"_s}, "menu_carcust", true, "Tcar_cust", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"초기잔액"_s}, "N21", true, "TMISU_F", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"거리 단가"_s}, "N22", true, "Tcarry_f", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"사업장등록"_s}, "N47", true, "Tenrol_f", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"ISO 문서 번호"_s}, "ISO1", false, "TISO_F", -1, -1, ""},
        {{u"[&A]종합코드"_s, u"종료"_s}, "N54", true, "", -1, -1, ""},
        {{u"[&B]수주"_s, u"수주등록"_s}, "N8", true, "Tsuju_f", -1, -1, ""},
        {{u"[&C]출하"_s, u"[조회] 출하현황"_s}, "N90", true, "TFrm_FindOandS", -1, -1, ""},
        {{u"[&C]출하"_s, u"           차량현황"_s}, "N92", true, "TFrm_FindCar", -1, -1, ""},
        {{u"[&C]출하"_s, u"           출하마감"_s}, "N94", true, "Tiljaprint_f", 2, -1, ""},
        {{u"[&C]출하"_s, u"[출력] 거래처별  출하현황"_s}, "N12", true, "Tgiganprn_f", 8, -1, ""},
        {{u"[&C]출하"_s, u"           거래처별  출하일지"_s}, "N13", true, "Tgiganprn_f", 7, -1, ""},
        {{u"[&C]출하"_s, u"              차량별  출하현황"_s}, "N17", true, "Tgiganprn_f", 9, -1, ""},
        {{u"[&C]출하"_s, u"              차량운행현황"_s}, "N29", true, "Tiljaprint_f", 5, -1, ""},
        {{u"[&D]영업관리"_s, u"판매관리"_s}, "N19", true, "Tmast_f", -1, 0, ""},
        {{u"[&D]영업관리"_s, u"입금관리"_s}, "N20", true, "Tipkum_f", -1, 0, ""},
        {{u"[&D]영업관리"_s, u"원재료사용현황"_s}, "N24", true, "Tgiganprn_f", 1, 0, ""},
        {{u"[&D]영업관리"_s, u"기간별 어음 입금"_s}, "N4", true, "Tgiganprn_f", 2, 0, ""},
        {{u"[&D]영업관리"_s, u"담당자별 입금현황"_s}, "N10", true, "Tgiganprn_f", 3, 0, ""},
        {{u"[&D]영업관리"_s, u"규격별 출력"_s}, "N88", false, "Tgiganprn_f", 4, 0, ""},
        {{u"[&D]영업관리"_s, u"일일미수금"_s}, "N26", true, "Tiljaprint_f", 1, 0, ""},
        {{u"[&D]영업관리"_s, u"일일영업실적현황"_s}, "N30", true, "Tilyoungupsiljec_f", -1, -1, ""},
        {{u"[&D]영업관리"_s, u"[보고용] 판매 및 입금"_s}, "N87", true, "Tiljaprint_f", 3, -1, ""},
        {{u"[&D]영업관리"_s, u"[보고용] 통합"_s}, "N25", true, "Tiljaprint_f", 4, -1, ""},
        {{u"[&D]영업관리"_s, u"관급현황"_s}, "N31", true, "Tiljaprint_f", 6, -1, ""},
        {{u"[&D]영업관리"_s, u"거래처 종합 현황"_s}, "N65", true, "Thyun_misukum_f", -1, -1, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&1]  거래처 판매 및 입금"_s}, "N40", true, "Tmastipkum_f", -1, 0, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&2]  [출력][거래처][판매및 입금](17)"_s}, "N43", true, "Tulprint_f1", 1, 0, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&3]                         [미수(월별)](18)"_s}, "N310", true, "Tulprint_f", 1, -1, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&4]                         [잔액확인서](19)"_s}, "N44", true, "Tjankum_f", -1, -1, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&5]  [출력][담당자][판매및입금](20)"_s}, "N52", true, "Tulprint_f1", 2, 0, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&6]                         [미수(월별)](21)"_s}, "N62", true, "Tulprint_f", 2, -1, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&7]  [출력][거래명세서][전일미수](22)"_s}, "N91", true, "Tgareprint_f", 1, 0, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&8]                                [판매내역만](23)"_s}, "N101", true, "Tgareprint_f", 2, 0, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&9]                                [원장](24)"_s}, "B1", true, "Tgareprint_f", 3, 0, ""},
        {{u"[&E]종합자료"_s, u"[&1] 월말자료"_s, u"[&A]  [출력] [계약량 대 출하량](25)"_s}, "B2", true, "Tilgae_chul_f", -1, 0, ""},
        {{u"[&E]종합자료"_s, u"[&2] 원가"_s, u"[&1] [입력] [원가계산전 금액입력]"_s}, "N111", true, "Tsizewonga_f", -1, -1, ""},
        {{u"[&E]종합자료"_s, u"[&2] 원가"_s, u"[&2] [출력] [원가계산](26)"_s}, "N212", true, "Tulprint_f1", 4, -1, ""},
        {{u"[&E]종합자료"_s, u"[&3] 규격별 관, 사"_s, u"[&1] [확인] [규격별사용]"_s}, "N112", true, "Tsizemast_f", -1, 0, ""},
        {{u"[&E]종합자료"_s, u"[&3] 규격별 관, 사"_s, u"[&2] [출력] [관,사급](27)"_s}, "N213", true, "Tulprint_f1", 3, 0, ""},
        {{u"[&E]종합자료"_s, u"[&4] 년 판매계획입력"_s, u"담당자별목표등록"_s}, "N48", true, "Tdamdang_f", -1, -1, ""},
        {{u"[&E]종합자료"_s, u"[&4] 년 판매계획입력"_s, u"월별 담당자 조회"_s}, "N36", true, "Tdamdang_ul_f", -1, -1, ""},
        {{u"[&E]종합자료"_s, u"[&4] 년 판매계획입력"_s, u"사업장 목표 등록"_s}, "N49", true, "Tcust_yejung_f", -1, -1, ""},
        {{u"[&F]마감"_s, u"년마감"_s}, "N28", true, "Tmakam_f", -1, -1, ""},
        {{u"[&F]마감"_s, u"년마감(전체)"_s}, "N34", true, "YearClosing", -1, -1, ""},
        {{u"[&F]마감"_s, u"운반비 마감"_s}, "N51", true, "Tcar_carry_f", -1, -1, ""},
        {{u"[&F]마감"_s, u"운반비 조회"_s}, "N98", true, "Tcarry_list_f", -1, -1, ""},
        {{u"[&F]마감"_s, u"백          업"_s}, "N27", true, "", -1, -1, ""},
        {{u"[&G]세금계산서"_s, u"판매 및 입금"_s, u"자료 이동"_s}, "N58", true, "Ttax_move_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"판매 및 입금"_s, u"판매 관리"_s}, "N5", true, "Tmast_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"판매 및 입금"_s, u"입금 관리"_s}, "N6", true, "Tipkum_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"판매 및 입금"_s, u"미발행이동"_s}, "N60", true, "Tgiganprn_f", 13, -1, ""},
        {{u"[&G]세금계산서"_s, u"판매 및 입금"_s, u"미발행출력"_s}, "N63", true, "Tgiganprn_f", 14, -1, ""},
        {{u"[&G]세금계산서"_s, u"판매 및 입금"_s, u"   발행출력"_s}, "N64", true, "Tgiganprn_f", 12, -1, ""},
        {{u"[&G]세금계산서"_s, u"계산서"_s, u"입력 및 발행"_s}, "N70", true, "Ttax_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"계산서"_s, u"[세금계산서 합계표](28)"_s}, "N74", true, "Tgiganprn_f", 5, 1, ""},
        {{u"[&G]세금계산서"_s, u"계산서"_s, u"[명세서 발행 내역](29)"_s}, "N75", true, "Tgiganprn_f", 6, 1, ""},
        {{u"[&G]세금계산서"_s, u"계산서"_s, u"[매출장]"_s}, "N59", true, "Tgiganprn_f", 11, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"거래명세서"_s, u"판매내역만"_s}, "N14", true, "Tgareprint_f", 2, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"거래명세서"_s, u"원장"_s}, "N16", true, "Tgareprint_f", 3, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"월말자료"_s, u"[확인] [거래처 판매및입금]"_s}, "N80", true, "Tmastipkum_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"월말자료"_s, u"[출력] [거래처 판매및입금]"_s}, "N81", true, "Tulprint_f1", 1, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"규격별 관.민수"_s, u"[확인] [규격별 사용]"_s}, "N83", true, "Tsizemast_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"규격별 관.민수"_s, u"[출력] [관.민수]"_s}, "N84", true, "Tulprint_f1", 3, 1, ""},
        {{u"[&G]세금계산서"_s, u"자료 출력물"_s, u"계약량 대 출하량"_s}, "N79", true, "Tilgae_chul_f", -1, 1, ""},
        {{u"[&G]세금계산서"_s, u"마감"_s}, "N57", true, "TaxYearClosing", -1, -1, ""},
        {{u"[&H]조합자료"_s, u"판매 및 입금"_s, u"자료 이동"_s}, "N108", false, "Ttax_move_f", -1, 2, ""},
        {{u"[&H]조합자료"_s, u"판매 및 입금"_s, u"판매 관리"_s}, "N107", false, "Tmast_f", -1, 2, ""},
        {{u"[&H]조합자료"_s, u"계산서"_s, u"입력 및 발행"_s}, "N104", false, "Ttax_f", -1, 2, ""},
        {{u"[&H]조합자료"_s, u"계산서"_s, u"[세금계산서 합계표](28)"_s}, "N281", false, "Tgiganprn_f", 5, 2, ""},
        {{u"[&H]조합자료"_s, u"계산서"_s, u"[명세서 발행 내역](29)"_s}, "N291", false, "Tgiganprn_f", 6, 2, ""},
        {{u"[&H]조합자료"_s, u"계산서"_s, u"[매출장]"_s}, "N32", false, "Tgiganprn_f", 11, 2, ""},
        {{u"[&H]조합자료"_s, u"계산서"_s, u"[규격별 집계표]"_s}, "N39", false, "Tgiganprn_f", 10, 2, ""},
        {{u"[&H]조합자료"_s, u"자료 출력물"_s, u"규격별 가격거래현황"_s}, "N53", false, "Tulprint_f1", 5, -1, ""},
        {{u"[&I]매입자료"_s}, "I1", false, "Tmast_f", -1, 3, ""},
        {{u"[&U]유틸리티"_s, u"Printer Setup"_s}, "menu_s33", true, "", -1, -1, "Ctrl+P"},
        {{u"[&U]유틸리티"_s, u"국가별날짜설정"_s}, "menu_s34", true, "", -1, -1, "Ctrl+T"},
        {{u"[&U]유틸리티"_s, u"디스플레이설정"_s}, "menu_s35", true, "", -1, -1, "Ctrl+D"},
        {{u"[&U]유틸리티"_s, u"시간.일자 설정"_s}, "menu_s36", true, "", -1, -1, "Ctrl+E"},
        {{u"[&U]유틸리티"_s, u"전자계산기"_s}, "menu_s37", true, "", -1, -1, "Ctrl+C"},
        {{u"[&V]규격관리"_s}, "V1", true, "TSIZE_F", -1, -1, ""},
        {{u"[&W] 도움말"_s}, "W1", true, "", -1, -1, ""},
        {{u"[&Z] 종료"_s}, "Z1", true, "", -1, -1, ""},
};

// What a window made by the probe registry saw when it was created.
struct Opened {
    // name is the registry key that was asked for. The two modes are read from the session while
    // the window is being built, which is after the menu command set them and before the window is
    // shown.
    QString name;
    int reportKind;
    int bookMode;
};

// A dialog that writes what it saw into the log and then closes by itself, so each menu command
// returns without input.
class ProbeWindow : public QDialog {
public:
    ProbeWindow(QWidget* parent, const QString& name, QList<Opened>* log)
        : QDialog(parent)
    {
        setObjectName(name);
        // Logs in the constructor, so each factory call adds exactly one entry even if the dialog
        // is never shown.
        log->append({name, session().ReportKind, session().BookMode});
        // A zero-delay timer only runs once an event loop turns. That happens when the window's
        // modal loop starts, so the accept ends that loop.
        QTimer::singleShot(0, this, &QDialog::accept); // closes itself once shown modally
    }
};

// A registry with a probe for every window class of the menu; Ttax_f is pre-created.
struct Probes {
    WindowRegistry registry;
    QList<Opened> log;
    // Counts calls to the Ttax_f factory. preCreatedWindowIsShownNotRecreated expects this to stay
    // 1 however often the window is opened.
    int taxWindowsMade = 0;
    Probes()
    {
        // Several items open the same class (Tgiganprn_f alone appears many times), so each class
        // is registered only once.
        QStringList done;
        for (const Expected& e : kMenu) {
            // An empty opens marks the shell's own commands, which get no registry entry.
            if (e.opens.isEmpty() || done.contains(e.opens))
                continue;
            done << e.opens;
            const QString name = e.opens;
            // The pre-created tax window is a plain dialog that writes nothing to the log. The
            // menu test therefore expects an empty log for Ttax_f items.
            if (name == "Ttax_f") {
                registry.addPreCreated(name, [this, name](QWidget* p) {
                    ++taxWindowsMade;
                    auto* w = new QDialog(p);
                    w->setObjectName(name);
                    return w;
                });
            } else if (name == "YearClosing" || name == "TaxYearClosing") {
                registry.addCommand(name, [this, name](QWidget*) {
                    log.append({name, session().ReportKind, session().BookMode});
                });
            } else {
                // Every other class is built as a ProbeWindow that appends to this object's log.
                registry.addWindow(name, [this, name](QWidget* p) { return new ProbeWindow(p, name, &log); });
            }
        }
    }
};

// Builds the text path of an action by walking up its parent chain. The item's own text goes in
// first, then each QMenu ancestor's title is put in front unless that title already heads the
// list. The result is joined with " > ", as in Expected::path.
QString pathOf(QAction* a)
{
    QStringList texts;
    for (QObject* o = a; o; o = o->parent()) {
        if (auto* act = qobject_cast<QAction*>(o))
            texts.prepend(act->text());
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            // Skipping the menu whose menuAction is the action itself, and any title already at
            // the front, keeps a submenu title from appearing twice. value(0) on an empty list
            // yields an empty string.
            if (menu->menuAction() != a && texts.value(0) != menu->title())
                texts.prepend(menu->title());
        }
    }
    return texts.join(" > ");
}

// Mirrors Expected::reachable. The item fails if it is hidden itself or if any menu above it is
// hidden through that menu's menuAction.
bool reachable(QAction* a)
{
    if (!a->isVisible())
        return false;
    for (QObject* o = a->parent(); o; o = o->parent())
        if (auto* menu = qobject_cast<QMenu*>(o); menu && !menu->menuAction()->isVisible())
            return false;
    return true;
}

// Every entry of the menu bar in menu order: a submenu as the texts leading
// to it, a command by its name.
void walk(const QList<QAction*>& actions, const QStringList& above, QStringList* out)
{
    // Walks depth first in menu order. Each submenu is written as its text path joined by ">" with
    // no spaces, before its own entries, and each command is written by its object name. This is
    // the same shape menuMatchesTheOfficeMenu builds in expectedOrder.
    for (QAction* a : actions) {
        if (a->menu()) {
            *out << (above + QStringList{a->text()}).join(">");
            walk(a->menu()->actions(), above + QStringList{a->text()}, out);
        } else {
            *out << a->objectName();
        }
    }
}

// Logs in through the login window the session start shows.
void answerLogin(const QString& user, const QString& pass, const QString& level, bool cancel = false)
{
    // Queued so that it runs once startSession has the login dialog open in its modal loop. If no
    // TPASSWORD is the active modal widget at that point, it does nothing.
    QTimer::singleShot(0, [=] {
        auto* dlg = qobject_cast<TPASSWORD*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        if (cancel) {
            // Button2 is the cancel button. cancelledLoginEnds expects startSession to return
            // false after it is clicked.
            dlg->findChild<QPushButton*>("Button2")->click();
            return;
        }
        // The fields are found by object name. The level typed into chuli_l is what
        // sessionStartReadsCompanyThenLogsIn later reads back as SessionLevel.
        dlg->findChild<QLineEdit*>("useredt")->setText(user);
        dlg->findChild<QLineEdit*>("passedt")->setText(pass);
        dlg->findChild<QLineEdit*>("chuli_l")->setText(level);
        // Button1 submits the three texts just filled in.
        dlg->findChild<QPushButton*>("Button1")->click();
    });
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db_;

    // Each test gets a fresh database and the config override points the program at it.
    void useTestDatabase()
    {
        db_ = std::make_unique<TestDb>();
        // Every answerLogin call in the tests uses this row's man and pass values, so the login
        // only succeeds after this insert.
        insertRow("youngup", {{"code", "001"}, {"man", "김철수"}, {"pass", "12345"}});
        Config::setOverride("database", db_->path());
    }

private slots:
    // Resets the global session so that the modes and the user from one test cannot reach the
    // next.
    void init()
    {
        session() = Session{};
        // Sets a known display name before each test, so the company tests can see startSession
        // replace it.
        QGuiApplication::setApplicationDisplayName("varer");
        // From here on, messages are recorded for Messages::shown instead of being left to the
        // user. Tests read them back with Messages::shown.
        Messages::startScript();
    }
    // Undoes init and useTestDatabase. The database goes last, after the override that points to
    // it has been cleared.
    void cleanup()
    {
        Messages::stopScript();
        Config::clearOverrides();
        db_.reset();
    }

    void menuMatchesTheOfficeMenu()
    {
        useTestDatabase();
        Probes probes;
        TZIDIDIR w(probes.registry);
        // Queues the login before startSession, because startSession does not return until the
        // login dialog is closed.
        answerLogin("김철수", "12345", "Q");
        QVERIFY(w.startSession());

        QStringList expectedOrder;
        for (const Expected& e : kMenu) {
            // Exactly one match also guards against two actions sharing a name.
            QList<QAction*> found = w.findChildren<QAction*>(e.name);
            QCOMPARE(found.size(), 1);
            QAction* a = found.first();
            QCOMPARE(pathOf(a), e.path.join(" > "));
            QVERIFY2(reachable(a) == e.reachable, qPrintable(e.name));
            QCOMPARE(a->shortcut().toString(), e.shortcut);
            QVERIFY2(a->isEnabled() || !e.reachable, qPrintable(e.name)); // Qt disables hidden actions
            // Adds each submenu path above the item once, in the order first seen. For example, a
            // path {E, [&1] 월말자료, item} adds "E" and then "E>[&1] 월말자료". A top-level command such
            // as V1 adds nothing.
            for (int i = 1; i < e.path.size(); ++i)
                if (!expectedOrder.contains(e.path.mid(0, i).join(">")))
                    expectedOrder << e.path.mid(0, i).join(">");
            expectedOrder << e.name;
            // Shell commands open no registered window and set no modes, so only their place in
            // the menu is checked.
            if (e.opens.isEmpty())
                continue;

            // The command sets the modes, then opens its window.
            session().ReportKind = 99;
            // 99 is not a kind that any row expects. A command that leaves a mode alone therefore
            // still shows 99 afterwards, while a command that sets it shows the table's value.
            session().BookMode = 99;
            probes.log.clear();
            // The pre-created tax dialog does not close itself, so a queued accept is set up
            // before the trigger to end its showing.
            if (e.opens == "Ttax_f")
                QTimer::singleShot(0, w.preCreatedWindow("Ttax_f"), &QDialog::accept);
            // Hidden items are run through runItem with their menu entry instead, which lets their
            // modes and window be checked as well.
            if (e.reachable)
                a->trigger();
            else
                w.runItem(*MainMenu::find(e.name)); // what the hidden command would do
            // The Ttax_f factory ran once when the main window was built and never logs, so
            // nothing is expected in the log here.
            if (e.opens == "Ttax_f") {
                QVERIFY(probes.log.isEmpty());
            } else {
                QCOMPARE(probes.log.size(), 1);
                QCOMPARE(probes.log[0].name, e.opens);
                // For example, N94 expects ReportKind 2 and, because its bookMode is -1, BookMode
                // 99.
                QCOMPARE(probes.log[0].reportKind, e.reportKind < 0 ? 99 : e.reportKind);
                QCOMPARE(probes.log[0].bookMode, e.bookMode < 0 ? 99 : e.bookMode);
            }
            // The modes set by the command must still be in the session after the window has
            // closed.
            QCOMPARE(session().ReportKind, e.reportKind < 0 ? 99 : e.reportKind);
            QCOMPARE(session().BookMode, e.bookMode < 0 ? 99 : e.bookMode);
        }

        // The same entries in the same order, nothing more.
        QStringList entries;
        // Comparing the full walk also fails on an extra entry, a missing one or a change of
        // order.
        walk(w.menuBar()->actions(), {}, &entries);
        QCOMPARE(entries, expectedOrder);
    }

    void preCreatedWindowIsShownNotRecreated()
    {
        useTestDatabase();
        Probes probes;
        TZIDIDIR w(probes.registry);
        // The factory has already run once, before any login and before any menu item was
        // triggered.
        QCOMPARE(probes.taxWindowsMade, 1); // made with the main window, before any login
        QDialog* tax = w.preCreatedWindow("Ttax_f");
        QVERIFY(tax);
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        int shown = 0;
        // Counts each showing through the finished signal, which fires once per accept.
        connect(tax, &QDialog::finished, [&] { ++shown; });
        // N70 and N104 both open Ttax_f, with BookMode 1 and then 2. The session ends with the
        // last of the two, which is 2.
        for (const char* item : {"N70", "N104"}) {
            // Queued before each trigger so that each showing of the tax window ends by itself.
            QTimer::singleShot(0, tax, &QDialog::accept);
            w.findChild<QAction*>(item)->trigger();
        }
        QCOMPARE(shown, 2);
        QCOMPARE(probes.taxWindowsMade, 1);
        QCOMPARE(session().BookMode, 2);
    }

    void windowsNotBuiltAreDisabled()
    {
        useTestDatabase();
        WindowRegistry empty;
        TZIDIDIR w(empty);
        // With no session started, the whole menu bar is disabled.
        QVERIFY(!w.menuBar()->isEnabled()); // until the login
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        QVERIFY(w.menuBar()->isEnabled());
        // With no window registered, only the shell's own commands (empty opens) may be enabled,
        // whether or not they are reachable.
        for (const Expected& e : kMenu)
            QVERIFY2(w.findChild<QAction*>(e.name)->isEnabled() == e.opens.isEmpty(), qPrintable(e.name));

        // A window that produces only some of its ReportKinds enables only their items.
        WindowRegistry some;
        // The third argument lists the ReportKinds this Tiljaprint_f can produce. Only N94 uses
        // kind 2, so the other Tiljaprint_f items (kinds 5, 1, 3, 4 and 6) must stay disabled.
        some.addWindow("Tiljaprint_f", [](QWidget* p) { return new QDialog(p); }, {2});
        TZIDIDIR w2(some);
        QVERIFY(w2.findChild<QAction*>("N94")->isEnabled());
        for (const char* other : {"N29", "N26", "N87", "N25", "N31"})
            QVERIFY2(!w2.findChild<QAction*>(other)->isEnabled(), other);
    }

    void sessionStartReadsCompanyThenLogsIn()
    {
        useTestDatabase();
        insertRow("enrol", {{"saup", "01"}, {"name", "한빛레미콘"}, {"japum", "레미콘"}});
        // The earlier month is inserted last; StartMonth is still expected to be that earlier
        // month.
        insertRow("r_misu", {{"ilja", "2003-02"}, {"grcd", "A001"}, {"code", "001"}});
        insertRow("r_misu", {{"ilja", "2003-01"}, {"grcd", "A002"}, {"code", "001"}});
        WindowRegistry empty;
        TZIDIDIR w(empty);
        QCOMPARE(w.windowTitle(), u"var er"_s);
        answerLogin("김철수", "12345", "R");
        QVERIFY(w.startSession());
        // The window title becomes the company name from the enrol row.
        QCOMPARE(w.windowTitle(), u"한빛레미콘"_s);
        // The display name is the name followed by japum in square brackets.
        QCOMPARE(QGuiApplication::applicationDisplayName(), u"한빛레미콘[레미콘]"_s);
        QCOMPARE(session().SessionSaup, u"01"_s);
        QCOMPARE(session().StartMonth, u"2003-01"_s);
        QCOMPARE(session().SessionUser, u"김철수"_s);
        QCOMPARE(session().SessionLevel, u"R"_s);
        // No answerLogin is queued for this second call.
        QVERIFY(w.startSession()); // the login runs once
    }

    void captionFollowsACompanySave()
    {
        useTestDatabase();
        insertRow("enrol", {{"saup", "01"}, {"name", "한빛레미콘"}, {"japum", "레미콘"}});
        WindowRegistry r;
        // This window saves a changed company row itself and then closes, so the main window can
        // only pick up the change after the command returns.
        r.addWindow("Tenrol_f", [](QWidget* p) {
            auto* d = new QDialog(p);
            QTimer::singleShot(0, d, [d] {
                Company::save({.saup = "01", .name = "새한빛레미콘", .japum = "모르타르"});
                d->accept();
            });
            return d;
        });
        TZIDIDIR w(r);
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        w.findChild<QAction*>("N47")->trigger();
        // Both the title and the display name follow the saved row without a new login.
        QCOMPARE(w.windowTitle(), u"새한빛레미콘"_s);
        QCOMPARE(QGuiApplication::applicationDisplayName(), u"새한빛레미콘[모르타르]"_s);
    }

    void noCompanyRowStillLogsIn()
    {
        useTestDatabase();
        WindowRegistry empty;
        TZIDIDIR w(empty);
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        // With no enrol row, the title is empty and the display name keeps only its brackets.
        QVERIFY(w.windowTitle().isEmpty());
        QCOMPARE(QGuiApplication::applicationDisplayName(), u"[]"_s);
        // With no r_misu rows, StartMonth stays empty.
        QVERIFY(session().StartMonth.isEmpty());
    }

    void failedConnectionShowsTheReasonAndEnds()
    {
        QTemporaryDir tmp;
        // The path lies inside an empty temporary directory, so no database file exists there.
        const QString missing = tmp.filePath("gone.fdb");
        Config::setOverride("database", missing);
        WindowRegistry empty;
        TZIDIDIR w(empty);
        w.show();
        bool loginShown = false;
        // Runs during startSession and records whether any modal window had come up by then, such
        // as the login.
        QTimer::singleShot(0, [&] { loginShown = QApplication::activeModalWidget() != nullptr; });
        // The failure ends the start: no login is shown, the main window is hidden, and a single
        // error message names the missing path.
        QVERIFY(!w.startSession());
        QVERIFY(!loginShown);
        QVERIFY(!w.isVisible());
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].kind, Messages::Kind::Error);
        QVERIFY2(Messages::shown()[0].text.contains(missing), qPrintable(Messages::shown()[0].text));
    }

    // The main window opens maximised; the windows of the menu open inside
    // it under the menu bar, centred where they fit; the splash is gone
    // before the login shows.
    void windowsOpenInsideTheMainWindowAfterTheSplash()
    {
        useTestDatabase();
        const Expected* item = nullptr;
        // Takes the first reachable item that opens a factory-built window. Ttax_f is pre-created,
        // and the year closings are commands that open no window.
        for (const Expected& e : kMenu)
            if (!item && e.reachable && !e.opens.isEmpty() && e.opens != "Ttax_f" && e.opens != "YearClosing"
                && e.opens != "TaxYearClosing")
                item = &e;
        QVERIFY(item);
        QSize size;
        QRect seen;
        WindowRegistry registry;
        // size and seen are captured by reference. The factory reads size when each window is
        // built, and the queued lambda stores the frame the window was actually shown with.
        registry.addWindow(item->opens, [&](QWidget* p) {
            auto* d = new QDialog(p);
            d->resize(size);
            QTimer::singleShot(0, d, [d, &seen] {
                seen = d->frameGeometry();
                d->accept();
            });
            return d;
        });
        TZIDIDIR w(registry);
        QWidget splash;
        splash.show();
        // Registers the splash to be closed before the login comes up.
        w.closeBeforeLogin(&splash);
        bool splashWithLogin = true;
        // Queued before the login answer, so it runs first and reads the splash's visibility while
        // startSession is still on its way to the login.
        QTimer::singleShot(0, [&] { splashWithLogin = splash.isVisible(); });
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        QVERIFY(!splashWithLogin);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
        // QTRY_COMPARE waits, because a window system may apply the maximised size only after the
        // window is exposed.
        QTRY_COMPARE(w.frameGeometry().size(), w.screen()->availableGeometry().size());

        // The bottom edge of the menu bar in screen coordinates. The work area must start no
        // higher than this.
        const int underMenu = w.menuBar()->mapToGlobal(QPoint(0, w.menuBar()->height())).y();
        const QRect area = w.workArea();
        QVERIFY(area.top() >= underMenu);
        size = QSize(300, 200);
        w.findChild<QAction*>(item->name)->trigger();
        // A 300 by 200 window must fit inside the work area and be centred horizontally within 2
        // pixels.
        QVERIFY2(area.contains(seen), qPrintable(QString("%1,%2 %3x%4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
        QVERIFY2(qAbs(seen.center().x() - area.center().x()) <= 2,
                 qPrintable(QString("%1 in %2..%3").arg(seen.center().x()).arg(area.left()).arg(area.right())));
        size = QSize(3000, 2000); // larger than the screen: its top left corner stays in
        seen = {};
        w.findChild<QAction*>(item->name)->trigger();
        // An oversized window is not centred; it is placed at the work area's top left corner.
        QCOMPARE(seen.topLeft(), area.topLeft());
    }

    void cancelledLoginEnds()
    {
        useTestDatabase();
        WindowRegistry empty;
        TZIDIDIR w(empty);
        w.show();
        // The fourth argument makes answerLogin click the cancel button instead of filling in the
        // fields.
        answerLogin({}, {}, {}, true);
        QVERIFY(!w.startSession());
        QVERIFY(!w.isVisible());
        QVERIFY(session().SessionUser.isEmpty());
    }

    void backupFromTheMenu()
    {
        useTestDatabase();
        WindowRegistry empty;
        TZIDIDIR w(empty);
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        QAction* backup = w.findChild<QAction*>("N27");

        QTemporaryDir out;
        // The backup is written to this override folder.
        Config::setOverride("backup_dir", out.path());
        backup->trigger();
        // A successful backup shows exactly one message, and the file is named after today's date
        // through Backup::fileNameFor.
        QCOMPARE(Messages::shownTexts(), QStringList{u"백업이 완료되었습니다."_s});
        QVERIFY(QFile::exists(out.filePath(Backup::fileNameFor(QDate::currentDate()))));

        Messages::clearShown();
        // A folder that does not exist makes the backup fail.
        Config::setOverride("backup_dir", out.filePath("no-such-folder"));
        backup->trigger();
        QCOMPARE(Messages::shown().size(), 1);
        const QString text = Messages::shown()[0].text;
        // The failure shows one message that starts with a fixed line and names the folder.
        QVERIFY2(text.startsWith(u"백업이 완료되지 않았습니다.\n"_s) && text.contains("no-such-folder"), qPrintable(text));
        // After the failure, the window and its menu are usable again.
        QVERIFY(w.isEnabled() && w.menuBar()->isEnabled());
    }

    void helpOpensAtItsContents()
    {
        useTestDatabase();
        WindowRegistry empty;
        TZIDIDIR w(empty);
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        w.findChild<QAction*>("W1")->trigger();
        // W1 opens the help window at its contents page.
        QVERIFY(w.helpWindow() && w.helpWindow()->isVisible());
        QTextBrowser* browser = w.helpWindow()->browser();
        QCOMPARE(browser->source().toString(), HelpWindow::contentsUrl());
        QVERIFY(browser->toPlainText().contains(u"목차"_s));

        // Every page the contents link to is there and links back.
        const QString html = browser->toHtml();
        // Matches only hrefs made of lowercase letters followed by .html, which are the contents'
        // links to its pages.
        QRegularExpression link(R"(href="([a-z]+\.html)\")");
        int pages = 0;
        // pages is counted in the loop's increment, so every match counts, including repeated
        // links to the same page.
        for (auto it = link.globalMatch(html); it.hasNext(); ++pages) {
            const QString page = it.next().captured(1);
            // Each linked page must exist in the ":/help/" resources and contain a link back to
            // index.html.
            QFile f(":/help/" + page);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(page));
            QVERIFY(QString::fromUtf8(f.readAll()).contains(u"index.html"_s));
        }
        // The contents must contain exactly nine such links.
        QCOMPARE(pages, 9);
    }

    void utilitiesStartTheDesktopProgramOrSayWhatIsMissing()
    {
        useTestDatabase();
        WindowRegistry empty;
        TZIDIDIR w(empty);
        answerLogin("김철수", "12345", "P");
        QVERIFY(w.startSession());
        // Saves PATH, which is changed for this test and restored at its end.
        const QByteArray path = qgetenv("PATH");

        QTemporaryDir bin;
        // With PATH set to an empty folder, no calculator can be found.
        qputenv("PATH", bin.path().toUtf8());
        w.findChild<QAction*>("menu_s37")->trigger();
        QCOMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::shown()[0].text.contains(u"전자계산기"_s));
        // The message must name both calculators the program looks for.
        QVERIFY(Messages::shown()[0].text.contains("gnome-calculator") && Messages::shown()[0].text.contains("xcalc"));

        // An installed calculator is started.
        Messages::clearShown();
        const QString marker = bin.filePath("started");
        QFile script(bin.filePath("xcalc"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Writes a shell script named xcalc that only creates the marker file. The file existing
        // then proves that the script was started.
        script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(marker).toUtf8());
        script.close();
        // Only the owner execute bit is needed for the program to start the script through PATH.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        w.findChild<QAction*>("menu_s37")->trigger();
        // QTRY_VERIFY waits, because the script is started as a separate process.
        QTRY_VERIFY(QFile::exists(marker));
        QVERIFY(Messages::shown().isEmpty());
        qputenv("PATH", path);
    }

    void longOperationsDriveTheGauges()
    {
        WindowRegistry empty;
        TZIDIDIR w(empty);
        w.show();
        // Gauge 1 is hidden until an operation starts on it.
        QProgressBar* g = w.gauge(1);
        QVERIFY(!g->isVisible());
        // Starting on gauge 1 with 40 steps shows that gauge and sets its maximum to 40.
        Progress::current().start(1, 40);
        QVERIFY(g->isVisible());
        Progress::current().step(1, 10);
        // From zero, one step of 10 leaves the gauge's value at 10.
        QCOMPARE(g->value(), 10);
        QCOMPARE(g->maximum(), 40);
        // finish hides gauge 1 again. Gauge 0 was never started and stays hidden throughout.
        Progress::current().finish(1);
        QVERIFY(!g->isVisible());
        QVERIFY(!w.gauge(0)->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
