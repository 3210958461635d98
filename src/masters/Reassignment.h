#pragma once
// Staff reassignment (거래처 담당자변경): every site and every book row of
// one staff member passes to another. The sites the old member was in
// charge of are recorded in hyun_status (the business place, the change
// date, the site and the old member) and the ledger's assignment history
// hyun_damdang gains the new member from that date; then the six tables that carry
// man_code/man_name take the new member, all in one transaction. Both codes
// must be stored staff members and differ, so an empty or mistyped code can
// never rewrite unassigned rows or blank a member's rows.
#include <QList>
#include <QString>

namespace Reassignment {

inline const QString MsgOldMissing = QStringLiteral("변경전 담당자를 확인하시오.");
inline const QString MsgNewMissing = QStringLiteral("변경후 담당자를 확인하시오.");
inline const QString MsgSameStaff = QStringLiteral("변경전과 변경후 담당자가 같습니다.");
inline const QString MsgBadDate = QStringLiteral("변경일자를 확인하시오.");
inline const QString MsgDone = QStringLiteral("작업완료!");

struct TableCount {
    QString table;
    int rows = 0;
};

struct Plan {
    QString oldCode, oldName, newCode, newName, date;
    int history = 0;            // hyun_status rows to write (the old member's sites)
    QList<TableCount> tables;   // rows of the old member per table, in update order
    int total() const;
};

// Checks the request and counts what it would move. Returns "" and fills
// `plan`, or the message to show (nothing is counted).
QString prepare(const QString& oldCode, const QString& newCode, const QString& date, Plan* plan);

// Writes the history and moves every row, in one transaction, with the
// counts of what was moved in `done`. Returns "" or the refusal message
// (nothing written); a database failure rolls back and throws DbError.
QString run(const QString& oldCode, const QString& newCode, const QString& date, const QString& saup,
            Plan* done = nullptr);

} // namespace Reassignment
