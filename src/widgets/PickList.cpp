#include "widgets/PickList.h"
#include "widgets/Grid.h"
#include "widgets/Kit.h"

#include "data/Session.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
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

// The caller's width, or more where the columns sized to their titles and
// contents need it (within the screen): no title or code is cut off.
int TP_Formf::widthFor(int width) const
{
    const QHeaderView* h = Grd_pan->horizontalHeader();
    int columns = 0;
    const QAbstractItemView* view = Grd_pan;
    for (int c = 0; c < h->count(); ++c)
        columns += std::max(h->sectionSizeHint(c), view->sizeHintForColumn(c));
    const int frame = 2 * Grd_pan->frameWidth();
    const int rowTitles = Grd_pan->verticalHeader()->isVisible() ? Grd_pan->verticalHeader()->width() : 0;
    const int scrollBar = Grd_pan->verticalScrollBar()->sizeHint().width();
    int wanted = std::max(width, columns + frame + rowTitles + scrollBar);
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
