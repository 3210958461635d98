/*
 * Registers the "invoice" command. It either issues a tax invoice over one customer's and site's
 * tax-book rows of a period, or cancels an invoice named by its date, book and number. Issuing
 * checks the options and asks TaxMove(1) for a proposal over the target rows. It then takes the
 * next free number of the date's year from TaxInvoices, stamps the date, book, number and receipt
 * or claim mark onto the proposed invoice, and saves it. Cancelling reports how many tax-book and
 * sales rows were freed. Bad arguments throw CliUsageError; refusals from the tax code throw
 * std::runtime_error carrying their message.
 */
#include "app/cli/Cli.h"
#include "tax/TaxInvoices.h"
#include "tax/TaxMove.h"

namespace {

// Throws a usage error naming both the action and the missing option, e.g. "invoice issue needs
// --customer". It returns the raw value only when the option was given.
QString required(const QCommandLineParser& p, const QString& option, const QString& action)
{
    if (!p.isSet(option))
        throw CliUsageError(QStringLiteral("invoice %1 needs --%2").arg(action, option));
    return p.value(option);
}

QString requiredDate(const QCommandLineParser& p, const QString& option, const QString& action)
{
    // The result is discarded: this call only enforces presence, and cliDate then reads the option
    // and checks its date form.
    required(p, option, action);
    return cliDate(p, option);
}

// Being [[noreturn]] lets the refusal branches below end without a return or throw of their own.
[[noreturn]] void refuse(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// Issues an invoice of the tax book over the customer's rows of a period not
// yet invoiced, numbered after the last invoice of its year.
int issue(const QCommandLineParser& p)
{
    const QString action = QStringLiteral("issue");
    const QString date = requiredDate(p, QStringLiteral("date"), action);
    // All five filter values come from required options here, unlike tax-move, where customer and
    // site are optional.
    TaxMove::Filter f{requiredDate(p, QStringLiteral("from"), action), requiredDate(p, QStringLiteral("to"), action), true,
                      required(p, QStringLiteral("customer"), action), required(p, QStringLiteral("site"), action)};
    // Without --lines this is the registered default "4". Only "1" and "4" pass, so lines.toInt()
    // below is always 1 or 4.
    const QString lines = p.value(QStringLiteral("lines"));
    if (lines != QLatin1String("1") && lines != QLatin1String("4"))
        throw CliUsageError(QStringLiteral("--lines: 1 or 4"));
    // Giving neither flag is allowed and means a claim (see youngsu below).
    if (p.isSet(QStringLiteral("receipt")) && p.isSet(QStringLiteral("claim")))
        throw CliUsageError(QStringLiteral("--receipt or --claim, not both"));

    TaxMove move(1);
    // Any proposal result other than Proposed stops the command with that result's own message,
    // before a number is drawn.
    const TaxMove::Proposal proposal = move.propose(f, move.targetRows(f), lines.toInt());
    if (proposal.result != TaxMove::ProposalResult::Proposed)
        refuse(TaxMove::message(proposal.result));
    Invoice inv = proposal.invoice;
    TaxInvoices invoices(1);
    // The year is the first four characters of the checked date, e.g. "2024-03-15" gives "2024".
    // An empty book in the returned key means no number is left in that year's books 1 to 99 of
    // numbers 1 to 50.
    const InvoiceKey number = invoices.proposeNumber(date.left(4));
    if (number.kawn.isEmpty())
        refuse(QStringLiteral("the books of %1 are used up (99-50)").arg(date.left(4)));
    inv.ilja = date;
    inv.kawn = number.kawn;
    inv.ho = number.ho;
    // "0" marks a receipt. "1" marks a claim, and is also used when neither flag is given.
    inv.youngsu = p.isSet(QStringLiteral("receipt")) ? QStringLiteral("0") : QStringLiteral("1");
    // Nothing is printed unless the save reports Saved; any other result refuses with its message.
    const TaxInvoices::SaveResult r = invoices.save(inv);
    if (r != TaxInvoices::SaveResult::Saved)
        refuse(TaxInvoices::message(r));
    cliOut() << inv.key().number() << "\n";
    return 0;
}

int cancel(const QCommandLineParser& p)
{
    const QString action = QStringLiteral("cancel");
    const QString date = requiredDate(p, QStringLiteral("date"), action);
    // The second argument is the upper bound, and the usage message below treats an empty result
    // as out of range. For example, --book 120 yields an empty text and stops here.
    const QString kawn = InvoiceNumberText(required(p, QStringLiteral("book"), action), 99);
    const QString ho = InvoiceNumberText(required(p, QStringLiteral("number"), action), 50);
    if (kawn.isEmpty() || ho.isEmpty())
        throw CliUsageError(QStringLiteral("--book: 1 to 99, --number: 1 to 50"));
    // Looks the invoice up by date, book and number. When it is not found, the refusal names all
    // three.
    const TaxInvoices::Cancelled c = TaxInvoices(1).cancel({date, kawn, ho});
    if (!c.found)
        refuse(QStringLiteral("no invoice %1-%2 of %3").arg(kawn, ho, date));
    cliOut() << "cancelled " << kawn << '-' << ho << " of " << date << ": " << c.unlinked << " tax-book rows and "
             << c.salesUnlinked << " sales rows freed\n";
    return 0;
}

} // namespace

// The third field is true here. The report and year-close commands pass false and call Db::open
// themselves.
VARER_CLI_COMMAND(CliCommand{
    QStringLiteral("invoice"),
    QStringLiteral("Issue (invoice issue ...) or cancel (invoice cancel ...) a tax invoice of the tax book."),
    true,
    [](QCommandLineParser& p) {
        p.addPositionalArgument(QStringLiteral("action"), QStringLiteral("issue or cancel."));
        p.addOption({QStringLiteral("date"), QStringLiteral("The invoice's date, YYYY-MM-DD."), QStringLiteral("DATE")});
        p.addOption({QStringLiteral("customer"), QStringLiteral("issue: the buyer."), QStringLiteral("CODE")});
        p.addOption({QStringLiteral("site"), QStringLiteral("issue: the buyer's site (000: every site kept as a "
                                                            "whole)."),
                     QStringLiteral("CODE")});
        p.addOption({QStringLiteral("from"), QStringLiteral("issue: first day of the tax-book rows."),
                     QStringLiteral("DATE")});
        p.addOption({QStringLiteral("to"), QStringLiteral("issue: last day of the tax-book rows."),
                     QStringLiteral("DATE")});
        p.addOption({QStringLiteral("lines"), QStringLiteral("issue: 1 line, or up to 4 lines by spec (default)."),
                     QStringLiteral("1|4"), QStringLiteral("4")});
        p.addOption({QStringLiteral("receipt"), QStringLiteral("issue: marked 영수 (received).")});
        p.addOption({QStringLiteral("claim"), QStringLiteral("issue: marked 청구 (claimed; the default).")});
        p.addOption({QStringLiteral("book"), QStringLiteral("cancel: the book (권)."), QStringLiteral("K")});
        p.addOption({QStringLiteral("number"), QStringLiteral("cancel: the number within the book (호)."),
                     QStringLiteral("H")});
    },
    [](const QCommandLineParser& p) {
        const QStringList args = p.positionalArguments();
        // The positional list must be exactly one word. Extra words, or none, fall through to the
        // usage error.
        if (args == QStringList{QStringLiteral("issue")})
            return issue(p);
        if (args == QStringList{QStringLiteral("cancel")})
            return cancel(p);
        throw CliUsageError(QStringLiteral("invoice issue ... or invoice cancel ..."));
    }});
