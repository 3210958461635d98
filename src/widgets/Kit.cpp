/*
 * Keeps one event filter for the whole application that records the text an input method is still
 * composing in each widget, so that commitInput can send that text itself as a committed string.
 * tracker() creates this filter the first time it is needed and registers the kit's resources at
 * the same moment, and every public entry calls it first. execModal runs a dialog with exec();
 * when a test hook is set, it queues the hook so that it runs inside the dialog's own event loop.
 * guarded turns a DbError into an error box and a false result.
 */
#include "widgets/Kit.h"
#include "data/Sql.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>

// The kit's pictures live in a static library: register them explicitly.
static void initKitResources() { Q_INIT_RESOURCE(kit); }

namespace {

// Remembers, per widget, the text an input method is composing, so that it
// can be committed even where the platform's input method does not do it.
class CompositionTracker : public QObject {
public:
    // Keyed by the watched object; the QPointer turns null once its widget is gone, and
    // commitInput skips such entries.
    QHash<QObject*, QPair<QPointer<QWidget>, QString>> pending;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::InputMethod && o->isWidgetType()) {
            const auto* im = static_cast<QInputMethodEvent*>(e);
            // An empty preedit means the composition ended, so nothing is left to commit for that
            // widget.
            if (im->preeditString().isEmpty())
                pending.remove(o);
            else
                pending.insert(o, {static_cast<QWidget*>(o), im->preeditString()});
        } else if (e->type() == QEvent::Destroy) {
            pending.remove(o);
        }
        // The filter only watches: returning false lets every event reach its receiver.
        return false;
    }
};

CompositionTracker* tracker()
{
    // The static is initialised once, so the filter is installed on qApp a single time and then
    // sees the events of every object.
    static CompositionTracker* t = [] {
        initKitResources();
        auto* c = new CompositionTracker;
        qApp->installEventFilter(c);
        return c;
    }();
    return t;
}

std::function<void(QDialog*)>& modalHook()
{
    static std::function<void(QDialog*)> hook;
    return hook;
}

} // namespace

namespace Kit {

void useApplicationFont()
{
    QFont f(QStringLiteral("NanumGothic"));
    f.setPointSize(9);
    QApplication::setFont(f);
    tracker();
}

void watchInput() { tracker(); }

void commitInput(QWidget* w)
{
    CompositionTracker* t = tracker();
    QGuiApplication::inputMethod()->commit();
    // The loop iterates over a copy because it removes entries from pending as it goes.
    const auto entries = t->pending;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        QWidget* target = it.value().first;
        if (!target || (w && target != w))
            continue;
        QInputMethodEvent commit;
        commit.setCommitString(it.value().second);
        QCoreApplication::sendEvent(target, &commit);
        t->pending.remove(it.key());
    }
}

int execModal(QDialog* dialog)
{
    tracker();
    if (modalHook()) {
        QPointer<QDialog> d(dialog);
        // The dialog is the timer's context, so the call is dropped if the dialog is deleted
        // first. The hook is checked again because it may have been cleared in the meantime.
        QTimer::singleShot(0, dialog, [d] {
            if (d && modalHook())
                modalHook()(d);
        });
    }
    return dialog->exec();
}

void placeInside(QWidget* window, const QRect& area)
{
    // A window that was never sized gets its size hint first, so that frameGeometry gives a usable
    // size.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize size = window->frameGeometry().size();
    // For example, an 800-pixel-wide area at x = 100 and a window 1000 pixels wide: (800 − 1000) /
    // 2 is below 0, so it becomes 0 and the window sits at x = 100.
    window->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height()) / 2));
}

void setModalHook(std::function<void(QDialog*)> hook) { modalHook() = std::move(hook); }

bool guarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        Messages::error(parent, e.message());
        return false;
    }
}

void addPeriod(QBoxLayout* row, QWidget* first, QWidget* last)
{
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("부터")));
    row->addWidget(last);
    row->addWidget(new QLabel(QStringLiteral("까지")));
}

} // namespace Kit
