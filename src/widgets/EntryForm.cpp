/*
 * Builds the shared entry window: a button bar on top, a body holding a field panel made on first
 * use, and a status bar. addField and addList place each field into the innermost of a stack of
 * grid containers, record an Entry of widget, spec and unit label, and filter the field's events
 * through the form. Fields are enabled from the state through unlocked(); buttons from their
 * states, rowShown_ and an optional rule through updateButtons. The event filter runs a field's
 * onEnter check on Enter before moving the focus, and steps the focus on PageUp and PageDown.
 * Button handlers and firstShow go through run(), which commits input and guards the call.
 */
#include "widgets/EntryForm.h"
#include "data/Config.h"
#include "data/Session.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"
#include "widgets/PasswordPanel.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
// Both the main Return key and the keypad Enter count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

EntryForm::EntryForm(const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    Kit::watchInput();
    setObjectName(name);
    setWindowTitle(caption);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    buttonBar_ = new QHBoxLayout;
    // Buttons are inserted before this trailing stretch (count() - 1), so they stay packed at the
    // left in the order declared.
    buttonBar_->addStretch();
    root->addLayout(buttonBar_);
    body_ = new QHBoxLayout;
    // The body gets stretch 1 so it takes the spare height between button bar and status bar.
    root->addLayout(body_, 1);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setSizeGripEnabled(false);
    companyPanel_ = new QLabel(statusBar_);
    companyPanel_->setObjectName(QStringLiteral("status_company"));
    userPanel_ = new QLabel(statusBar_);
    userPanel_->setObjectName(QStringLiteral("status_user"));
    statePanel_ = new QLabel(statusBar_);
    statePanel_->setObjectName(QStringLiteral("status_state"));
    statePanel_->setMinimumWidth(90);
    statePanel_->setAlignment(Qt::AlignCenter);
    // Company, user and state panels, left to right; addStatusPanel adds further ones after them.
    for (QLabel* l : {companyPanel_, userPanel_, statePanel_})
        statusBar_->addWidget(l);
    root->addWidget(statusBar_);
    showState();
}

// --- fields ------------------------------------------------------------------

QWidget* EntryForm::fieldPanel()
{
    // Made once; its grid becomes the first entry of containers_, which endSection never removes.
    // Column 1 (the field lines) takes spare width, and the stretch on row 200 takes spare height
    // so the rows above stay packed at the top.
    if (!fieldPanel_) {
        fieldPanel_ = new QWidget(this);
        fieldPanel_->setObjectName(QStringLiteral("fields"));
        auto* grid = new QGridLayout(fieldPanel_);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(200, 1);
        containers_ << Container{grid};
        body_->addWidget(fieldPanel_, 1);
    }
    return fieldPanel_;
}

QLabel* EntryForm::place(QWidget* w, const FieldSpec& spec)
{
    fieldPanel();
    // Fields always go into the innermost container, the one last pushed by beginSection.
    Container& c = containers_.last();
    QWidget* owner = c.grid->parentWidget();
    QLabel* label = spec.label.isEmpty() ? nullptr : new QLabel(spec.label, owner);
    if (label)
        label->setBuddy(w);
    // A new row starts unless the spec asks for the same line and a line is open; there is none
    // for the first field or right after a section. The row's label goes in column 0 and its line
    // layout in column 1.
    if (!spec.sameLine || !c.line) {
        ++c.row;
        c.line = new QHBoxLayout;
        c.line->addStretch();
        if (label)
            c.grid->addWidget(label, c.row, 0);
        c.grid->addLayout(c.line, c.row, 1);
    } else if (label) {
        // A label on a shared line gets 8 px of space before it and is inserted ahead of the
        // line's trailing stretch.
        c.line->insertSpacing(c.line->count() - 1, 8);
        c.line->insertWidget(c.line->count() - 1, label);
    }
    c.line->insertWidget(c.line->count() - 1, w);
    if (spec.unit.isEmpty())
        return nullptr;
    auto* unit = new QLabel(spec.unit, owner);
    unit->setObjectName(spec.name + QStringLiteral("_unit"));
    c.line->insertWidget(c.line->count() - 1, unit);
    return unit;
}

Field* EntryForm::addField(const FieldSpec& spec)
{
    fieldPanel();
    // The parent is the widget owning the innermost grid, the field panel or a section's group
    // box, so hiding a section hides its fields too.
    auto* f = new Field(spec, containers_.last().grid->parentWidget());
    QLabel* unit = place(f, spec);
    f->installEventFilter(this);
    // A picked date runs the field's onEnter like a handler, but its result is not used and the
    // focus does not move.
    connect(f, &Field::datePicked, this, [this, f] {
        if (const Entry* e = entryOf(f); e && e->spec.onEnter)
            run([e] { e->spec.onEnter(); });
    });
    connect(f, &QLineEdit::textChanged, this, &EntryForm::refreshButtons);
    fields_ << Entry{f, spec, unit};
    // The field is enabled for the present state at once, so fields declared after setState match
    // it too.
    f->setEnabled(unlocked(spec));
    return f;
}

ListField* EntryForm::addList(const FieldSpec& spec)
{
    fieldPanel();
    auto* l = new ListField(spec, containers_.last().grid->parentWidget());
    QLabel* unit = place(l, spec);
    l->installEventFilter(this);
    connect(l, &QComboBox::currentTextChanged, this, &EntryForm::refreshButtons);
    fields_ << Entry{l, spec, unit};
    l->setEnabled(unlocked(spec));
    return l;
}

QGroupBox* EntryForm::beginSection(const QString& name, const QString& title)
{
    fieldPanel();
    Container& outer = containers_.last();
    auto* box = new QGroupBox(title, outer.grid->parentWidget());
    box->setObjectName(name);
    // The box spans both columns on a new row of the outer grid; clearing outer.line makes the
    // next field after endSection start its own row.
    outer.grid->addWidget(box, ++outer.row, 0, 1, 2);
    outer.line = nullptr;
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    containers_ << Container{grid};
    return box;
}

void EntryForm::endSection()
{
    // The field panel's own container stays, so an unmatched endSection does nothing.
    if (containers_.size() > 1)
        containers_.removeLast();
}

const EntryForm::Entry* EntryForm::entryOf(const QObject* w) const
{
    // Returns a pointer into fields_, which stays valid only until another field is appended.
    for (const Entry& e : fields_)
        if (e.widget == w)
            return &e;
    return nullptr;
}

Field* EntryForm::field(const QString& name) const
{
    for (const Entry& e : fields_)
        if (e.widget->objectName() == name)
            return qobject_cast<Field*>(e.widget);
    return nullptr;
}

QLabel* EntryForm::unit(const QString& fieldName) const
{
    for (const Entry& e : fields_)
        if (e.widget->objectName() == fieldName)
            return e.unit;
    return nullptr;
}

ListField* EntryForm::list(const QString& name) const
{
    for (const Entry& e : fields_)
        if (e.widget->objectName() == name)
            return qobject_cast<ListField*>(e.widget);
    return nullptr;
}

void EntryForm::clearFields()
{
    for (const Entry& e : std::as_const(fields_)) {
        if (auto* f = qobject_cast<Field*>(e.widget))
            f->clear();
        else if (auto* l = qobject_cast<ListField*>(e.widget)) {
            // A list selects its first item, or none when empty; an editable empty list also loses
            // its typed text.
            l->setCurrentIndex(l->count() > 0 ? 0 : -1);
            if (l->isEditable() && l->count() == 0)
                l->clearEditText();
        }
    }
}

bool EntryForm::unlocked(const FieldSpec& spec) const
{
    // Example: a key field is locked in Edit, Browse and Delete and open only in New; a free field
    // is open in every state.
    return spec.free || state_ == New || (state_ == Edit && !spec.key);
}

// --- keys ----------------------------------------------------------------------

bool EntryForm::canFocus(const Entry& e) const
{
    // Read-only, disabled and hidden fields are passed over.
    return !e.spec.readOnly && e.widget->isEnabled() && e.widget->isVisibleTo(this);
}

void EntryForm::stepFocus(QWidget* from, int step)
{
    const int n = int(fields_.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (fields_.at(i).widget == from)
            at = i;
    // When from is not a declared field, the search starts before the first one (forward) or after
    // the last one (backward).
    if (at < 0)
        at = step > 0 ? -1 : n;
    for (int k = 1; k <= n; ++k) {
        // The double modulo keeps the index in range going backward: from index 0 with n = 5, k =
        // 1 gives ((-1 % 5) + 5) % 5 = 4. With no fields the loop does not run.
        const Entry& e = fields_.at(((at + step * k) % n + n) % n);
        if (canFocus(e)) {
            e.widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EntryForm::focusNext(QWidget* from) { stepFocus(from, 1); }
void EntryForm::focusPrevious(QWidget* from) { stepFocus(from, -1); }

void EntryForm::enter(QWidget* w, const Entry& entry)
{
    // Pending input is committed first so the check reads the complete text.
    Kit::commitInput(w);
    bool moveOn = true;
    if (entry.spec.onEnter) {
        const auto check = entry.spec.onEnter;
        // When the check fails inside guarded, the focus stays in the field.
        if (!Kit::guarded(this, [&] { moveOn = check(); }))
            moveOn = false;
    }
    // The handler may have moved the focus itself (or hidden this field).
    if (moveOn && (w->hasFocus() || !w->isVisibleTo(this) || !w->isEnabled()))
        focusNext(w);
}

bool EntryForm::eventFilter(QObject* o, QEvent* e)
{
    const Entry* entry = entryOf(o);
    if (!entry)
        return QDialog::eventFilter(o, e);
    // The unit label is shown and hidden with its field, whatever else the event does.
    if (entry->unit && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        entry->unit->setVisible(e->type() == QEvent::ShowToParent);
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (entry->spec.onKey) {
        bool consumed = false;
        const auto onKey = entry->spec.onKey;
        // A key handler that fails counts as having taken the key.
        if (!Kit::guarded(this, [&] { consumed = onKey(key); }))
            return true;
        if (consumed)
            return true;
    }
    auto* w = static_cast<QWidget*>(o);
    if (isEnter(key->key())) {
        const Entry copy = *entry; // the handler may declare fields and move the list
        enter(w, copy);
        return true;
    }
    if (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) {
        stepFocus(w, key->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void EntryForm::keyPressEvent(QKeyEvent* e)
{
    // Esc does not close an entry window; Enter is taken by the fields.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key without passing it on keeps QDialog from closing the window.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// --- state and buttons --------------------------------------------------------

QPushButton* EntryForm::addButton(const QString& name, const QString& caption, States enabledIn,
                                  std::function<void()> onClick, bool needsRow)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(true); // Enter on a focused button presses it
    buttonBar_->insertWidget(buttonBar_->count() - 1, b);
    // Clicks go through run(), so input is committed and errors are shown as for any handler.
    connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick)] { run(onClick); });
    buttons_ << Button{b, enabledIn, needsRow};
    // The new button is enabled or disabled for the present state right away.
    updateButtons();
    return b;
}

QPushButton* EntryForm::addCloseButton(const QString& name, const QString& caption)
{
    // Enabled in every state; reject() closes the window.
    return addButton(name, caption, Browse | New | Edit | Delete, [this] { reject(); });
}

QPushButton* EntryForm::button(const QString& name) const
{
    for (const Button& b : buttons_)
        if (b.button->objectName() == name)
            return b.button;
    return nullptr;
}

void EntryForm::setState(State s)
{
    state_ = s;
    // Every field is enabled again from the new state through unlocked().
    for (const Entry& e : std::as_const(fields_))
        e.widget->setEnabled(unlocked(e.spec));
    updateButtons();
    showState();
}

void EntryForm::setRowShown(bool shown)
{
    rowShown_ = shown;
    updateButtons();
}

void EntryForm::updateButtons()
{
    for (const Button& b : std::as_const(buttons_))
        b.button->setEnabled(b.enabledIn.testFlag(state_) && !(state_ == Browse && b.needsRow && !rowShown_)
                             && (!b.rule || b.rule()));
}

void EntryForm::refreshButtons() { updateButtons(); }

void EntryForm::setButtonRule(const QString& name, std::function<bool()> rule)
{
    // Every button with this name gets the rule.
    for (Button& b : buttons_)
        if (b.button->objectName() == name)
            b.rule = std::move(rule);
    updateButtons();
}

void EntryForm::followGrid(DataGrid* grid)
{
    // Any move of the grid's current record and any change to its rows evaluates the button rules
    // again.
    connect(grid, &DataGrid::currentRecordChanged, this, &EntryForm::refreshButtons);
    QAbstractItemModel* m = grid->rows();
    connect(m, &QAbstractItemModel::modelReset, this, &EntryForm::refreshButtons);
    connect(m, &QAbstractItemModel::layoutChanged, this, &EntryForm::refreshButtons);
    connect(m, &QAbstractItemModel::rowsInserted, this, &EntryForm::refreshButtons);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &EntryForm::refreshButtons);
    connect(m, &QAbstractItemModel::dataChanged, this, &EntryForm::refreshButtons);
}

// --- status bar ----------------------------------------------------------------

QPixmap EntryForm::statePicture(State s)
{
    // The configured picture folder is tried first; when the setting is empty or the file does not
    // load, the kit's resource picture is used.
    const QString dir = Config::value(QStringLiteral("picture_dir"));
    if (!dir.isEmpty()) {
        const QPixmap site(QDir(dir).filePath(s == New ? QStringLiteral("등록.bmp") : QStringLiteral("수정.bmp")));
        if (!site.isNull())
            return site;
    }
    return QPixmap(s == New ? QStringLiteral(":/kit/pictures/new.png") : QStringLiteral(":/kit/pictures/change.png"));
}

void EntryForm::showState()
{
    if (state_ == New || state_ == Edit) {
        statePanel_->setText(QString());
        statePanel_->setPixmap(statePicture(state_));
    } else {
        // Browse and Delete show a text instead of a picture.
        setStatusText(state_ == Delete ? QStringLiteral("삭제") : QStringLiteral("조회및 등록"));
    }
}

void EntryForm::setStatusText(const QString& text)
{
    statePanel_->setPixmap(QPixmap());
    statePanel_->setText(text);
}

QLabel* EntryForm::addStatusPanel(const QString& text)
{
    auto* l = new QLabel(text, statusBar_);
    statusBar_->addWidget(l);
    return l;
}

void EntryForm::showEvent(QShowEvent* e)
{
    companyPanel_->setText(session().SessionCompanyName);
    userPanel_->setText(session().SessionUser);
    QDialog::showEvent(e);
    // shown_ makes firstShow run once per window, after the base showEvent, and through run() so
    // its errors are shown.
    if (!shown_) {
        shown_ = true;
        run([this] { firstShow(); });
    }
}

// --- password and handlers -------------------------------------------------------

PasswordPanel* EntryForm::passwordPanel()
{
    // The password panel is made on first use.
    if (!password_)
        password_ = new PasswordPanel(this);
    return password_;
}

void EntryForm::askPassword(const QString& staffCode, std::function<void()> onAccepted,
                            std::function<void()> onRefused)
{
    passwordPanel()->ask(staffCode, std::move(onAccepted), std::move(onRefused));
}

bool EntryForm::run(const std::function<void()>& handler)
{
    Kit::commitInput();
    // True only when the handler ran without error.
    return Kit::guarded(this, handler);
}
