#pragma once
// The status of the public-procurement contracts (매출채권 현황, 조달계약) at a
// day: for every contracted spec of every public-works site (class K), the
// allocated quantity against what was shipped (sales book) and what was
// accepted (sales moved into the tax book and covered by a tax invoice), up
// to the day and in the day's month.
#include <QList>
#include <QString>

struct ProcurementLine {
    QString grcd, code;
    QString orderNum;  // the highest instruction number of the spec's contracts
    QString name;      // site name
    QString standard;
    QString build;     // builder
    QString groundTel;
    double amount = 0;    // allocated quantity
    QString delivery;     // the latest delivery deadline, month and day (MM-DD)
    double shippedM3 = 0, shippedHap = 0;   // chol_m3 and its amount
    double acceptedM3 = 0, acceptedHap = 0; // tot_gumm3 and its amount
    double monthShippedM3 = 0, monthShippedHap = 0, monthAcceptedHap = 0;

    double unaccepted() const { return shippedM3 - acceptedM3 >= 0 ? shippedM3 - acceptedM3 : 0; } // migumsu
    double unacceptedAmount() const { return shippedHap - acceptedHap; }                         // misu_hap
    double left() const { return amount - shippedM3; }                                           // jan_m3
};

// The lines with a shipment, an acceptance or an allocation left, by
// customer, site, site name, builder, telephone and spec; a handful of
// grouped queries. Reports progress on gauge 0. Throws DbError.
QList<ProcurementLine> ReadProcurementContracts(const QString& day);
