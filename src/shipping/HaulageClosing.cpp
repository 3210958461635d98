/*
 * Closes the haulage fees for a range of shipment dates and writes one carprice row for each load.
 * readLoads fetches the loads with their orders, then matches truck classes, distance prices and
 * agreed prices in memory. run() groups the loads by truck and checks every condition that can
 * stop the closing before it writes anything. It then asks before replacing existing rows, prices
 * each load and builds the listing with truck and grand totals. Distance-list trucks, and trucks
 * in neither list, pay by distance price, or by agreed price when the distance is 0. Day-rate
 * trucks split one amount per class across their loads. Everything runs inside one Transaction
 * that is committed only at the end.
 */
#include "shipping/HaulageClosing.h"

#include "data/Progress.h"
#include "data/Routines.h"
#include "shipping/HaulageFees.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace HaulageClosing {

namespace {

constexpr int kMaxSeq = 999; // carprice.seq holds three characters

// One load of the period with its order, truck class and prices.
struct Load {
    QString car, date, time, fdate, scode;
    double ton = 0;
    bool hasOrder = false;
    QString grcd, code, inout, station;
    QVariant dist;           // r_suju.dist, null when the order has none
    QString gubun;           // the truck's fee class
    bool hasDistancePrice = false;
    double distancePrice = 0;
    bool hasContractPrice = false;
    double contractPrice = 0;
};

// The order of a load as the messages name it.
QString orderText(const Load& l) { return l.fdate + QLatin1Char(' ') + l.scode; }

// Never returns. The throw leaves run() before tx.commit().
[[noreturn]] void stop(const Load& l, const QString& why)
{
    throw DbError(QStringLiteral("운반비 마감을 중단했습니다. 출하일자 %1, 수주 %2번, 차량 %3: %4 "
                                 "아무것도 저장하지 않았습니다.")
                      .arg(l.date, orderText(l), l.car, why));
}

QList<Load> readLoads(const QString& from, const QString& to)
{
    // The loads with their orders in one read; the truck classes, distance
    // prices and agreed prices are small sets read once each and matched in
    // memory, which costs the server far less than a lookup per load.
    QList<Load> loads;
    // The left join keeps loads that have no order; hasOrder is then false because su.seq is null.
    // The sort puts each truck's loads in date and time order, and the per-day sequence numbers
    // and the day-rate first-share rule both depend on that order.
    Sql::forEach(QStringLiteral(
                     "select ch.o_carnum, ch.o_date, ch.o_otime, ch.o_outorder, ch.o_fdate, ch.o_scode,"
                     " su.seq, su.grcd, su.code, su.v_inout, su.v_station, su.dist"
                     " from cholha ch left join r_suju su on su.ilja = ch.o_fdate and su.seq = ch.o_scode"
                     " where ch.o_date between ? and ?"
                     " order by ch.o_carnum, ch.o_date, ch.o_otime, ch.o_fdate, ch.o_scode, ch.o_count"),
                 {from, to}, [&](const QSqlQuery& q) {
                     Load l;
                     l.car = Sql::textOf(q.value(0));
                     l.date = Sql::textOf(q.value(1));
                     l.time = Sql::textOf(q.value(2));
                     // o_outorder is read as the load's tonnage; trucks() sums the same column as
                     // "ton".
                     l.ton = q.value(3).toDouble();
                     l.fdate = Sql::textOf(q.value(4));
                     l.scode = Sql::textOf(q.value(5));
                     l.hasOrder = !q.value(6).isNull();
                     l.grcd = Sql::textOf(q.value(7));
                     l.code = Sql::textOf(q.value(8));
                     l.inout = Sql::textOf(q.value(9));
                     l.station = Sql::textOf(q.value(10));
                     l.dist = q.value(11);
                     loads << l;
                 });
    // With no loads, the three side reads are skipped.
    if (loads.isEmpty())
        return loads;

    QHash<QString, QString> classOf;
    Sql::forEach(QStringLiteral("select code, gubun from car_code"), {},
                 [&](const QSqlQuery& q) { classOf.insert(Sql::textOf(q.value(0)), Sql::textOf(q.value(1))); });
    // A distance price matches a whole distance written without leading
    // zeros or decimals ("12").
    QHash<QString, QVariant> distancePrice;
    Sql::forEach(QStringLiteral("select code, dis_kum from carry"), {},
                 [&](const QSqlQuery& q) { distancePrice.insert(Sql::textOf(q.value(0)), q.value(1)); });
    // The agreed prices of the loads' orders, by order date, number and class.
    QString firstOrder = loads.first().fdate, lastOrder = firstOrder;
    for (const Load& l : loads) {
        firstOrder = std::min(firstOrder, l.fdate);
        lastOrder = std::max(lastOrder, l.fdate);
    }
    QHash<QString, QVariant> agreed;
    auto agreedKey = [](const QString& ilja, const QString& seq, const QString& gubun) {
        // The 0x1f separator keeps fields from running together, so ("1","23") and ("12","3") give
        // different keys.
        return ilja + QLatin1Char('\x1f') + seq + QLatin1Char('\x1f') + gubun;
    };
    Sql::forEach(QStringLiteral("select ilja, seq, gubun, danga from cont_carry where ilja between ? and ?"),
                 {firstOrder, lastOrder}, [&](const QSqlQuery& q) {
                     agreed.insert(agreedKey(Sql::textOf(q.value(0)), Sql::textOf(q.value(1)), Sql::textOf(q.value(2))),
                                   q.value(3));
                 });

    for (Load& l : loads) {
        l.gubun = classOf.value(l.car);
        if (l.hasOrder && !l.dist.isNull()) {
            const double d = l.dist.toDouble();
            // Only finite whole distances are matched. The key is the integer's text, so a
            // distance of 12.0 looks up "12", while 12.5 gets no price.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 1e15) {
                const auto price = distancePrice.constFind(QString::number(qint64(d)));
                if (price != distancePrice.constEnd() && !price->isNull()) {
                    l.hasDistancePrice = true;
                    l.distancePrice = price->toDouble();
                }
            }
        }
        // The key is the order date, the order number and the truck's class. A truck missing from
        // car_code has an empty class.
        const auto price = agreed.constFind(agreedKey(l.fdate, l.scode, l.gubun));
        if (price != agreed.constEnd() && !price->isNull()) {
            l.hasContractPrice = true;
            l.contractPrice = price->toDouble();
        }
    }
    return loads;
}

// The distance of a distance-list load as a whole number; stops the run
// for a load without order or distance, or with a fractional distance.
qint64 wholeDistance(const Load& l)
{
    if (!l.hasOrder)
        stop(l, QStringLiteral("수주가 없어 운반비를 정할 수 없습니다."));
    if (l.dist.isNull())
        stop(l, QStringLiteral("수주에 거리가 없어 운반비를 정할 수 없습니다."));
    const double d = l.dist.toDouble();
    // For a load on a distance list, a distance that is fractional, infinite or above 1e9 in size
    // stops the whole closing.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 1e9)
        stop(l, QStringLiteral("수주의 거리 %1 이(가) 정수가 아니어서 운반비를 정할 수 없습니다.").arg(d));
    return qint64(d);
}

} // namespace

QString ZeroLoad::text() const
{
    // The order text is the order date and number joined by a space; see orderText.
    return QStringLiteral("%1 수주 %2번 차량 %3: %4").arg(date, order, truck, reason);
}

QList<TruckLine> trucks(const QString& from, const QString& to)
{
    QList<TruckLine> out;
    // Gives each truck that shipped in the range its load count and tonnage, sorted by truck.
    const Rows r = Sql::select(QStringLiteral("select o_carnum, count(*) as n, sum(o_outorder) as ton from cholha"
                                              " where o_date between ? and ? group by o_carnum order by o_carnum"),
                               {from, to});
    for (int i = 0; i < r.size(); ++i)
        out << TruckLine{r.text(i, "o_carnum"), r.value(i, "n").toInt(), r.number(i, "ton")};
    return out;
}

QStringList truckClasses()
{
    QStringList out;
    const Rows r = Sql::select(QStringLiteral("select distinct gubun from car_code order by gubun"));
    for (int i = 0; i < r.size(); ++i)
        out << r.text(i, "gubun");
    return out;
}

// Surrounding spaces and every comma are removed, so " 1,200,000 " gives 1200000. Empty,
// non-numeric or infinite text gives nullopt.
std::optional<long double> amountOf(const QString& typed)
{
    QString t = typed.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return (long double)v;
}

Result run(const Options& o, const ConfirmReplace& confirmReplace)
{
    Result result;
    // The two lists must not share a truck; a shared truck stops the run before the transaction
    // opens.
    const QSet<QString> dayTrucks(o.dayTrucks.begin(), o.dayTrucks.end());
    for (const QString& car : o.distanceTrucks)
        if (dayTrucks.contains(car))
            throw DbError(QStringLiteral("차량 %1 이(가) 두 목록에 모두 있습니다.").arg(car));

    // The transaction opens before the reads, so the checks and the writes see the same data.
    Transaction tx;
    const QList<Load> loads = readLoads(o.from, o.to);

    // The loads of each truck, by date and time.
    QHash<QString, QList<int>> byTruck;
    // readOrder keeps each truck in the order it first appears, and the query sorted by truck, so
    // unlisted trucks come out in that order.
    QStringList readOrder;
    for (int i = 0; i < loads.size(); ++i) {
        auto it = byTruck.find(loads.at(i).car);
        if (it == byTruck.end()) {
            readOrder << loads.at(i).car;
            it = byTruck.insert(loads.at(i).car, {});
        }
        it->append(i);
    }
    // Trucks in neither list are added to the distance list and reported in result.unlisted.
    QStringList distanceTrucks = o.distanceTrucks;
    const QSet<QString> listed = QSet<QString>(o.distanceTrucks.begin(), o.distanceTrucks.end()) + dayTrucks;
    for (const QString& car : readOrder)
        if (!listed.contains(car)) {
            result.unlisted << car;
            distanceTrucks << car;
        }

    // Every stop comes before anything is written.
    QHash<QString, int> perDay;
    // wholeDistance is called here only for its stop, so a bad distance aborts the run before any
    // delete or insert.
    for (const QString& car : distanceTrucks)
        for (int i : byTruck.value(car))
            wholeDistance(loads.at(i));
    // Counts the loads on each date across all trucks to be written. The 1000th load on one date
    // stops the run, because seq has only three characters.
    for (const QString& car : distanceTrucks + o.dayTrucks)
        for (int i : byTruck.value(car))
            if (++perDay[loads.at(i).date] > kMaxSeq)
                throw DbError(QStringLiteral("%1 의 운반 횟수가 %2 건을 넘어 순번(세 자리)을 매길 수 없습니다.")
                                  .arg(loads.at(i).date)
                                  .arg(kMaxSeq));

    if (Sql::exists(QStringLiteral("select 1 from carprice where ilja between ? and ?"), {o.from, o.to})) {
        // With no callback, or a refusal, the run returns with declined set and nothing deleted or
        // inserted.
        if (!(confirmReplace && confirmReplace())) {
            result.declined = true;
            return result;
        }
        result.replaced = Sql::exec(QStringLiteral("delete from carprice where ilja between ? and ?"), {o.from, o.to});
    }

    Sql::Prepared insert(QStringLiteral(
        "insert into carprice (ilja, seq, car_num, car_num_1, ton, ton_dist, ton_danga, cont, cont_dist, cont_danga,"
        " ildang, il_danga, add_kum, carry_kum, grcd, grcd_name, code, code_name)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, null, ?, ?, ?, ?, ?)"));
    // Sequence numbers run per date across all trucks: distance trucks in list order first, then
    // day-rate trucks.
    QHash<QString, int> seqOfDay;
    result.list = HaulageFees::emptyList();
    long double total = 0;
    // Grand sums.
    long double gTon = 0, gDist = 0, gDistPrice = 0, gContract = 0, gShares = 0;
    int gCont = 0, gIldang = 0;

    Progress& progress = Progress::current();
    progress.start(0, int(distanceTrucks.size() + o.dayTrucks.size()));
    // The gauge is finished when run() leaves by any path, including a throw.
    struct HideGauge {
        Progress& p;
        ~HideGauge() { p.finish(0); }
    } hide{progress};
    int step = 0;

    // Each load is inserted and listed with the same values. Note the column mapping: the truck's
    // class goes into cont_dist, the load's inout into grcd_name, and its station into code_name.
    // Each fee is added to total.
    auto write = [&](const Load& l, const QVariant& tonDist, const QVariant& tonDanga, const QVariant& cont,
                     const QVariant& contDanga, const QVariant& ildang, const QVariant& ilDanga, double fee) {
        const QString seq = QString::number(++seqOfDay[l.date]);
        const QString middle = HaulageFees::middleDigits(l.car);
        insert.exec({l.date, seq, middle, l.car, l.ton, tonDist, tonDanga, cont, l.gubun, contDanga, ildang, ilDanga,
                     fee, l.grcd, l.inout, l.code, l.station});
        HaulageFees::append(result.list, {l.date, seq, l.car, l.inout, l.station, l.grcd, l.code, l.ton, tonDist,
                                          tonDanga, cont, l.gubun, contDanga, ildang, ilDanga, QVariant(), fee});
        total += fee;
    };
    auto zero = [&](const Load& l, const QString& reason) {
        result.zero << ZeroLoad{l.date, orderText(l), l.car, reason};
    };

    for (const QString& car : distanceTrucks) {
        progress.step(0, ++step);
        const QList<int> mine = byTruck.value(car);
        if (mine.isEmpty())
            continue;
        long double ton = 0, dist = 0, distPrice = 0, contract = 0;
        for (int i : mine) {
            const Load& l = loads.at(i);
            const qint64 d = wholeDistance(l);
            ton += l.ton;
            // A non-zero distance is charged the distance price. A distance of 0 is charged the
            // agreed price for the order and class instead. A missing or zero price charges 0 and
            // lists the load in result.zero.
            if (d != 0) {
                const double price = l.hasDistancePrice ? l.distancePrice : 0.0;
                if (price == 0)
                    zero(l, l.hasDistancePrice ? QStringLiteral("거리단가가 0 (거리 %1)").arg(d)
                                               : QStringLiteral("거리단가 없음 (거리 %1)").arg(d));
                write(l, d, price, 1, QVariant(), QVariant(), QVariant(), price);
                dist += d;
                distPrice += price;
                ++result.byDistance;
            } else {
                const double price = l.hasContractPrice ? l.contractPrice : 0.0;
                if (price == 0)
                    zero(l, l.hasContractPrice ? QStringLiteral("계약단가가 0 (구분 %1)").arg(l.gubun)
                                               : QStringLiteral("계약단가 없음 (구분 %1)").arg(l.gubun));
                write(l, QVariant(), QVariant(), 1, price, QVariant(), QVariant(), price);
                contract += price;
                ++result.byContract;
            }
        }
        // The truck's total row carries the load count in the cont column and the sum of both
        // kinds of fee as the amount.
        const int n = int(mine.size());
        HaulageFees::append(result.list, {QVariant(), QVariant(), HaulageFees::TruckTotal, QVariant(), QVariant(),
                                          QVariant(), QVariant(), double(ton), double(dist), double(distPrice), n,
                                          QVariant(), double(contract), QVariant(), QVariant(), QVariant(),
                                          double(distPrice + contract)});
        gTon += ton;
        gDist += dist;
        gDistPrice += distPrice;
        gContract += contract;
        gCont += n;
    }

    for (const QString& car : o.dayTrucks) {
        progress.step(0, ++step);
        const QList<int> mine = byTruck.value(car);
        if (mine.isEmpty())
            continue;
        const int n = int(mine.size());
        // The truck's class, and so its day amount, comes from its first load.
        const QString gubun = loads.at(mine.first()).gubun;
        std::optional<long double> amount;
        if (o.dayAmounts.contains(gubun))
            amount = amountOf(o.dayAmounts.value(gubun));
        // Every load gets share, and the first load also takes the remainder, so the shares add up
        // to the amount exactly. For example, an amount of 100000 over 3 loads with Round giving
        // 33333 makes the first share 33334.
        const long double share = amount ? Round(*amount / n) : 0.0L;
        const long double firstShare = amount ? share + (*amount - n * share) : 0.0L;
        long double ton = 0, shares = 0;
        bool first = true;
        for (int i : mine) {
            const Load& l = loads.at(i);
            const double mineShare = double(first ? firstShare : share);
            first = false;
            // When the class has no amount, or the typed amount is not a number, every load gets 0
            // and is listed in result.zero.
            if (mineShare == 0)
                zero(l, amount ? QStringLiteral("일당 몫이 0 (구분 %1)").arg(gubun)
                               : QStringLiteral("일당 금액 없음 (구분 %1)").arg(gubun));
            write(l, QVariant(), QVariant(), QVariant(), QVariant(), 1, mineShare, mineShare);
            ton += l.ton;
            shares += mineShare;
            ++result.byDay;
        }
        HaulageFees::append(result.list, {QVariant(), QVariant(), HaulageFees::TruckTotal, QVariant(), QVariant(),
                                          QVariant(), QVariant(), double(ton), QVariant(), QVariant(), QVariant(),
                                          QVariant(), QVariant(), n, double(shares), QVariant(), double(shares)});
        gTon += ton;
        gShares += shares;
        gIldang += n;
    }

    // The grand total row sums both lists. Its amount is distance prices plus agreed prices plus
    // day shares.
    HaulageFees::append(result.list, {QVariant(), QVariant(), HaulageFees::GrandTotal, QVariant(), QVariant(),
                                      QVariant(), QVariant(), double(gTon), double(gDist), double(gDistPrice), gCont,
                                      QVariant(), double(gContract), gIldang, double(gShares), QVariant(),
                                      double(gDistPrice + gContract + gShares)});
    // Only this commit makes the delete and the inserts final.
    tx.commit();
    result.total = double(total);
    return result;
}

} // namespace HaulageClosing
