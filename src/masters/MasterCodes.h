#pragma once
// What the small master-code tables share: the messages of their code
// checks and the numbering of proposed codes.
#include <QString>

namespace MasterCodes {

inline const QString MsgCodeMissing = QStringLiteral("코드를 입력하시오");
inline const QString MsgCodeExists = QStringLiteral("이미 코드가 존재합니다.");
inline const QString MsgIncomplete = QStringLiteral("데이타를 모두 입력하시오.");
inline const QString MsgCodeTaken = QStringLiteral("코드가 이미 존재합니다.\n 다시 입력하시오.");
inline const QString MsgAskDelete = QStringLiteral("삭제하겠습니까?");

// The number proposed for a new code of `table`.`column` (codes held as
// text numbers, "9" < "10"): the first number above `after` that is free, or
// above the numeric maximum when `after` is negative; when none is free up
// to `maximum`, the lowest free one from 1. -1 when every number is taken.
int proposeNumber(const QString& table, const QString& column, int maximum, int after = -1);

// ORDER BY text that lists codes by their numeric value ("9" before "10"),
// codes that are no number last.
QString numericOrder(const QString& column);

} // namespace MasterCodes
