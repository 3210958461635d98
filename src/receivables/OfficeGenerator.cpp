/*
 * Fills an empty database with a made-up ready-mix office drawn from a seed. It writes masters
 * first (company, staff, mix specs, haulers, distance prices, trucks, customers, sites, opening
 * balances), then month by month each working day's orders, agreed haulage prices, loads, sales
 * and deposits, then the closings of past years and fresh index statistics. GenerateOffice calls
 * generate twice: a dry pass makes the same draws without writing, to find a day with more rows
 * than GeneratedDayNumber can number, then the writing pass. The writing pass turns forced writes
 * off for its run through UnforcedWrites.
 */
#include "receivables/OfficeGenerator.h"
#include "books/AmountRule.h"
#include "data/Db.h"
#include "data/Progress.h"
#include "data/Routines.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "receivables/YearClosing.h"
#include "shipping/Shipments.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <optional>
#include <algorithm>
#include <ibase.h>
#include <random>
#include <stdexcept>

namespace {

// The business code written into every saup column.
const QString kSaup = QStringLiteral("01");
// The mark written into okno of every sale and deposit.
const QString kApproved = QStringLiteral("결재");

// Deterministic draws that do not depend on the standard library's distributions.
class Draw {
public:
    // mt19937's sequence is fixed by the standard, and below() reduces it by modulo instead of a
    // standard distribution, whose output may differ between libraries; so one seed gives the same
    // draws everywhere.
    explicit Draw(quint32 seed) : gen_(seed) {}
    // 0 .. n-1
    int below(int n) { return n <= 1 ? 0 : int(gen_() % quint32(n)); }
    // Both ends are included: between(1, 28) gives 1 … 28.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // chance(25) holds for draws 0 … 24.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const QList<T>& list) { return list.at(below(int(list.size()))); }
private:
    std::mt19937 gen_;
};

struct Spec {
    QString code, standard;
    // kwanDanga is derived from saDanga: 92% of it, truncated to tens.
    double kwanDanga = 0, saDanga = 0;
};

struct Customer {
    QString grcd, name, kawnSa, vat, julsa;
    // Set for customers kept as a whole: their sites are class G and share one "000" holder.
    bool integrated = false;
};

struct Site {
    int customer = 0;
    QString code, name, misu, manCode, manName;
    // 100 for public classes, otherwise drawn from 85 to 100.
    double orderNul = 100;
    QDate first, last; // the stretch in which it takes concrete
    double dist = 0;   // 0: haulage paid by the prices agreed per order (cont_carry)
    // For an integrated customer this is the customer's "000" holder; otherwise it is the site's
    // own.
    int holder = -1;   // index into the holders
};

// A receivable holder and the sales that drive its deposits: each month's deposits are based on
// the month before.
struct Holder {
    QString grcd, code, grcdName, codeName, kawnSa, misu, manCode, manName;
    int payDay = 1;            // day of the month it pays
    long double lastMonth = 0; // sales of the month before
    long double thisMonth = 0;
};

const QStringList kSyllables = {"대", "한", "성", "진", "우", "명", "동", "서", "남", "북", "신", "영",
                                "광", "현", "태", "경", "산", "원", "평", "화", "보", "정", "금", "석"};
const QStringList kCustomerKinds = {"건설", "종합건설", "산업개발", "토건", "건영", "개발"};
const QStringList kDistricts = {"강남", "서초", "송파", "분당", "수원", "용인", "화성", "평택",
                                "인천", "부천", "김포", "파주", "일산", "하남", "광주", "이천"};
const QStringList kBuildings = {"아파트", "오피스텔", "물류센터", "공장", "학교", "도로", "교량", "주상복합"};
const QStringList kStaff = {"김영수", "이민호", "박서준", "최지훈", "정우성", "강동원", "조인성", "윤계상"};
const QStringList kBanks = {"국민은행", "신한은행", "우리은행", "하나은행", "농협", "기업은행"};
const QStringList kHaulers = {"대성운수(주)", "한빛물류", "세진운송(주)"};
// Fee classes of the trucks: the company's own and the owner-operated ones.
const QString kOwnClass = QStringLiteral("6루베");
const QString kLeasedClass = QStringLiteral("6루베지입");
// Distances without a distance price, so that the closing meets missing prices.
const QList<int> kUnpricedDistances = {37, 38};

QString syllables(Draw& d, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += d.pick(kSyllables);
    return s;
}

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Only Sundays are skipped; Saturdays are working days.
bool workingDay(const QDate& d) { return d.dayOfWeek() != Qt::Sunday; }

// Largest multiple of 1,000 not above x.
double thousands(long double x) { return double(Int(x / 1000) * 1000); }

// Forced writes make the engine wait for the disk at every page it writes
// back; a bulk load runs without them and puts the database's own setting
// back when it is done. The switch is made on an attachment of its own while
// the shared connection is closed, so that connection reopens with it.
class UnforcedWrites {
public:
    // Does nothing inside an open Transaction, since the shared connection is closed and reopened
    // here. It also does nothing when the setting can't be read or is already off, so the
    // destructor then restores nothing.
    UnforcedWrites()
    {
        if (Transaction::active())
            return;
        settings_ = Db::current();
        std::optional<bool> forced = forcedWrites();
        if (!forced || !*forced)
            return;
        Db::close();
        // changed_ is true only if the attachment carrying the new setting succeeded, so only this
        // object's change is undone.
        changed_ = setForcedWrites(false);
        Db::open(settings_);
    }
    ~UnforcedWrites()
    {
        if (!changed_)
            return;
        // Errors are swallowed so the destructor never throws, even while an exception unwinds.
        try {
            Db::close();
            setForcedWrites(true);
            Db::open(settings_);
        } catch (...) {
        }
    }
    UnforcedWrites(const UnforcedWrites&) = delete;
    UnforcedWrites& operator=(const UnforcedWrites&) = delete;

private:
    // Attaches with extra parameters; 0 when the attachment is refused.
    isc_db_handle attach(const QByteArray& extra) const
    {
        // The parameter block is a version byte followed by tag, one-byte length and value
        // clusters. The user defaults to SYSDBA, the password is sent only when set, and the
        // caller's clusters come last.
        QByteArray dpb(1, char(isc_dpb_version1));
        const QByteArray user = (settings_.user.isEmpty() ? QStringLiteral("SYSDBA") : settings_.user).toUtf8();
        const QByteArray password = settings_.password.toUtf8();
        dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
        if (!password.isEmpty())
            dpb.append(char(isc_dpb_password)).append(char(password.size())).append(password);
        dpb.append(extra);
        // A remote path goes as UTF-8, while a local one is encoded for the file system by
        // QFile::encodeName.
        const QByteArray path = settings_.isRemote() ? settings_.database.toUtf8() : QFile::encodeName(settings_.database);
        ISC_STATUS_ARRAY status{};
        isc_db_handle h = 0;
        // A nonzero status means the attach failed, reported as a 0 handle.
        if (isc_attach_database(status, 0, path.constData(), &h, short(dpb.size()), dpb.constData()))
            return 0;
        return h;
    }
    std::optional<bool> forcedWrites() const
    {
        isc_db_handle h = attach({});
        if (!h)
            return std::nullopt;
        // The reply is the item byte, a two-byte length and the value; isc_vax_integer decodes
        // both integers, which are little-endian. Anything else leaves the result empty.
        const char items[] = {isc_info_forced_writes, isc_info_end};
        char buffer[32] = {};
        ISC_STATUS_ARRAY status{};
        std::optional<bool> result;
        if (!isc_database_info(status, &h, sizeof items, items, sizeof buffer, buffer)
            && buffer[0] == isc_info_forced_writes) {
            const short len = short(isc_vax_integer(buffer + 1, 2));
            result = isc_vax_integer(buffer + 3, len) != 0;
        }
        // Detaches whether or not the info call succeeded.
        isc_detach_database(status, &h);
        return result;
    }
    bool setForcedWrites(bool on) const
    {
        QByteArray extra;
        // One cluster: the force-write tag, length 1, then 1 or 0. The setting is applied by
        // attaching with it, so only a detach follows.
        extra.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
        isc_db_handle h = attach(extra);
        if (!h)
            return false;
        ISC_STATUS_ARRAY status{};
        isc_detach_database(status, &h);
        return true;
    }

    // Kept so the shared connection reopens with the same settings.
    DbSettings settings_;
    bool changed_ = false;
};

} // namespace

QString GeneratedDayNumber(int n)
{
    static const QString alnum = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (n >= 1 && n <= 99)
        return PadDigits(QString::number(n), 2);
    const int k = n - 100;
    if (k < 0 || k >= 26 * 36)
        throw std::out_of_range("a day holds at most 1035 generated rows");
    return QString(QChar('A' + k / 36)) + alnum.at(k % 36);
}

namespace {

// The most rows a generated day can number (GeneratedDayNumber).
constexpr int kMostDayRows = 99 + 26 * 36;

// One pass over the office: with `write` it fills the database; without, it
// makes the same draws and writes nothing, so that a limit the office would
// break (more rows on a day than a day can number) is found before anything
// is written.
GenerateSummary generate(const GenerateOptions& o, bool write)
{
    // Forced writes change only on the writing pass. Restoring happens when generate returns,
    // after the closings and statistics.
    std::optional<UnforcedWrites> bulk;
    if (write)
        bulk.emplace();
    // Every insert goes through put. The values are drawn while the argument list is built, before
    // write is tested, so the dry pass consumes the same draws as the writing one.
    const auto put = [write](Sql::Prepared& statement, const Sql::Binds& binds) {
        if (write)
            statement.exec(binds);
    };
    Draw d(o.seed);
    // The haulage data draws on its own sequence, so the books come out the
    // same as they did before the office had haulage prices.
    Draw haul(o.seed ^ 0x9e3779b9u);
    GenerateSummary sum;
    // Whole calendar years: with years = 3 the range runs from 1 January two years before lastYear
    // to 31 December of lastYear.
    const QDate first(o.lastYear - o.years + 1, 1, 1);
    const QDate last(o.lastYear, 12, 31);
    sum.firstDay = dayText(first);
    sum.lastDay = dayText(last);
    // The month key of the first day, used as the ilja of the opening balances.
    const QString startMonth = first.toString(QStringLiteral("yyyy-MM"));

    // --- masters -----------------------------------------------------------
    QList<Spec> specs;
    QList<Customer> customers;
    QList<Site> sites;
    QList<Holder> holders;
    QStringList trucks;
    {
        // All masters go in one transaction.
        Transaction tx;
        // Only on the writing pass; this insert makes no draws.
        if (write)
            Sql::exec(QStringLiteral("insert into enrol (saup, name, daepyo, japum) values (?, ?, ?, ?)"),
                  {kSaup, QStringLiteral("대성레미콘"), QStringLiteral("김대성"), QStringLiteral("레미콘")});
        Sql::Prepared staff(QStringLiteral("insert into youngup (saup, code, man, pass, man_status) values (?, ?, ?, ?, ?)"));
        // Staff codes 001 … follow the pool's order; the two fixed accounts after the loop are
        // never given sites.
        for (int i = 0; i < kStaff.size(); ++i)
            put(staff, {kSaup, PadDigits(QString::number(i + 1), 3), kStaff.at(i), QStringLiteral("1111"),
                        QStringLiteral("정상")});
        put(staff, {kSaup, QStringLiteral("111"), QStringLiteral("관리자"), QStringLiteral("1234"), QStringLiteral("정상")});
        put(staff, {kSaup, QStringLiteral("589"), QStringLiteral("정정"), QStringLiteral("589"), QStringLiteral("정상")});

        Sql::Prepared spec(QStringLiteral("insert into r_size (saup, remi_code, ilja, gubun, kind, standard, rul_ks,"
                                          " kwan_danga, sa_danga) values (?, ?, ?, '0', ?, ?, 'KS', ?, ?)"));
        const QList<int> strengths = {18, 21, 24, 27, 30, 35};
        const QList<int> slumps = {80, 120, 150, 180};
        // 6 strengths by 4 slumps give 24 specs coded 1001 … 1024. Example: strength 24 and slump
        // 150 give saDanga 83,500 and kwanDanga Int(7,682) * 10 = 76,820.
        for (int s : strengths)
            for (int sl : slumps) {
                Spec x;
                x.code = QString::number(1000 + specs.size() + 1);
                x.standard = QStringLiteral("25-%1-%2").arg(s).arg(sl);
                x.saDanga = 58000 + s * 1000 + sl * 10;
                x.kwanDanga = double(Int((long double)x.saDanga * 0.92L / 10) * 10);
                put(spec, {kSaup, x.code, dayText(first), QStringLiteral("레미콘"), x.standard, int(x.kwanDanga),
                           int(x.saDanga)});
                specs << x;
            }

        Sql::Prepared hauler(QStringLiteral("insert into car_cust (saup, code, name) values (?, ?, ?)"));
        for (int i = 0; i < kHaulers.size(); ++i)
            put(hauler, {kSaup, PadDigits(QString::number(i + 1), 2), kHaulers.at(i)});
        Sql::Prepared distancePrice(QStringLiteral("insert into carry (code, dis_kum) values (?, ?)"));
        // 38 distance prices, 30,000 plus 1,800 per km: 10 km costs 48,000.
        for (int km = 1; km <= 40; ++km)
            if (!kUnpricedDistances.contains(km)) {
                put(distancePrice, {QString::number(km), double(30000 + 1800 * km)});
                ++sum.distancePrices;
            }

        Sql::Prepared truck(QStringLiteral("insert into car_code (saup, code, scode, name, m3, company, c_bool,"
                                           " c_otime, c_msum, c_dsum, c_state, carco, gubun) values (?, ?, ?, ?, 6, ?,"
                                           " 'Y', '00:00', 0, 0, '0', ?, ?)"));
        // 40 trucks. The first 25 are the company's own (company 01); the rest are leased,
        // alternating 03 and 02. Example: i = 0 gives code 10-1001-0, and i = 1 gives scode 1038.
        for (int i = 0; i < 40; ++i) {
            const QString scode = QString::number(1001 + i * 37);
            const QString code = QStringLiteral("%1-%2-%3").arg(PadDigits(QString::number(10 + i % 80), 2), scode)
                                     .arg(i % 10);
            const bool own = i < 25;
            put(truck, {kSaup, code, scode, d.pick(kStaff), own ? QStringLiteral("자사") : QStringLiteral("지입"),
                        own ? QStringLiteral("01") : PadDigits(QString::number(2 + i % 2), 2),
                        own ? kOwnClass : kLeasedClass});
            trucks << code;
        }

        Sql::Prepared customer(QStringLiteral(
            "insert into customer (saup, grcd, cust_set, cust_seq, name, daepyo, kawn_sa, misu, vat, ilja, post_yn,"
            " rank, enable, julsa) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', 'A', 'Y', ?)"));
        for (int i = 0; i < o.customers; ++i) {
            Customer c;
            // Customer 0 gets A001, 998 gets A999 and 999 gets B001; the limit in
            // CheckGenerateOptions keeps the letter within A … Z.
            const QString set(QChar('A' + i / 999));
            const QString seq = PadDigits(QString::number(i % 999 + 1), 3);
            c.grcd = set + seq;
            c.name = QStringLiteral("(주)") + syllables(d, 2) + d.pick(kCustomerKinds);
            // Shares of the class draws: K 15%, L 10%, S 50%, T 25%.
            const int cls = d.below(100);
            c.kawnSa = cls < 15 ? QStringLiteral("K") : cls < 25 ? QStringLiteral("L") : cls < 75 ? QStringLiteral("S")
                                                                                              : QStringLiteral("T");
            // A quarter are integrated, stored with misu G, the rest H.
            c.integrated = d.chance(25);
            const int v = d.below(100);
            // VAT kinds: V 80%, N 15%, X 5%.
            c.vat = v < 80 ? QStringLiteral("V") : v < 95 ? QStringLiteral("N") : QStringLiteral("X");
            c.julsa = QStringLiteral("100");
            put(customer, {kSaup, c.grcd, set, seq, c.name, syllables(d, 3), c.kawnSa,
                           c.integrated ? QStringLiteral("G") : QStringLiteral("H"), c.vat, dayText(first), c.julsa});
            customers << c;
        }

        // Every customer has a site; the others go to customers drawn at random.
        QList<int> siteCount(customers.size(), 1);
        // A customer already at 999 sites passes the site to the next customer, wrapping around,
        // since site codes have three digits.
        for (int i = o.customers; i < o.sites; ++i) {
            int c = d.below(o.customers);
            while (siteCount[c] >= 999)
                c = (c + 1) % o.customers;
            ++siteCount[c];
        }
        // Counted inclusively, so one full year has 365 or 366 days.
        const int totalDays = int(first.daysTo(last)) + 1;
        Sql::Prepared site(QStringLiteral(
            "insert into r_hyunjang (saup, grcd, grcd_name, code, name, grcode, kawn_sa, misu, man_code, man_name,"
            " order_nul, build, ilja) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Sql::Prepared opening(QStringLiteral("insert into r_misu (saup, grcd, code, ilja, kum) values (?, ?, ?, ?, ?)"));
        auto addHolder = [&](const Customer& c, const QString& code, const QString& name, const QString& misu,
                             const QString& manCode, const QString& manName) {
            // Pay days stop at 28, so each falls within every month.
            Holder h{c.grcd, code, c.name, name, c.kawnSa, misu, manCode, manName, d.between(1, 28), 0, 0};
            holders << h;
            // 60% of holders get an opening balance at startMonth: 10,000 to 50,000,000 in steps
            // of 10,000.
            if (d.chance(60)) {
                put(opening, {kSaup, c.grcd, code, startMonth, double(d.between(1, 5000) * 10000)});
                ++sum.openings;
            }
            return int(holders.size()) - 1;
        };
        for (int ci = 0; ci < customers.size(); ++ci) {
            const Customer& c = customers.at(ci);
            const int staffNo = d.below(int(kStaff.size()));
            const QString manCode = PadDigits(QString::number(staffNo + 1), 3);
            const QString manName = kStaff.at(staffNo);
            int whole = -1;
            // The "000" site row and its holder come first, with misu T; every site of the
            // customer then points to that holder.
            if (c.integrated) {
                put(site, {kSaup, c.grcd, c.name, QStringLiteral("000"), QStringLiteral("현장통합"),
                           c.grcd + QStringLiteral("000"), c.kawnSa, QStringLiteral("T"), manCode, manName, 100.0,
                           QString(), dayText(first)});
                whole = addHolder(c, QStringLiteral("000"), QStringLiteral("현장통합"), QStringLiteral("T"), manCode,
                                  manName);
                ++sum.sites;
            }
            for (int k = 1; k <= siteCount[ci]; ++k) {
                Site s;
                s.customer = ci;
                s.code = PadDigits(QString::number(k), 3);
                // The trailing k keeps site names within a customer distinct.
                s.name = d.pick(kDistricts) + syllables(d, 1) + d.pick(kBuildings) + QString::number(k) + QStringLiteral("현장");
                s.misu = c.integrated ? QStringLiteral("G") : QStringLiteral("H");
                s.manCode = manCode;
                s.manName = manName;
                s.orderNul = AmountRule::isPublic(c.kawnSa) ? 100.0 : double(d.between(85, 100));
                // Starts within the first totalDays - 60 days (never below day 0). The end comes 6
                // to 60 months later, capped at the last day.
                s.first = first.addDays(d.below(std::max(1, totalDays - 60)));
                s.last = std::min(last, s.first.addMonths(d.between(6, 60)));
                s.dist = d.between(3, 40);
                // Drawn on the haulage generator; dist 0 sends the order's haulage to cont_carry
                // prices.
                if (haul.chance(10))
                    s.dist = 0; // hauled at prices agreed per order
                put(site, {kSaup, c.grcd, c.name, s.code, s.name, c.grcd + s.code, c.kawnSa, s.misu, manCode, manName,
                           s.orderNul, syllables(d, 2) + QStringLiteral("건설"), dayText(s.first)});
                s.holder = c.integrated ? whole : addHolder(c, s.code, s.name, s.misu, manCode, manName);
                sites << s;
                ++sum.sites;
            }
        }
        tx.commit();
    }
    sum.customers = int(customers.size());
    sum.specs = int(specs.size());
    sum.trucks = int(trucks.size());
    sum.holders = int(holders.size());

    // --- the books, day by day ----------------------------------------------
    Sql::Prepared order(QStringLiteral(
        "insert into r_suju (saup, ilja, seq, grcd, v_inout, code, v_station, ground, dist, time_, remi_code, v_rule,"
        " kind, order_m3, danga, vat, v_okno, memo, cement, v_outorder, v_ftime, v_ltime, v_ccount, v_nocarin,"
        " v_cincout, v_state, v_reorder) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'OK', '', ?, ?, ?,"
        " ?, ?, 0, '00:00', ?, 0)"));
    Sql::Prepared contractPrice(QStringLiteral("insert into cont_carry (ilja, seq, gubun, danga) values (?, ?, ?, ?)"));
    Sql::Prepared load(QStringLiteral(
        "insert into cholha (o_fdate, o_scode, o_date, o_otime, o_count, o_carnum, o_ccode, o_hogi, o_outorder,"
        " o_return) values (?, ?, ?, ?, ?, ?, ?, ?, ?, '')"));
    Sql::Prepared sale(QStringLiteral(
        "insert into r_mast (saup, ilja, ul, yun, seq, grcd, grcd_name, code, code_name, kawn_sa, misu, man_code,"
        " man_name, remi_code, kind, standard, m3, danga, vat, kum, vatkum, hap, yul, memo, okno)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"));
    Sql::Prepared deposit(QStringLiteral(
        "insert into r_ipkum (saup, ilja, ul, yun, jun, grcd, grcd_name, code, code_name, kawn_sa, misu, man_code,"
        " man_name, hyun, au, gi, hal, dea, lee, hap_kum, card_num, bank, last_date, memo, okno)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"));

    // Months on gauge 1; the closings at the end report on gauge 0.
    const int months = o.years * 12;
    // Gauge 1 runs from 0 to months; GaugeEnd finishes it on every exit, exceptions included.
    if (write)
        Progress::current().start(1, months);
    struct GaugeEnd {
        ~GaugeEnd() { Progress::current().finish(1); }
    };
    std::optional<GaugeEnd> gaugeEnd;
    if (write)
        gaugeEnd.emplace();

    QList<int> active; // sites taking concrete today
    QList<int> payers;
    for (int m = 0; m < months; ++m) {
        const QDate monthStart = first.addMonths(m);
        // One transaction per month, committed after the month-end roll-over.
        Transaction tx;
        // Walks every day until the month changes.
        for (QDate day = monthStart; day.month() == monthStart.month(); day = day.addDays(1)) {
            if (!workingDay(day))
                continue;
            const QString ilja = dayText(day);
            const QString ul = ilja.left(7);
            const QString yun = ilja.left(4);

            // Orders, loads and their sales rows.
            active.clear();
            // Each site within its stretch draws once against deliveryRate, on both passes alike.
            for (int i = 0; i < sites.size(); ++i)
                if (day >= sites[i].first && day <= sites[i].last && d.chance(o.deliveryRate))
                    active << i;
            // Tested before numbering, so GeneratedDayNumber cannot throw mid-day; on the dry pass
            // this fails before anything is written.
            if (active.size() > kMostDayRows)
                throw std::invalid_argument(QStringLiteral("generate: %1 would have %2 orders, more than the %3 a day "
                                                           "can number; give fewer --sites or a lower --rate")
                                                .arg(ilja).arg(active.size()).arg(kMostDayRows)
                                                .toStdString());
            int number = 0;
            for (int si : active) {
                const Site& s = sites.at(si);
                const Customer& c = customers.at(s.customer);
                Holder& h = holders[s.holder];
                const Spec& spec = specs.at(d.below(int(specs.size())));
                // Orders of a day are numbered 01 … 99, then A0 onward.
                const QString seq = GeneratedDayNumber(++number);
                // Steps of 0.5 m3.
                const double m3 = d.between(12, 60) / 2.0; // 6 to 30 m3
                AmountRule::PriceBasis basis{c.kawnSa, c.julsa, s.orderNul, spec.kwanDanga, spec.saDanga};
                // Falls back to the spec's saDanga when no price is proposed.
                const double danga = AmountRule::proposedPrice(basis, c.vat).value_or(spec.saDanga);
                const auto amounts = AmountRule::closingAmounts(m3, danga, c.vat);
                const double yul = AmountRule::closingRate(c.kawnSa, danga, spec.saDanga);
                // Six m3 per load, rounded up: 13.5 m3 gives 3 loads of 6, 6 and 1.5.
                const int loads = int((m3 + 5.999) / 6);
                const QTime firstTime(7, 0);
                // Loads leave 20 minutes apart from 07:00, so 3 loads end at 07:40.
                put(order, {kSaup, ilja, seq, c.grcd, c.name, s.code, s.name, QStringLiteral("본동 타설"), s.dist,
                            firstTime.toString(QStringLiteral("HH:mm")), spec.code, spec.standard,
                            QStringLiteral("레미콘"), m3, danga, c.vat, QStringLiteral("포틀랜드1종"), m3,
                            firstTime.toString(QStringLiteral("HH:mm")),
                            firstTime.addSecs(20 * 60 * (loads - 1)).toString(QStringLiteral("HH:mm")), loads,
                            Shipments::OrderClosed});
                // Agreed haulage prices per fee class; now and then one is missing.
                if (s.dist == 0)
                    for (const QString& gubun : {kOwnClass, kLeasedClass})
                        if (!haul.chance(4)) {
                            put(contractPrice, {ilja, seq, gubun, double(45000 + 1000 * haul.below(20))});
                            ++sum.contractPrices;
                        }
                double left = m3;
                for (int l = 1; l <= loads; ++l) {
                    const double q = std::min(6.0, left);
                    left -= q;
                    // Trucks rotate through the list by order number plus load number.
                    put(load, {ilja, seq, ilja,
                               firstTime.addSecs(20 * 60 * (l - 1)).toString(QStringLiteral("HH:mm:ss")),
                               PadDigits(QString::number(l), 3), trucks.at((number + l) % trucks.size()),
                               QString::number(l), QStringLiteral("1"), q});
                }
                sum.loads += loads;
                ++sum.orders;
                put(sale, {kSaup, ilja, ul, yun, seq, c.grcd, c.name, s.code, s.name, c.kawnSa, s.misu, s.manCode,
                           s.manName, spec.code, QStringLiteral("레미콘"), spec.standard, m3, danga, c.vat,
                           amounts->kum, amounts->vatkum, amounts->hap, yul, kApproved});
                ++sum.sales;
                // For an integrated customer this adds to its "000" holder.
                h.thisMonth += amounts->hap;
            }

            // Deposits: on its pay day (or the first working day after it) a
            // holder pays most of the month before's sales.
            payers.clear();
            // A holder pays on its pay day, or on the day after when the previous day was not a
            // working day. Example: a pay day on a Sunday is skipped by the day loop, and the
            // holder pays on Monday. Holders with no sales last month don't pay.
            for (int i = 0; i < holders.size(); ++i) {
                const Holder& h = holders.at(i);
                const int due = std::min(h.payDay, day.daysInMonth());
                const bool today = day.day() == due || (day.day() == due + 1 && !workingDay(day.addDays(-1)));
                if (today && h.lastMonth > 0)
                    payers << i;
            }
            if (payers.size() > kMostDayRows)
                throw std::invalid_argument(QStringLiteral("generate: %1 would have %2 deposits, more than the %3 a day "
                                                           "can number; give fewer --sites")
                                                .arg(ilja).arg(payers.size()).arg(kMostDayRows)
                                                .toStdString());
            number = 0;
            for (int hi : payers) {
                const Holder& h = holders.at(hi);
                // 70% to 100% of last month's sales.
                const long double owed = h.lastMonth * d.between(70, 100) / 100;
                double au = 0, gi = 0, hyun = 0, hal = 0, dea = 0, lee = 0;
                QString card, bank, due;
                // 25% go to au, with a card number, a bank and a last date 90 days on. 10% of the
                // rest go to hyun and the others to gi with a bank. Each is truncated to
                // thousands.
                if (d.chance(25)) {
                    au = thousands(owed);
                    card = QStringLiteral("가") + QString::number(10000000 + d.below(89999999));
                    bank = d.pick(kBanks);
                    due = dayText(day.addDays(90));
                } else if (d.chance(10)) {
                    hyun = thousands(owed);
                } else {
                    gi = thousands(owed);
                    bank = d.pick(kBanks);
                }
                // Small extras: hal in 5% of deposits, dea in 3%, lee in 2%.
                if (d.chance(5))
                    hal = double(d.between(1, 50) * 1000);
                if (d.chance(3))
                    dea = double(d.between(1, 100) * 10000);
                if (d.chance(2))
                    lee = double(d.between(1, 9) * 1000);
                // hap_kum sums five kinds without lee, as the reports count payments.
                put(deposit, {kSaup, ilja, ul, yun, GeneratedDayNumber(++number), h.grcd, h.grcdName, h.code,
                              h.codeName, h.kawnSa, h.misu, h.manCode, h.manName, hyun, au, gi, hal, dea, lee,
                              hyun + au + gi + hal + dea, card, bank, due, kApproved});
                ++sum.deposits;
            }
        }
        // This month's sales become the base of next month's deposits, so the first month has
        // none.
        for (Holder& h : holders) {
            h.lastMonth = h.thisMonth;
            h.thisMonth = 0;
        }
        tx.commit();
        if (write)
            Progress::current().step(1, m + 1);
    }

    // Finishes gauge 1 before the closings report on gauge 0.
    gaugeEnd.reset();
    // The dry pass ends here with the counts it would have written.
    if (!write)
        return sum;

    // --- closings of the past years, in order ---------------------------------
    session().loadCompany();
    // Every year before lastYear is closed, oldest first; the count adds up what each closing
    // returns.
    for (int y = first.year(); y < o.lastYear; ++y)
        sum.closings += YearClosing(y, 0);

    // Fresh index statistics, as a restored database has them.
    QStringList indexes;
    // User indexes only, with names trimmed because the system table pads them.
    Sql::forEach(QStringLiteral("select trim(rdb$index_name) from rdb$indices where rdb$system_flag = 0"
                                " or rdb$system_flag is null"),
                 {}, [&](const QSqlQuery& q) { indexes << Sql::textOf(q.value(0)); });
    for (const QString& index : indexes) {
        QSqlQuery q(Db::connection());
        // Each index's statistics are recomputed; a failure stops with DbError.
        if (!q.exec(QStringLiteral("set statistics index %1").arg(index)))
            throw DbError(q.lastError().text());
    }
    return sum;
}

} // namespace

void CheckGenerateOptions(const GenerateOptions& o)
{
    // sites >= customers gives every customer a site. customers <= 26 * 999 keeps codes within
    // A001 … Z999. Years of 1000 … 9999 keep dates at four-digit years.
    if (o.years < 1 || o.customers < 1 || o.sites < o.customers || o.customers > 26 * 999
        || o.lastYear - o.years + 1 < 1000 || o.lastYear > 9999 || o.deliveryRate < 1 || o.deliveryRate > 100)
        throw std::invalid_argument("generate: years >= 1, 1 <= customers <= 25974, sites >= customers, "
                                    "every year from 1000 to 9999, a rate from 1 to 100");
    // Only an empty customer table is accepted.
    if (Sql::exists(QStringLiteral("select 1 from customer")))
        throw DbError(QStringLiteral("이 데이터베이스에는 이미 거래처가 있습니다: 빈 데이터베이스에만 생성합니다."));
    // The dry pass throws if any day would exceed the numbering limit.
    generate(o, false);
}

GenerateSummary GenerateOffice(const GenerateOptions& o)
{
    // All checks, the dry pass included, run before the writing pass, so a failing limit leaves
    // the database untouched.
    CheckGenerateOptions(o);
    return generate(o, true);
}
