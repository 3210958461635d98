#pragma once
// The business place (사업장, enrol): the one row describing the company
// that runs the system, which the session reads into SessionSaup,
// SessionCompanyName and SessionJapum. And the ISO document numbers (iso)
// that reports print in their footers.
#include "data/Sql.h"

#include <QString>

namespace Company {

struct Place {
    QString saup;     // business-place code, upper case
    QString name;
    QString daepyo;
    QString uptae;
    QString jongmok;
    QString saupja;
    QString gaeyak;
    QString post;
    QString address;
    QString tel;
    QString fax;
    QString japum;
    QString bankAccount; // printed under statements; empty: no line
};

// The company row (the first one); all empty when there is none.
Place read();
// Replaces the company row: every enrol row goes and this one is stored, in
// one transaction (a failure keeps the old row). The session's company
// values are read again afterwards. Throws DbError.
void save(const Place& p);

} // namespace Company

namespace IsoNumbers {

inline const QString MsgBadCode = QStringLiteral("문서코드는 정수로 입력하시오.");
inline const QString MsgCodeTaken = QStringLiteral("이미 등록된 문서코드입니다.");
inline const QString MsgGone = QStringLiteral("다른 곳에서 삭제된 문서입니다. 목록을 다시 읽습니다.");
inline const QString MsgAskDelete = QStringLiteral("삭제하겠습니까?");

struct Document {
    QString code; // as typed: a whole number
    QString name;
    QString num;  // stored in upper case
};

// Every document (code, name, num) by code.
Rows list();
// The code typed as a whole number; false for anything else.
bool parseCode(const QString& typed, int* code);

// Each returns "" on success, otherwise the message to show (nothing was
// written). Database failures throw DbError.
QString insert(const Document& d);
// Rewrites name and number of the document `d.code`.
QString update(const Document& d);
QString remove(int code);

} // namespace IsoNumbers
