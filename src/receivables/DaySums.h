#pragma once
// The sales book (r_mast) and the deposit book (r_ipkum) summed by customer
// class for one day, for the month up to that day and for the year up to that
// day: one grouped query per book over the rows from the first day of the
// year (or of the month) to the day, read through the books' primary key
// (ilja, seq), with the three periods as conditional sums. The daily journals
// pick their public and private figures from these class totals.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The customer class a book row carries (kawn_sa); nullopt when it is NULL,
// which no class condition of SQL ("= 'K'", "<> 'K'", "<> 'T'") lets through.
using BookClass = std::optional<QString>;

// Whether the processing class keeps rows of a class, as LevelCondition()
// does in SQL: P drops class T, R keeps only class T, Q keeps every row
// (NULL too, since Q adds no condition).
bool LevelKeeps(const QString& level, const BookClass& kawnSa);

struct SalesSums {
    long double m3 = 0, kum = 0, vatkum = 0, hap = 0;
    SalesSums& operator+=(const SalesSums& o);
    SalesSums operator+(const SalesSums& o) const { return SalesSums(*this) += o; }
};

struct DepositSums {
    long double hyun = 0, au = 0, gi = 0, hal = 0, dea = 0;
    // The five kinds every receivable deducts.
    long double all() const { return hyun + au + gi + hal + dea; }
    DepositSums& operator+=(const DepositSums& o);
    DepositSums operator+(const DepositSums& o) const { return DepositSums(*this) += o; }
};

template <typename T> struct DayMonthYear {
    T day, month, year;
    DayMonthYear& operator+=(const DayMonthYear& o)
    {
        day += o.day;
        month += o.month;
        year += o.year;
        return *this;
    }
    DayMonthYear operator+(const DayMonthYear& o) const { return DayMonthYear(*this) += o; }
};

class DaySums {
public:
    // How far back the sums reach: Year reads day, month and year; Month
    // reads only the rows of the day's month (the year figures stay 0).
    enum class Reach { Year, Month };

    // Reads both books for `day` (YYYY-MM-DD). The day is the rows with ilja
    // equal to it, the month those with ul equal to its month and ilja up to
    // it, the year those with yun equal to its year and ilja up to it.
    // Throws DbError.
    static DaySums read(const QString& day, Reach reach = Reach::Year);

    // Totals of the classes the predicate accepts.
    using ClassTest = std::function<bool(const BookClass&)>;
    DayMonthYear<SalesSums> sales(const ClassTest& accept) const;
    DayMonthYear<DepositSums> deposits(const ClassTest& accept) const;

    // Class tests the journals use.
    static bool isPublic(const BookClass& k) { return k && *k == QLatin1String("K"); }
    static bool isClassL(const BookClass& k) { return k && *k == QLatin1String("L"); }

private:
    struct SalesClass {
        BookClass kawnSa;
        DayMonthYear<SalesSums> sums;
    };
    struct DepositClass {
        BookClass kawnSa;
        DayMonthYear<DepositSums> sums;
    };
    QList<SalesClass> sales_;
    QList<DepositClass> deposits_;
};
