/*
 * Implements TZIDIDIR. The constructor builds the central area: the company label, a hidden backup
 * indicator, and two hidden gauges that Gauges wraps and installs as the global Progress. It then
 * builds the menu from MainMenu::items, disabled, and creates the PreCreated windows. The first
 * showEvent queues startSession, which opens the database, reads the company, closes the splash
 * and runs the login; only success sets loggedIn_ and enables the menu. Every action goes through
 * runItem, which ignores triggers while busy_, before login, or for items the registry cannot
 * serve. busy_, set during a backup, also blocks closing.
 */
#include "app/desktop/MainWindow.h"
#include "app/desktop/HelpWindow.h"
#include "app/desktop/PasswordDialog.h"
#include "app/desktop/Utilities.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/Db.h"
#include "data/Progress.h"
#include "data/Session.h"
#include "data/Sql.h"
#include "widgets/Kit.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using MainMenu::Command;
using MainMenu::Item;

// The two gauges of the main window as the Progress of the run.
class TZIDIDIR::Gauges final : public Progress {
public:
    // Copies the first two pointers, so bars must hold at least two.
    explicit Gauges(QProgressBar* const* bars)
        : bars_{bars[0], bars[1]}
    {
    }
    void start(int gauge, int maximum) override
    {
        if (QProgressBar* b = bar(gauge)) {
            // A maximum of 0 would give the range 0..0, which QProgressBar shows as a busy
            // indicator. qMax makes start(0, 0) a range of 0..1 instead.
            b->setRange(0, qMax(maximum, 1));
            b->setValue(0);
            b->show();
        }
    }
    void step(int gauge, int position) override
    {
        if (QProgressBar* b = bar(gauge))
            b->setValue(position); // repaints at once when the shown value changes
    }
    void finish(int gauge) override
    {
        if (QProgressBar* b = bar(gauge)) {
            b->hide();
            // Resetting clears the value so the next start begins empty.
            b->reset();
        }
    }

private:
    // Gauge numbers other than 0 and 1 give nullptr, and start, step and finish then do nothing.
    QProgressBar* bar(int gauge) const { return gauge == 0 || gauge == 1 ? bars_[gauge] : nullptr; }
    QProgressBar* bars_[2];
};

TZIDIDIR::TZIDIDIR(const WindowRegistry& registry, QWidget* parent)
    : QMainWindow(parent)
    , registry_(registry)
{
    setObjectName(QStringLiteral("ZIDIDIR"));
    setWindowTitle(QStringLiteral("var er"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    central->setStyleSheet(QStringLiteral("#background { background: #4a6b8a; }"));
    companyLabel_ = new QLabel(central);
    companyLabel_->setAlignment(Qt::AlignCenter);
    companyLabel_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,150);"));
    QFont big = companyLabel_->font();
    big.setPointSize(30);
    big.setBold(true);
    companyLabel_->setFont(big);

    // Shown while a backup runs.
    copyAnimation_ = new QWidget(central);
    copyAnimation_->setObjectName(QStringLiteral("copyAnimation"));
    auto* busyText = new QLabel(QStringLiteral("백업 중입니다..."), copyAnimation_);
    busyText->setStyleSheet(QStringLiteral("color: white;"));
    auto* busyBar = new QProgressBar(copyAnimation_);
    // A 0..0 range makes the bar animate with no position.
    busyBar->setRange(0, 0); // moves without an end
    busyBar->setFixedWidth(220);
    auto* busyLayout = new QHBoxLayout(copyAnimation_);
    busyLayout->addStretch();
    busyLayout->addWidget(busyText);
    busyLayout->addWidget(busyBar);
    busyLayout->addStretch();
    copyAnimation_->hide();

    auto* gaugeRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        gauges_[i] = new QProgressBar(central);
        gauges_[i]->setObjectName(QStringLiteral("Gauge%1").arg(i + 1));
        gauges_[i]->hide();
        gaugeRow->addWidget(gauges_[i]);
    }
    auto* layout = new QVBoxLayout(central);
    layout->addStretch();
    layout->addWidget(companyLabel_);
    layout->addStretch();
    layout->addWidget(copyAnimation_);
    layout->addLayout(gaugeRow);
    setCentralWidget(central);

    // gauges_ must already be filled, since Gauges copies the pointers when it is constructed; the
    // destructor uninstalls it.
    progress_ = std::make_unique<Gauges>(gauges_);
    Progress::install(progress_.get());

    buildMenu(menuBar(), nullptr, MainMenu::items());
    // runItem also refuses until loggedIn_, so both stay closed until startSession succeeds.
    menuBar()->setEnabled(false); // until the login succeeded

    // The windows that live for the whole run.
    for (const WindowRegistry::Entry& e : registry_.entries())
        if (e.kind == WindowRegistry::Kind::PreCreated)
            preCreated_.insert(e.name, e.create(this));

    // As large as the largest window, and maximised where the screen allows.
    resize(1280, 900);
    setWindowState(Qt::WindowMaximized);
}

QRect TZIDIDIR::workArea() const
{
    const QWidget* area = centralWidget();
    // The central widget's origin in global coordinates, so the area starts under the menu bar.
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

void TZIDIDIR::closeBeforeLogin(QWidget* splash)
{
    splash_ = splash;
}

TZIDIDIR::~TZIDIDIR()
{
    Progress::install(nullptr);
}

void TZIDIDIR::buildMenu(QWidget* bar, QMenu* menu, const std::vector<Item>& items)
{
    for (const Item& item : items) {
        QAction* action;
        if (!item.children.empty()) {
            // The submenu is parented to the current bar, and its own items are built with it as
            // both parent and menu.
            auto* sub = new QMenu(item.text, bar);
            sub->setObjectName(item.name);
            buildMenu(sub, sub, item.children);
            action = sub->menuAction();
            action->setObjectName(item.name);
            action->setVisible(!item.hidden);
        } else {
            action = makeAction(item, bar);
        }
        // With no menu, the action goes on the menu bar itself (the top level).
        if (menu)
            menu->addAction(action);
        else
            menuBar()->addAction(action);
    }
}

QAction* TZIDIDIR::makeAction(const Item& item, QObject* parent)
{
    auto* action = new QAction(item.text, parent);
    action->setObjectName(item.name);
    if (!item.shortcut.isEmpty())
        action->setShortcut(item.shortcut);
    action->setVisible(!item.hidden);
    action->setEnabled(available(item));
    // Added to the main window as well, so shortcuts fire while the menu is closed.
    addAction(action); // shortcuts work wherever the focus is in this window
    // The lambda keeps a reference to item, so the items given to buildMenu must live as long as
    // the actions.
    connect(action, &QAction::triggered, this, [this, &item] { runItem(item); });
    return action;
}

bool TZIDIDIR::available(const Item& item) const
{
    // Only Open items depend on the registry (window name and report kind); every other command
    // counts as available.
    return item.command != Command::Open || registry_.serves(item.opens, item.reportKind);
}

void TZIDIDIR::runItem(const Item& item)
{
    if (busy_ || !loggedIn_ || !available(item))
        return;
    switch (item.command) {
    // Submenu items only open their menu; there is nothing to run.
    case Command::Submenu:
        return;
    case Command::Open:
        openWindow(item);
        return;
    case Command::Close:
        close();
        return;
    case Command::Backup:
        backup();
        return;
    case Command::Help:
        showHelp();
        return;
    case Command::PrinterSetup:
        printerSetup();
        return;
    case Command::RegionalSettings:
        startTool(Utilities::Tool::Regional);
        return;
    case Command::DisplaySettings:
        startTool(Utilities::Tool::Display);
        return;
    case Command::DateTimeSettings:
        startTool(Utilities::Tool::DateTime);
        return;
    case Command::Calculator:
        startTool(Utilities::Tool::Calculator);
        return;
    }
}

void TZIDIDIR::openWindow(const Item& item)
{
    const WindowRegistry::Entry* entry = registry_.find(item.opens);
    if (!entry)
        return;
    // Keep leaves the session's value as it is. Otherwise the value is set before the window is
    // created or run.
    if (item.reportKind != MainMenu::Keep)
        session().ReportKind = item.reportKind;
    if (item.bookMode != MainMenu::Keep)
        session().BookMode = item.bookMode;
    try {
        switch (entry->kind) {
        case WindowRegistry::Kind::Window: {
            // Owned here, so each opening builds a fresh window and deletes it once exec returns.
            std::unique_ptr<QDialog> window(entry->create(this));
            Kit::placeInside(window.get(), workArea());
            window->exec();
            break;
        }
        case WindowRegistry::Kind::PreCreated:
            // Pre-created windows are reused and never deleted here. A name missing from
            // preCreated_ gives nullptr and nothing opens.
            if (QDialog* window = preCreated_.value(entry->name)) {
                Kit::placeInside(window, workArea());
                window->exec();
            }
            break;
        case WindowRegistry::Kind::Command:
            entry->run(this);
            break;
        }
    } catch (const DbError& e) {
        Messages::error(this, e.message());
    }
    showCompany(); // the business place window may have renamed the company
}

void TZIDIDIR::showCompany()
{
    // The display name first: window captions carry it after their own title.
    QGuiApplication::setApplicationDisplayName(session().applicationTitle());
    setWindowTitle(session().SessionCompanyName);
    companyLabel_->setText(session().SessionCompanyName);
}

void TZIDIDIR::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The zero timer runs startSession after the show finishes and the event loop is running.
    // started_ guards against a second queued call.
    if (!started_)
        QTimer::singleShot(0, this, &TZIDIDIR::startSession);
}

bool TZIDIDIR::startSession()
{
    // Later calls return the first outcome without reconnecting.
    if (started_)
        return loggedIn_;
    started_ = true;
    // The splash stays on top: it goes before any message or the login.
    const auto closeSplash = [this] {
        if (splash_)
            splash_->close();
    };
    try {
        Db::open(DbSettings::fromConfig());
        session().loadCompany();
    } catch (const DbError& e) {
        closeSplash();
        // Without its database the program can do nothing: say why and end.
        Messages::error(this, e.message());
        close();
        return false;
    }
    showCompany();

    closeSplash();
    TPASSWORD login(this);
    // A rejected login closes the window, which ends the program.
    if (login.exec() != QDialog::Accepted) {
        close();
        return false;
    }
    loggedIn_ = true;
    menuBar()->setEnabled(true);
    return true;
}

void TZIDIDIR::closeEvent(QCloseEvent* e)
{
    if (busy_) {
        // Closing is refused while busy_ is set.
        e->ignore(); // a backup is running
        return;
    }
    if (help_)
        help_->close();
    QMainWindow::closeEvent(e);
}

void TZIDIDIR::backup()
{
    busy_ = true;
    copyAnimation_->show();
    menuBar()->setEnabled(false);

    const DbSettings database = Db::current();
    const QString folder = Config::value(QStringLiteral("backup_dir"));
    QString failure;
    // The backup runs beside the window thread so the window keeps painting.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            Backup::toFolder(database, folder);
        } catch (const DbError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    }));
    QEventLoop loop;
    // Connected before start, so the finished signal cannot be missed.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // Clicks and keys are not delivered while the loop runs, but painting and timers go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished may be emitted slightly before the thread returns; waiting makes sure it has ended
    // before unique_ptr destroys the QThread.
    worker->wait();

    copyAnimation_->hide();
    menuBar()->setEnabled(true);
    busy_ = false;
    // An empty failure string means Backup::toFolder returned without throwing.
    if (failure.isEmpty())
        Messages::info(this, QStringLiteral("백업이 완료되었습니다."));
    else
        Messages::error(this, QStringLiteral("백업이 완료되지 않았습니다.\n") + failure);
}

void TZIDIDIR::showHelp()
{
    // Created once and reused; closeEvent closes it with the main window.
    if (!help_)
        help_ = new HelpWindow(this);
    help_->showContents();
}

void TZIDIDIR::printerSetup()
{
    // Created on first use and kept, so choices made in the dialog carry over to the next
    // printerSetup.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.exec();
}

void TZIDIDIR::startTool(Utilities::Tool tool)
{
    QString message;
    // On failure Utilities::start fills message, which is then shown.
    if (!Utilities::start(tool, &message))
        Messages::info(this, message);
}
