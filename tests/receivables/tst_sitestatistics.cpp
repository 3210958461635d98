#include "data/Progress.h"
#include "data/Sql.h"
#include "receivables/Balance.h"
#include "receivables/CustomerStatus.h"
#include "receivables/OfficeGenerator.h"
#include "receivables/SiteStatistics.h"
#include "receivables/StatisticsFixture.h"

#include <QTest>

using SiteStatistics::Figures;

namespace {

// The figures as one line: misu sil jun year_maechul year_sukum mido first last
// lastSukum pan_bu sukum_bu oemae sil_receive.
QString line(const Figures& f)
{
    return QStringList{QString::number(f.misuKum, 'f', 0), QString::number(f.silMisukum, 'f', 0),
                       QString::number(f.junYearMisu, 'f', 0), QString::number(f.yearMaechul, 'f', 0),
                       QString::number(f.yearSukum, 'f', 0), QString::number(f.midoAu, 'f', 0),
                       f.firstSaleDate.isEmpty() ? "-" : f.firstSaleDate, f.lastSaleDate.isEmpty() ? "-" : f.lastSaleDate,
                       f.lastSukumDate.isEmpty() ? "-" : f.lastSukumDate, QString::number(f.panBu),
                       QString::number(f.sukumBu), QString::number(f.oemaeReceive), QString::number(f.silReceive)}
        .join(' ');
}

// The stored statistics columns of a site, in the order of line().
QString stored(const QString& grcd, const QString& code)
{
    const Rows r = Sql::select("select * from r_hyunjang where grcd = ? and code = ?", {grcd, code});
    QStringList f;
    for (const char* c : {"misu_kum", "sil_misukum", "jun_year_misu", "year_maechul", "year_sukum", "mido_au"})
        f << QString::number(r.number(0, c), 'f', 0);
    for (const char* c : {"first_sale_date", "last_sale_date", "last_sukum_date"})
        f << (r.text(0, c).isEmpty() ? "-" : r.text(0, c));
    for (const char* c : {"pan_bu", "sukum_bu", "oemae_receive", "sil_receive"})
        f << QString::number(r.number(0, c), 'f', 0);
    return f.join(' ');
}

class Recorder final : public Progress {
public:
    void start(int gauge, int maximum) override { events << QString("start %1 %2").arg(gauge).arg(maximum); }
    void step(int gauge, int position) override { last[gauge] = position; }
    void finish(int gauge) override { events << QString("finish %1").arg(gauge); }
    QStringList events;
    int last[2] = {0, 0};
};

} // namespace

class TestSiteStatistics : public QObject {
    Q_OBJECT
private slots:
    void turnoverDays_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("sales");
        QTest::addColumn<int>("days");
        QTest::newRow("a balance") << 830000.0 << 630000.0 << 481;
        QTest::newRow("nothing owed") << 0.0 << 630000.0 << 0;
        QTest::newRow("paid in advance") << -5000.0 << 10000.0 << 0;
        QTest::newRow("no sale in the year") << 500.0 << 0.0 << 999;
        QTest::newRow("returns only") << 500.0 << -100.0 << 999;
        QTest::newRow("half to even, down") << 1.0 << 730.0 << 0;
        QTest::newRow("half to even, up") << 3.0 << 730.0 << 2;
        QTest::newRow("a year's sales owed") << 365.0 << 365.0 << 365;
    }
    void turnoverDays()
    {
        QFETCH(double, balance);
        QFETCH(double, sales);
        QFETCH(int, days);
        QCOMPARE(SiteStatistics::TurnoverDays(balance, sales), days);
    }

    void grade_data()
    {
        QTest::addColumn<QVariant>("days");
        QTest::addColumn<QString>("grade"); // "" : not gradable
        QTest::newRow("120") << QVariant(120.0) << "정상";
        QTest::newRow("121") << QVariant(121.0) << "관리";
        QTest::newRow("180") << QVariant(180.0) << "관리";
        QTest::newRow("181") << QVariant(181.0) << "불량";
        QTest::newRow("0") << QVariant(0.0) << "정상";
        QTest::newRow("-5") << QVariant(-5.0) << "불량";
        QTest::newRow("1") << QVariant(1) << "정상";
        QTest::newRow("999") << QVariant(999.0) << "불량";
        QTest::newRow("not whole") << QVariant(120.5) << "";
        QTest::newRow("text") << QVariant("abc") << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void grade()
    {
        QFETCH(QVariant, days);
        QFETCH(QString, grade);
        QCOMPARE(CustomerStatus::Grade(days).value_or(QString()), grade);
    }

    void figuresOfTheFixture()
    {
        TestDb db;
        statsFixture::build();
        const QString D = statsFixture::D;
        const QMap<QString, QString> expected = {
            // Note due 02-01 is money by D, the one due 04-30 is not; lee is no collection; the
            // sale of 02-10 is after D. 365 days: 630,000 of sales.
            {"A001 001", "830000 1080000 900000 330000 400000 250000 2023-11-20 2024-02-01 2024-02-03 4 2 481 626"},
            // Site 000: the class-G sales of both sites, the deposit on 000.
            {"B001 000", "120000 120000 0 150000 30000 0 2024-01-05 2024-02-02 2024-01-20 3 16 292 292"},
            {"C001 001", "500 500 500 0 0 0 - - - 0 0 999 999"},
            {"D001 001", "0 0 0 0 0 0 - - - 0 0 0 0"},
            {"E001 001", "-5000 -5000 0 10000 15000 0 2024-01-15 2024-01-15 2024-01-16 21 20 0 0"},
        };
        const QList<Figures> all = SiteStatistics::ofEveryHolder(D);
        QStringList holders;
        for (const Figures& f : all) {
            const QString key = f.grcd + ' ' + f.code;
            holders << key;
            QCOMPARE(line(f), expected.value(key));
            // The holder's own computation and the balance routines agree.
            QCOMPARE(line(SiteStatistics::ofHolder(f.grcd, f.code, D)), line(f));
            QCOMPARE(f.misuKum, BalanceAtDay(f.grcd, f.code, D));
            QCOMPARE(f.junYearMisu, CarriedBalance(f.grcd, f.code, "2024"));
            QCOMPARE(f.misuKum, f.junYearMisu + f.yearMaechul - f.yearSukum);
        }
        QCOMPARE(holders, expected.keys()); // class-G sites are no holders

        // The run writes them with the day, in one go, showing its progress.
        Recorder progress;
        Progress::install(&progress);
        QCOMPARE(SiteStatistics::run(D), 5);
        Progress::install(nullptr);
        QCOMPARE(progress.events, QStringList({"start 0 6", "finish 0", "start 1 5", "finish 1"}));
        QCOMPARE(progress.last[1], 5);
        for (const QString& key : expected.keys())
            QCOMPARE(stored(key.left(4), key.mid(5)), expected.value(key));
        QCOMPARE(SiteStatistics::LedgerDate(), D);
        QCOMPARE(Sql::scalar("select count(*) from r_hyunjang where job_date = ?", {D}).toInt(), 5);
        QVERIFY(Sql::scalar("select job_date from r_hyunjang where grcd = 'B001' and code = '001'").isNull());

        // Another day: a year before the books, and a bad date.
        for (const Figures& f : SiteStatistics::ofEveryHolder("2022-06-30"))
            QCOMPARE(f.misuKum, 0.0);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, SiteStatistics::run("2024-02-30"));
        QCOMPARE(SiteStatistics::LedgerDate(), D);
    }

    void aFailedRunWritesNothing()
    {
        TestDb db;
        statsFixture::build();
        SiteStatistics::run(statsFixture::D);
        // A holder row that refuses the update (a check the statistics break)
        // makes the whole run fail: nothing of the new day is kept.
        Sql::exec("alter table r_hyunjang add constraint no_big_days check (oemae_receive is null or oemae_receive < 900)");
        QVERIFY_THROWS_EXCEPTION(DbError, SiteStatistics::run("2024-02-06"));
        QCOMPARE(SiteStatistics::LedgerDate(), statsFixture::D);
        QCOMPARE(Sql::scalar("select count(*) from r_hyunjang where job_date = '2024-02-06'").toInt(), 0);
    }

    void overallStatusListing()
    {
        TestDb db;
        statsFixture::build();
        SiteStatistics::run(statsFixture::D);
        // Stale figures on a class-G site never show.
        Sql::exec("update r_hyunjang set misu_kum = 999999, sil_misukum = 1 where grcd = 'B001' and code = '001'");

        auto keys = [](const CustomerStatus::Listing& l) {
            QStringList k;
            for (int i = 0; i < l.rows.size(); ++i)
                k << l.rows.text(i, "grcd") + ' ' + l.rows.text(i, "code") + ' ' + l.rows.text(i, "grade");
            return k;
        };
        CustomerStatus::Listing all = CustomerStatus::load(LevelQ);
        // Largest balance first; D001 has no figure at all.
        QCOMPARE(keys(all), QStringList({"A001 001 불량", "B001 000 불량", "C001 001 불량", "E001 001 정상"}));
        QCOMPARE(all.total, 830000.0 + 120000 + 500 - 5000);
        QCOMPARE(all.ungraded, 0);
        QCOMPARE(all.rows.text(2, "last_collection"), QString("수금없음"));
        QCOMPARE(all.rows.text(0, "last_collection"), QString("2024-02-03"));
        QCOMPARE(all.rows.text(0, "daepyo"), QString("대표A001"));
        QCOMPARE(all.rows.text(0, "address"), QString("경기도 화성시  1번지"));
        // The processing class: P hides class T (B001), R shows only it.
        QCOMPARE(keys(CustomerStatus::load(LevelP)), QStringList({"A001 001 불량", "C001 001 불량", "E001 001 정상"}));
        QCOMPARE(CustomerStatus::load(LevelP).total, 830000.0 + 500 - 5000);
        QCOMPARE(keys(CustomerStatus::load(LevelR)), QStringList({"B001 000 불량"}));

        // Turnover days that are not whole do not stop the list: the row stays, ungraded.
        Sql::exec("update r_hyunjang set sil_receive = 12.5 where grcd = 'C001'");
        all = CustomerStatus::load(LevelQ);
        QCOMPARE(keys(all), QStringList({"A001 001 불량", "B001 000 불량", "C001 001 ", "E001 001 정상"}));
        QCOMPARE(all.ungraded, 1);
    }

    // The set-based figures equal the holder-by-holder computation on a
    // generated office, on days across a year end and a closed year.
    void equalToPerHolderOnAGeneratedOffice()
    {
        TestDb db;
        GenerateOptions o;
        o.years = 2;
        o.lastYear = 2024;
        o.customers = 8;
        o.sites = 24;
        o.seed = 11;
        GenerateOffice(o);
        int compared = 0, withNotes = 0, integrated = 0;
        for (const QString day : {"2023-03-15", "2023-12-31", "2024-01-02", "2024-07-31", "2024-12-31"}) {
            const QList<Figures> all = SiteStatistics::ofEveryHolder(day);
            const QList<HolderBalanceRow> balances = HolderBalances(Cutoff::AtDay, day);
            QCOMPARE(all.size(), balances.size());
            for (int i = 0; i < all.size(); ++i) {
                const Figures& f = all.at(i);
                QCOMPARE(line(SiteStatistics::ofHolder(f.grcd, f.code, day)), line(f));
                QCOMPARE(f.misuKum, balances.at(i).balance);
                ++compared;
                withNotes += f.midoAu != 0;
                integrated += f.code == "000" && f.yearMaechul != 0;
            }
        }
        // The office exercised what matters: notes not yet due, integrated customers.
        QVERIFY(compared > 20);
        QVERIFY(withNotes > 0);
        QVERIFY(integrated > 0);
    }
};

QTEST_GUILESS_MAIN(TestSiteStatistics)
#include "tst_sitestatistics.moc"
