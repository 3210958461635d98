#pragma once
// Staff and users (담당자, youngup): sales staff in charge of sites and the
// people who log in. A member's name is copied into the books (man_name next
// to man_code); a rename carries the new name into every copy in one
// transaction. The rows 111 (approval password) and 589 (correction
// password) are never deleted, and no member is stored without a name: an
// empty name and password would let anyone log in with blanks.
#include "data/Sql.h"
#include "masters/MasterCodes.h"

#include <QString>
#include <QStringList>

namespace Staff {

using namespace MasterCodes;

// The rows whose passwords guard approvals (111) and corrections (589).
inline const QString ApprovalCode = QStringLiteral("111");
inline const QString CorrectionCode = QStringLiteral("589");

inline const QString Working = QStringLiteral("정상");
inline const QString Left = QStringLiteral("퇴사");

inline const QString MsgBadCode = QStringLiteral("코드는 숫자 세 자리로 입력하시오.");
inline const QString MsgNameMissing = QStringLiteral("이름을 입력하시오.");
inline const QString MsgKeptRow = QStringLiteral(
    "111(결재 암호)과 589(수정 암호) 담당자는 삭제할 수 없습니다.\n이 암호가 없으면 결재, 수정, 담당자 변경을 할 수 없습니다.");
inline const QString MsgGone = QStringLiteral("다른 곳에서 삭제된 담당자입니다. 목록을 다시 읽습니다.");

// The tables whose man_name copies a member's name (next to man_code).
const QStringList& nameCopies();

struct Member {
    QString code;   // three digits
    QString man;    // name, also the login name
    QString pass;
    QString status; // Working, Left or empty
};

// True for 111 and 589, the rows that are never deleted.
bool isKept(const QString& code);

// Grid rows: every member (code, man, man_status), by code.
Rows list();
bool read(const QString& code, Member* out);
bool exists(const QString& code);

// The code as stored: digits padded to three ("7" → "007"); "" for a text
// that is not one to three digits.
QString normalizeCode(const QString& typed);
// The code proposed for a new member: the first free code after `after`
// (the member shown in the window), or after the highest code when `after`
// is empty (the lowest free code when none above is); "001" for an empty
// table; "" when every code is taken.
QString proposeCode(const QString& after = QString());

// Each returns "" on success, otherwise the message to show (nothing was
// written). Database failures throw DbError after rolling back.
QString insert(const Member& m);
// Stores name, password and status; when the name changed, every book row
// of the code takes the new name, all in one transaction. `rewritten`
// receives the number of book rows that took it.
QString update(const Member& m, int* rewritten = nullptr);
// Deletes the member row only: sites and books keep the code.
QString remove(const QString& code);

} // namespace Staff
