#include "widgets/PickList.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"

#include "data/Session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

TP_Formf& TP_Formf::instance()
{
    static TP_Formf* form = new TP_Formf;
    return *form;
}

TP_Formf::TP_Formf()
{
    setObjectName(QStringLiteral("TP_Formf"));
    setModal(true);
    Grd_pan = new DataGrid(QStringLiteral("Grd_pan"), this);
    Grd_pan->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grd_pan);
    Grd_pan->installEventFilter(this);
    connect(Grd_pan, &DataGrid::recordActivated, this, [this](int row) {
        if (marked_)
            pick(row);
    });
    connect(Grd_pan, &DataGrid::recordClicked, this, &TP_Formf::pick);
    Grd_pan->setTitleClick([this](const QString& field) {
        if (!lookup_ || !lookup_->canResort())
            return;
        if (Kit::guarded(this, [&] { lookup_->resort(field); })) {
            typed_.clear();
            marked_ = true;
            showRows();
            setWindowTitle(caption_);
        }
    });
}

bool TP_Formf::eventFilter(QObject* o, QEvent* e)
{
    if (o != Grd_pan || e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End:
        // Moving through the list marks the row moved to.
        typed_.clear();
        setWindowTitle(caption_);
        if (!marked_) {
            marked_ = true;
            if (Grd_pan->currentRecord() < 0 || !Grd_pan->selectionModel()->hasSelection()) {
                Grd_pan->setCurrentRecord(0);
                return true;
            }
        }
        return false;
    case Qt::Key_Backspace:
        typed_.chop(1);
        seek(true);
        return true;
    default:
        break;
    }
    const QString text = k->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        typed_ += text;
        seek(true);
        return true;
    }
    return false;
}

// Marks the first row whose first column starts with (or, for the code the
// lookup was called with, equals) the typed key; none when no row does.
void TP_Formf::seek(bool prefix)
{
    setWindowTitle(typed_.isEmpty() ? caption_ : caption_ + QStringLiteral(" : ") + typed_);
    if (typed_.isEmpty()) {
        marked_ = Grd_pan->currentRecord() >= 0;
        if (marked_)
            Grd_pan->setCurrentRecord(Grd_pan->currentRecord());
        return;
    }
    const QString first = lookup_ && !lookup_->columns().isEmpty() ? lookup_->columns().first().field : QString();
    const GridModel* m = Grd_pan->rows();
    for (int r = 0; r < m->size(); ++r) {
        const QString value = m->text(r, first);
        if (prefix ? value.startsWith(typed_, Qt::CaseInsensitive) : value.compare(typed_, Qt::CaseInsensitive) == 0) {
            marked_ = true;
            Grd_pan->setCurrentRecord(r);
            return;
        }
    }
    marked_ = false;
    Grd_pan->clearSelection();
}

void TP_Formf::showRows()
{
    Grd_pan->load(lookup_->rows());
    Grd_pan->resizeColumnsToContents();
    Grd_pan->setFocus();
}

bool TP_Formf::choose(const CodeLookup& lookup, int top, int left, int width, int height)
{
    lookup_ = lookup;
    caption_ = lookup.caption();
    setWindowTitle(caption_);
    QList<GridColumn> columns;
    const int each = std::max(40, (width - 24) / std::max<int>(1, int(lookup.columns().size())));
    for (const LookupColumn& c : lookup.columns())
        columns << GridColumn{.field = c.field, .title = c.title, .width = each};
    Grd_pan->setColumns(columns);
    showRows();
    setGeometry(left, top, widthFor(width), height);
    // A code the search did not find stays the typed key: no row is marked
    // unless one has exactly that code.
    const QString key = session().LookupKey;
    typed_.clear();
    marked_ = true;
    if (!key.isEmpty() && !CodeLookup::isNameSearch(key)) {
        typed_ = key;
        seek(false);
    }
    // The window the lookup came from gets the keyboard back, so the field
    // its handler moves to receives the focus (and selects its contents).
    QPointer<QWidget> from = QApplication::activeWindow();
    const bool picked = Kit::execModal(this) == QDialog::Accepted;
    if (from && from != this)
        from->activateWindow();
    return picked;
}

// The caller's width, or more where the columns need it (within the
// screen): each column as wide as its title and its widest value, measured
// over every row (the view itself measures only the rows it shows, and
// none before its first showing). The columns take those widths.
int TP_Formf::widthFor(int width)
{
    ensurePolished();
    QHeaderView* h = Grd_pan->horizontalHeader();
    const QFontMetrics values = Grd_pan->fontMetrics();
    const GridModel* m = Grd_pan->rows();
    const QFontMetrics titles(h->font());
    const int padding = 2 * Grd_pan->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grd_pan) + 8;
    int columns = 0;
    for (int c = 0; c < h->count(); ++c) {
        int wanted = h->sectionSizeHint(c);
        for (const QString& line : m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split(QLatin1Char('\n')))
            wanted = std::max(wanted, titles.horizontalAdvance(line) + 2 * padding);
        for (int r = 0; r < m->rowCount(); ++r)
            wanted = std::max(wanted, values.horizontalAdvance(m->data(m->index(r, c), Qt::DisplayRole).toString()) + padding);
        h->resizeSection(c, wanted);
        columns += wanted;
    }
    const int frame = 2 * Grd_pan->frameWidth();
    const int scrollBar = Grd_pan->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grd_pan);
    int wanted = std::max(width, columns + frame + scrollBar + 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = std::min(wanted, std::max(width, screen->availableGeometry().width()));
    return wanted;
}

void TP_Formf::pick(int row)
{
    if (!lookup_ || row < 0 || row >= lookup_->rows().size())
        return;
    lookup_->pick(row);
    accept();
}

bool RunCodeLookup(int kind, int top, int left, int width, int height)
{
    std::optional<CodeLookup> lookup;
    bool single = false;
    if (!Kit::guarded(QApplication::activeWindow(), [&] {
            lookup.emplace(kind);
            single = lookup->search();
        }))
        return false;
    return single || TP_Formf::instance().choose(*lookup, top, left, width, height);
}

bool LookupInto(QLineEdit* code, QLabel* name, int kind, const QString& customer)
{
    session().LookupKey = code->text().trimmed();
    session().LookupName.clear();
    if (kind == CodeLookup::ReceivableSite)
        session().LookupAux1 = customer.trimmed();
    if (!RunCodeLookup(kind)) {
        code->clear();
        name->clear();
        return false;
    }
    code->setText(session().LookupKey);
    name->setText(session().LookupName);
    return true;
}
