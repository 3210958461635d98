#pragma once
// Run-wide values of one run of the program. They start empty (numbers at 0)
// and are never saved between runs.
#include <QString>

inline const QString LevelP = QStringLiteral("P");
inline const QString LevelQ = QStringLiteral("Q");
inline const QString LevelR = QStringLiteral("R");

// The customer ledger's hand-over: the holder and day the ledger opens for
// and, when the overall status opened it, that row's figures. Openers set it
// just before they open the ledger window.
struct LedgerHandOver {
    QString grcd, grcdName;
    QString code, codeName;
    // The as-of day; empty: the day of the last site statistics run.
    QString day;
    // True when the figures below come with the hand-over; otherwise the
    // ledger computes them for the holder and day itself.
    bool figures = false;
    double realBalance = 0;         // 실잔액 (notes not yet due excluded)
    QString manName, manCode;       // 담당자, 담당자코드
    QString firstSale, lastSale;    // 최초거래일, 최종거래일
    QString lastCollection;         // 최종수금일
    double oemaeDays = 0;           // 외매 일수
    double realDays = 0;            // 실회전 일수
    double yearSales = 0;           // 년 매출
    double yearCollections = 0;     // 년 수금
    double notesNotDue = 0;         // 미도래어음
    double lastYearBalance = 0;     // 전년말미수금
    double daysWithoutSales = 0;    // 판매부동 일수
    double daysWithoutCollection = 0; // 수금부동 일수
    QString status;                 // 상태
};

struct Session {
    // From the company row (enrol) at start-up.
    QString SessionSaup;
    QString SessionCompanyName;
    QString SessionJapum;
    // First month of the books: the first ilja of the opening balances.
    QString StartMonth;
    // From the login.
    QString SessionUser;
    QString SessionLevel;
    // Set by each menu command before its window opens.
    int ReportKind = 0;
    int BookMode = 0;
    // ISO document code printed in report footers (the order print sets 1).
    int IsoCode = 0;
    // In/out values of the code lookup.
    QString LookupKey, LookupName, LookupAux1, LookupAux2, LookupAux3;
    QString LookupCustomer, LookupSite;
    double LookupPublicPrice = 0;
    double LookupPrivatePrice = 0;
    // Picked in the postal-code window.
    QString ZipAddress, ZipCode;
    // Print the site column on statements and ledgers.
    bool ShowSiteColumn = false;
    // What the customer ledger opens for.
    LedgerHandOver Ledger;

    // Reads enrol (SessionSaup, SessionCompanyName, SessionJapum) and
    // StartMonth from the open database. A missing row leaves the values empty.
    void loadCompany();
    // "company[japum]", the application title after start-up.
    QString applicationTitle() const;
};

// The one Session of the run.
Session& session();
