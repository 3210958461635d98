// The engine's messages in the office's words: one Korean line per kind of
// failure, the engine's own text kept after it for whoever has to dig.
#include "data/Sql.h"

#include <QList>
#include <QPair>

namespace {

// One kind of failure: its lower-case marks, tested against the lower-cased engine text, and the
// line shown to the office in place of that text.
struct Kind {
    QStringList marks; // any of these in the engine's text (lower case)
    QString line;
};

// Built once, on the first call. The order decides the result, since the first kind whose marks
// match wins. A text such as "object TABLE X is in use" reaches only the last kind, after every
// other kind has been tested.
const QList<Kind>& kinds()
{
    // The first kind whose mark appears wins: the more particular first.
    static const QList<Kind> k = {
        {{"database already opened with engine instance, incompatible"},
         QStringLiteral("다른 프로그램이 이 데이터베이스를 혼자 쓰고 있습니다 (복원이나 초기화 중이거나, 다른 설정의 "
                        "Firebird). 그 작업이 끝난 뒤 다시 하십시오.")},
        {{"violation of primary or unique key constraint", "attempt to store duplicate value"},
         QStringLiteral("같은 키의 자료가 이미 있습니다 (다른 자리에서 먼저 저장했을 수 있습니다).")},
        {{"update conflicts with concurrent update", "deadlock", "lock conflict on no wait transaction",
          "concurrent transaction number"},
         QStringLiteral("다른 자리에서 같은 자료를 먼저 바꾸었습니다. 다시 읽은 뒤 다시 하십시오.")},
        {{"string right truncation", "string truncation"}, QStringLiteral("값이 칸의 길이보다 깁니다.")},
        {{"numeric overflow", "numeric value is out of range", "arithmetic exception", "value exceeds the range"},
         QStringLiteral("숫자가 칸에 들어갈 수 있는 범위를 넘습니다.")},
        {{"conversion error from string"}, QStringLiteral("값의 형식이 칸에 맞지 않습니다.")},
        {{"violation of foreign key constraint"}, QStringLiteral("다른 자료가 이 자료를 쓰고 있어 지우거나 바꿀 수 없습니다.")},
        {{"*** null ***"}, QStringLiteral("꼭 있어야 할 값이 비어 있습니다.")},
        {{"internal firebird consistency check", "internal gds software consistency check",
          "database file appears corrupt", "wrong page type", "database corrupted"},
         QStringLiteral("데이터베이스가 손상되었습니다. 작업을 멈추고 gfix로 검사하거나 백업에서 복원하십시오.")},
        {{"no space left on device", "disk full", "could not expand"},
         QStringLiteral("디스크에 빈 공간이 없습니다.")},
        {{"your user name and password are not defined", "user name and password are not defined"},
         QStringLiteral("데이터베이스 사용자 이름이나 암호가 틀립니다.")},
        {{"unable to complete network request", "connection lost", "error writing data to the connection",
          "error reading data from the connection", "connection shutdown", "connection rejected"},
         QStringLiteral("데이터베이스 서버와 연결할 수 없습니다.")},
        {{"not a valid database", "unsupported on-disk structure"},
         QStringLiteral("Firebird 데이터베이스 파일이 아닙니다.")},
        {{"permission denied"}, QStringLiteral("파일에 접근할 권한이 없습니다.")},
        {{"no such file or directory"}, QStringLiteral("파일이 없습니다.")},
        {{"object ", "in use"}, QStringLiteral("다른 연결이 쓰고 있는 개체라 바꿀 수 없습니다.")},
    };
    return k;
}

// The marks must be in lower case to match. The two-mark "object " kind needs both marks, so a
// text with "in use" but no "object " does not match it.
bool matches(const Kind& k, const QString& lower)
{
    // "object … in use" needs both words; every other kind one of its marks.
    if (k.marks.size() == 2 && k.marks.first() == QLatin1String("object "))
        return lower.contains(k.marks.at(0)) && lower.contains(k.marks.at(1));
    for (const QString& m : k.marks)
        if (lower.contains(m))
            return true;
    return false;
}

} // namespace

QString DbError::explain(const QString& engineText)
{
    // Lowering the text makes the match case-insensitive. "Violation of FOREIGN KEY constraint"
    // still finds its kind.
    const QString lower = engineText.toLower();
    for (const Kind& k : kinds())
        if (matches(k, lower))
            return k.line;
    // This is the fallback line when no kind matches, an empty engine text included.
    return QStringLiteral("데이터베이스 오류입니다.");
}

DbError DbError::fromEngine(const QString& engineText, const QString& context)
{
    // simplified() folds newlines and runs of spaces into one space. A mark split over two lines,
    // such as "string right\ntruncation", still matches, and the kept text stays on one line.
    const QString text = engineText.simplified();
    const QString line = explain(text);
    // With context "Saving order" the message reads "Saving order: <line>", then a newline and the
    // engine text. An empty context leaves the line alone.
    DbError e((context.isEmpty() ? line : context + QStringLiteral(": ") + line) + QLatin1Char('\n') + text);
    e.engine_ = text;
    return e;
}
