#pragma once
#include <QStringList>
#include <QTextStream>
#include <functional>

class AppPaths;

// Exit codes of every command.
enum CliExit : int {
    ExitDone = 0,
    ExitFailed = 1,        // the operation was tried and did not succeed
    ExitRefused = 2,       // a value or argument that is not allowed; nothing was done
    ExitStoreUnusable = 3, // a store is missing, damaged, read-only or locked past the wait
};

// Arguments of one command: options "--name value", flags "--name", and the rest in order.
class CliArgs {
public:
    explicit CliArgs(QStringList args) : m_args(std::move(args)) {}
    bool flag(const QString& name); // removes it
    QString value(const QString& name, const QString& fallback = {}); // removes it
    bool has(const QString& name) const;
    QString requireValue(const QString& name); // throws CliUsageError when missing
    int intValue(const QString& name, int fallback);
    QStringList rest() const { return m_args; } // what is left
    void expectNoMore(); // throws CliUsageError on an unknown option or extra argument

private:
    QStringList m_args;
};

struct CliUsageError {
    QString message;
};

struct CliContext {
    const AppPaths& paths;
    CliArgs& args;
    QTextStream& out;
    QTextStream& err;
};

using CliHandler = std::function<int(CliContext&)>;

// Each command file registers its commands with a static registrar.
struct CliCommand {
    QString name;
    QString usage;
    CliHandler handler;
};
QList<CliCommand>& CliCommands();
struct CliRegistrar {
    CliRegistrar(const QString& name, const QString& usage, CliHandler handler)
    {
        CliCommands().append({name, usage, std::move(handler)});
    }
};
