/*
 * Builds the kit's entry widgets from a FieldSpec. LineEdit selects its whole contents when it
 * gets keyboard focus. Field chooses an input mask, validator, echo mode or calendar action by
 * kind, then fixes its width. ListField keeps a code list index-aligned with its shown items, so
 * code() and labelOf() translate through the same position. The helpers in the anonymous namespace
 * derive the mask and the default width, and both read the same mask text, so a field's width
 * follows the mask installed on it.
 */
#include "widgets/Field.h"
#include "dialogs/CalendarDlg.h"
#include "widgets/Kit.h"
#include "widgets/NumberMask.h"

#include <QAction>
#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace {

// Turns Latin letters upper case as they are typed.
class UpperValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the whole input in place and always answers Acceptable, so no keystroke is
    // refused; the line edit shows the changed text.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Returns a mask in QLineEdit syntax, where the part after ';' is the blank character. A Mask spec
// without its own blank gets '_', so "99-9999" becomes "99-9999;_". An empty result means the
// field is unmasked.
QString inputMaskOf(const FieldSpec& spec)
{
    switch (spec.kind) {
    case FieldKind::Date: return QStringLiteral("9999-99-99;_");
    case FieldKind::Month: return QStringLiteral("9999-99;_");
    case FieldKind::Time: return QStringLiteral("99:99;_");
    case FieldKind::Mask: return spec.mask.contains(u';') ? spec.mask : spec.mask + QStringLiteral(";_");
    default: return {};
    }
}

int defaultPixels(const QWidget* w, const FieldSpec& spec)
{
    const QFontMetrics fm = w->fontMetrics();
    const int digit = fm.horizontalAdvance(u'0');
    switch (spec.kind) {
    case FieldKind::Date: case FieldKind::Month: case FieldKind::Time: case FieldKind::Mask: {
        // section() keeps only the part before ';', so the blank-character suffix is not counted.
        // For example, "9999-99-99;_" counts 10 characters, giving 10 digit widths + 16, plus 22
        // more for the calendar action of a Date.
        const int chars = int(inputMaskOf(spec).section(u';', 0, 0).size());
        return digit * chars + 16 + (spec.kind == FieldKind::Date ? 22 : 0);
    }
    case FieldKind::Upper: case FieldKind::Code: case FieldKind::Number:
        // The width is never narrower than 4 digits: width 2 still gives 4 * digit + 16.
        return digit * std::max(spec.width, 4) + 16;
    default: {
        // Room for Hangul (about twice as wide as a digit) at half the width.
        const int chars = spec.width > 0 ? spec.width : 20;
        // For example, the default of 20 characters gives (advance of one Hangul syllable) * 21 /
        // 2. That is raised to at least six digits, then 16 is added, and the result is capped at
        // 360.
        return std::min(360, std::max(fm.horizontalAdvance(QStringLiteral("가")) * (chars + 1) / 2, digit * 6) + 16);
    }
    }
}

} // namespace

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool LineEdit::selectsOn(Qt::FocusReason reason)
{
    // A click sets the cursor where it points; a popup (a completer, the
    // context menu) closing gives the focus back to what was being typed.
    return reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason;
}

void LineEdit::focusInEvent(QFocusEvent* e)
{
    // The base first: it moves the cursor of a masked edit to its first blank.
    QLineEdit::focusInEvent(e);
    // Runs after the base handler, so a selection on keyboard focus overrides the cursor placement
    // the base made.
    if (selectsOn(e->reason()))
        selectAll();
}

Field::Field(const FieldSpec& spec, QWidget* parent)
    : LineEdit(parent)
    , spec_(spec)
{
    Kit::watchInput();
    setObjectName(spec.name);
    const QString inputMask = inputMaskOf(spec);
    // A mask fixes the length itself, so maxLength is applied only to unmasked fields.
    if (!inputMask.isEmpty())
        setInputMask(inputMask);
    else if (spec.width > 0)
        setMaxLength(spec.width);
    switch (spec.kind) {
    case FieldKind::Upper:
        setValidator(new UpperValidator(this));
        break;
    case FieldKind::Code:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
        break;
    case FieldKind::Number:
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*\\.?[0-9]*")), this));
        setAlignment(Qt::AlignRight);
        break;
    case FieldKind::Password:
        setEchoMode(QLineEdit::Password);
        break;
    case FieldKind::Date: {
        QAction* pick = addAction(QIcon(QStringLiteral(":/kit/pictures/calendar.png")), QLineEdit::TrailingPosition);
        pick->setObjectName(spec.name + QStringLiteral("_calendar"));
        pick->setToolTip(QStringLiteral("달력"));
        connect(pick, &QAction::triggered, this, &Field::openCalendar);
        break;
    }
    default:
        break;
    }
    setReadOnly(spec.readOnly);
    // An explicit pixels value wins over the width measured from the kind.
    setFixedWidth(spec.pixels > 0 ? spec.pixels : defaultPixels(this, spec));
}

QString Field::value() const
{
    const QString t = text();
    // A masked field's text keeps the mask's separators (such as a date's dashes) even when
    // nothing was typed. The text counts as empty unless it holds at least one letter or digit.
    if (inputMask().isEmpty())
        return t;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            return t;
    return QString();
}

void Field::setValue(const QString& text) { setText(text); }

double Field::number() const { return ParseNumber(text()); }

void Field::setNumber(double v) { setText(FormatNumber(v, spec_.mask)); }

// Strict format, so a partly filled date gives an invalid QDate.
QDate Field::date() const { return QDate::fromString(text(), QStringLiteral("yyyy-MM-dd")); }

// An invalid date clears the field instead of writing text.
void Field::setDate(const QDate& d) { setText(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString()); }

// With a mask, hasAcceptableInput is true only once every required position is filled.
bool Field::complete() const { return inputMask().isEmpty() || hasAcceptableInput(); }

void Field::openCalendar()
{
    // A disabled or read-only field ignores the calendar button.
    if (!isEnabled() || isReadOnly())
        return;
    TCalendarDlg& calendar = TCalendarDlg::instance();
    // Only a confirmed choice with a valid date changes the text and emits datePicked.
    if (calendar.choose(window()) && calendar.picked().isValid()) {
        setDate(calendar.picked());
        emit datePicked();
    }
}

ListField::ListField(const FieldSpec& spec, QWidget* parent)
    : QComboBox(parent)
    , spec_(spec)
{
    Kit::watchInput();
    setObjectName(spec.name);
    addItems(spec.items);
    setEditable(spec.editable);
    // When codes and items differ in count, the labels serve as their own codes, so the index
    // lookups in code() and labelOf() stay in range.
    if (spec_.codes.size() != spec_.items.size())
        spec_.codes = spec_.items;
    if (spec.pixels > 0)
        setFixedWidth(spec.pixels);
}

void ListField::setValue(const QString& label)
{
    // An exact label selects its item; unknown text is shown only in an editable list, otherwise
    // the list is left unchanged.
    const int i = findText(label);
    if (i >= 0)
        setCurrentIndex(i);
    else if (isEditable())
        setEditText(label);
}

QString ListField::code() const
{
    // Matches the current text against the spec's items, so free text typed into an editable list
    // gives "".
    const qsizetype i = spec_.items.indexOf(currentText());
    return i < 0 ? QString() : spec_.codes.at(i);
}

void ListField::setCode(const QString& code)
{
    const QString label = labelOf(code);
    // labelOf gives "" both for an unknown code and for a known code whose label is empty; the
    // contains check tells these apart, so only an unknown code leaves the list as it is.
    if (!label.isEmpty() || spec_.codes.contains(code))
        setValue(label);
}

void ListField::focusInEvent(QFocusEvent* e)
{
    QComboBox::focusInEvent(e);
    // Only an editable combo box has a lineEdit, so a plain list skips the selection.
    if (lineEdit() && LineEdit::selectsOn(e->reason()))
        lineEdit()->selectAll();
}

QString ListField::labelOf(const QString& code) const
{
    const qsizetype i = spec_.codes.indexOf(code);
    return i < 0 ? QString() : spec_.items.at(i);
}
