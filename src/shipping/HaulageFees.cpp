/*
 * Reads, sums and writes carprice fee rows. rows() fetches a period's rows in fields() order, and
 * search() copies them into an emptyList(), closing each truck's run with a Sums row and ending
 * with the grand total. add(), update() and remove() key a row by its day and number. add()
 * refuses a key that is already taken, while update() and remove() also need the row to still
 * belong to the same full vehicle code and report Changed otherwise. Numbers pass through
 * numberOrNull on the way in, so typed text with commas is stored as a number or as null.
 */
#include "shipping/HaulageFees.h"

#include <QRegularExpression>

namespace HaulageFees {

namespace {

// A number as bound: null stays null, text is read as a number (commas
// allowed), anything unreadable is null.
QVariant numberOrNull(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Strings are trimmed and their commas removed first, so " 1,234 " binds 1234.0, while "" or
    // "abc" bind null rather than 0.
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.remove(QLatin1Char(','));
        if (t.isEmpty())
            return {};
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    // Other types, such as a double already parsed, are converted directly; one that cannot
    // convert also becomes null.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

// Reads a value through numberOrNull and counts null or unreadable as 0, so "1,000" gives 1000 and
// "x" gives 0.
long double valueOf(const QVariant& v)
{
    const QVariant n = numberOrNull(v);
    return n.isNull() ? 0.0L : (long double)n.toDouble();
}

// The six figures a summary row carries.
struct Sums {
    // The sums are kept in long double and narrowed to double only when they are written to a row.
    long double cont = 0, ton = 0, tonDist = 0, ildang = 0, addKum = 0, carryKum = 0;
    void add(const Rows& r, int i)
    {
        cont += r.number(i, "cont");
        ton += r.number(i, "ton");
        tonDist += r.number(i, "ton_dist");
        ildang += r.number(i, "ildang");
        addKum += r.number(i, "add_kum");
        carryKum += r.number(i, "carry_kum");
    }
    void add(const Sums& s)
    {
        cont += s.cont;
        ton += s.ton;
        tonDist += s.tonDist;
        ildang += s.ildang;
        addKum += s.addKum;
        carryKum += s.carryKum;
    }
    void appendTo(Rows& list, const QString& name) const
    {
        // Puts each sum at its position in fields() order (ton 7, ton_dist 8, cont 10, ildang 13,
        // add_kum 15, carry_kum 16) with the name in car_num; every other column stays null.
        append(list, {QVariant(), QVariant(), name, QVariant(), QVariant(), QVariant(), QVariant(), double(ton),
                      double(tonDist), QVariant(), double(cont), QVariant(), QVariant(), double(ildang), QVariant(),
                      double(addKum), double(carryKum)});
    }
};

// Binds in the column order shared by add()'s insert after ilja and seq and by update()'s set
// list. car_num gets the middle digits, car_num_1 gets the full code, and cont_dist goes in as
// text, unconverted.
Sql::Binds rowBinds(const Entry& e)
{
    return {middleDigits(e.carNum), e.carNum, numberOrNull(e.ton), numberOrNull(e.tonDist), numberOrNull(e.tonDanga),
            numberOrNull(e.cont), e.contDist, numberOrNull(e.contDanga), numberOrNull(e.ildang),
            numberOrNull(e.ilDanga), numberOrNull(e.addKum), numberOrNull(e.carryKum), e.grcd, e.grcdName, e.code,
            e.codeName};
}

// A row cannot be keyed without its day, number and truck, so if any of them is empty the row is
// Incomplete before the database is touched.
bool incomplete(const Entry& e) { return e.ilja.isEmpty() || e.seq.isEmpty() || e.carNum.isEmpty(); }

} // namespace

bool isTotal(const QString& carNum) { return carNum == TruckTotal || carNum == GrandTotal; }

const QStringList& fields()
{
    static const QStringList f = {"ilja",      "seq",      "car_num", "grcd_name", "code_name", "grcd",
                                  "code",      "ton",      "ton_dist", "ton_danga", "cont",     "cont_dist",
                                  "cont_danga", "ildang",  "il_danga", "add_kum",  "carry_kum"};
    return f;
}

Rows emptyList()
{
    Rows r;
    r.columns = fields();
    return r;
}

// Short rows are padded with nulls to the list's width; longer ones are kept as given.
void append(Rows& list, const QVariantList& values)
{
    QVariantList row = values;
    while (row.size() < list.columns.size())
        row << QVariant();
    list.data << row;
}

// For "12-3456-7" this gives "3456"; a shorter code gives whatever is left from index 3, or an
// empty string.
QString middleDigits(const QString& vehicleCode) { return vehicleCode.mid(3, 4); }

Rows rows(const QString& from, const QString& to, const QString& truck)
{
    QString sql = QStringLiteral(
        "select p.ilja, p.seq, p.car_num_1 as car_num, p.grcd_name, p.code_name, p.grcd, p.code, p.ton, p.ton_dist,"
        " p.ton_danga, p.cont, p.cont_dist, p.cont_danga, p.ildang, p.il_danga, p.add_kum, p.carry_kum"
        " from carprice p where p.ilja between ? and ?");
    Sql::Binds binds{from, to};
    if (!truck.isEmpty()) {
        // An empty truck means every truck; otherwise the filter is on the full code, not on the
        // middle digits.
        sql += QStringLiteral(" and p.car_num_1 = ?");
        binds << truck;
    }
    // By the middle digits as the office files them, then the full code so
    // that each truck's rows stay together, then day and number.
    sql += QStringLiteral(" order by p.car_num, p.car_num_1, p.ilja, char_length(p.seq), p.seq");
    return Sql::select(sql, binds);
}

Rows search(const QString& from, const QString& to, const QString& truck)
{
    const Rows r = rows(from, to, truck);
    Rows list = emptyList();
    Sums truckSums, all;
    for (int i = 0; i < r.size(); ++i) {
        // Breaks on the alias car_num, which holds the full code, so two trucks that share middle
        // digits get separate totals even though they sort next to each other.
        if (i > 0 && r.text(i, "car_num") != r.text(i - 1, "car_num")) {
            truckSums.appendTo(list, TruckTotal);
            truckSums = {};
        }
        QVariantList row;
        // Copies cell by cell, which relies on rows() selecting its columns in fields() order.
        for (int c = 0; c < r.columns.size(); ++c)
            row << r.data.at(i).at(c);
        append(list, row);
        truckSums.add(r, i);
        all.add(r, i);
    }
    // Runs even when nothing was found, so an empty period still shows one zero 합계 row before the
    // grand total.
    truckSums.appendTo(list, TruckTotal);
    all.appendTo(list, GrandTotal);
    return list;
}

int nextSeq(const QString& ilja)
{
    // Takes the day's highest seq and adds one; the number is only read, not reserved, so add()
    // still checks the key itself.
    return Sql::maxNumber(QStringLiteral("carprice"), QStringLiteral("seq"), QStringLiteral("ilja = ?"), {ilja}) + 1;
}

std::optional<QString> truckClass(const QString& code)
{
    const Rows r = Sql::select(QStringLiteral("select gubun from car_code where code = ?"), {code});
    // No car_code row gives nullopt, while a row with an empty gubun gives an empty string, which
    // is a different case.
    if (r.isEmpty())
        return std::nullopt;
    return r.text(0, "gubun");
}

QString distanceClass(const QString& distance)
{
    // Matches an optional sign, leading zeros, digits and an optional all-zero fraction: "012" and
    // " 12.0 " match, while "12.5" and "12km" do not.
    static const QRegularExpression whole(QStringLiteral("^\\s*([+-]?)0*(\\d+)(?:\\.0*)?\\s*$"));
    const auto m = whole.match(distance);
    // Text that is not a whole number is looked up as typed, only trimmed.
    if (!m.hasMatch())
        return distance.trimmed();
    const QString digits = m.captured(2);
    if (digits.isEmpty())
        return QStringLiteral("0");
    // A minus sign is kept only on a nonzero number: "-0" gives "0", "-05" gives "-5" and "+7"
    // gives "7".
    return (m.captured(1) == QLatin1String("-") && digits != QLatin1String("0") ? QStringLiteral("-") : QString())
        + digits;
}

double distancePrice(const QString& distance)
{
    const QString code = distanceClass(distance);
    // A blank distance skips the query and prices at 0.
    if (code.isEmpty())
        return 0;
    return Sql::scalar(QStringLiteral("select dis_kum from carry where code = ?"), {code}).toDouble();
}

double fee(const QVariant& tonDanga, const QVariant& contDanga, const QVariant& ilDanga, const QVariant& addKum)
{
    // For 15000, null, 3000 and "1,000" this gives 19000; the sum is taken in long double before
    // it is narrowed.
    return double(valueOf(tonDanga) + valueOf(contDanga) + valueOf(ilDanga) + valueOf(addKum));
}

QString message(WriteResult r)
{
    switch (r) {
    case WriteResult::Incomplete:
        return QStringLiteral("자료가 모두 입력되지 않았읍니다.");
    case WriteResult::Exists:
        return QStringLiteral("같은 일자에 같은 순번의 운반비가 이미 있습니다. 순번을 확인하시오.");
    case WriteResult::Changed:
        return QStringLiteral("이 운반비 자료는 그 사이에 바뀌었습니다(운반비를 다시 마감했거나 다른 곳에서 고침). "
                              "다시 조회하시오.");
    case WriteResult::Written:
        break;
    }
    // Written has nothing to report, so callers get an empty string.
    return {};
}

WriteResult add(const Entry& e)
{
    if (incomplete(e))
        return WriteResult::Incomplete;
    Transaction tx;
    // The key check and the insert run inside the same transaction, and the write is committed
    // only after the insert.
    if (Sql::exists(QStringLiteral("select 1 from carprice where ilja = ? and seq = ?"), {e.ilja, e.seq}))
        return WriteResult::Exists;
    Sql::Binds binds{e.ilja, e.seq};
    binds << rowBinds(e);
    Sql::exec(QStringLiteral("insert into carprice (ilja, seq, car_num, car_num_1, ton, ton_dist, ton_danga, cont,"
                             " cont_dist, cont_danga, ildang, il_danga, add_kum, carry_kum, grcd, grcd_name, code,"
                             " code_name) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              binds);
    tx.commit();
    return WriteResult::Written;
}

WriteResult update(const Entry& e)
{
    if (incomplete(e))
        return WriteResult::Incomplete;
    Sql::Binds binds = rowBinds(e);
    // The truck is both set and matched, so update() cannot move a row to another truck; it only
    // rewrites a row still held by e's truck.
    binds << e.ilja << e.seq << e.carNum;
    const int n = Sql::exec(QStringLiteral("update carprice set car_num = ?, car_num_1 = ?, ton = ?, ton_dist = ?,"
                                           " ton_danga = ?, cont = ?, cont_dist = ?, cont_danga = ?, ildang = ?,"
                                           " il_danga = ?, add_kum = ?, carry_kum = ?, grcd = ?, grcd_name = ?,"
                                           " code = ?, code_name = ? where ilja = ? and seq = ? and car_num_1 = ?"),
                            binds);
    // When no row matches, as when a new closing gave this day and number to another truck or
    // removed the row, the result is Changed.
    return n == 1 ? WriteResult::Written : WriteResult::Changed;
}

WriteResult remove(const QString& ilja, const QString& seq, const QString& truck)
{
    if (ilja.isEmpty() || seq.isEmpty() || truck.isEmpty())
        return WriteResult::Incomplete;
    const int n = Sql::exec(QStringLiteral("delete from carprice where ilja = ? and seq = ? and car_num_1 = ?"),
                            {ilja, seq, truck});
    // Like update(), a delete that finds the day and number under a different truck, or finds no
    // row, removes nothing and reports Changed.
    return n == 1 ? WriteResult::Written : WriteResult::Changed;
}

} // namespace HaulageFees
