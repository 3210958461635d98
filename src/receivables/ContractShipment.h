#pragma once
// Contract against shipment: for one customer, as of one day, each site's
// contracted specs (r_hyun_order rows in force by then) against what the
// sales book (r_mast, or tax_mast for book 1) shows up to that day.
//
// A spec's contract is the sum of its rows' quantities with demand1 up to
// the day; the price and due date come from the latest of those rows. Specs
// sold at a listed site up to the day without such a row follow the site's
// contracted lines, under the standard actually sold and with their code
// (an exact spec lookup in r_size when it is unambiguous, else the code on
// the sales rows). Sites come from the contracts, so a site with sales only
// is not listed. Read with one query for the contracts and one grouped query
// for the sales, whatever the number of sites and specs.
#include <QList>
#include <QString>

namespace ContractShipment {

struct Line {
    QString grcd, grName, hyunCode, hyunName;
    QString reCode;   // filled on lines of specs sold without a contract
    QString standard;
    double amount = 0; // contracted quantity
    double danga = 0;  // price of the latest contract row
    double totKum = 0; // chul_kum + danga × mi_chul
    double chulM3 = 0, chulKum = 0;
    double miChul = 0; // amount − chul_m3
    QString delivery, choijong;
    bool contracted = true;
};

struct Query {
    QString customer;
    QString day;                  // YYYY-MM-DD
    QString fromSite, toSite;     // empty: open
    int book = 0;                 // 0 r_mast, 1 tax_mast
};

// Lines site by site (code order), specs in order within each part.
QList<Line> lines(const Query& q);

} // namespace ContractShipment
