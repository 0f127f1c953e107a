// zelmarctl: the command-line tool over the same core as the desktop program.
#include "CliCommand.h"
#include "base/AppPaths.h"
#include "app/StoreStartup.h"
#include "data/DataError.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

static void usage(QTextStream& err)
{
    err << "usage: zelmarctl [--app-dir DIR] COMMAND [options]\n\ncommands:\n";
    QList<CliCommand> cmds = CliCommands();
    std::sort(cmds.begin(), cmds.end(), [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    for (const CliCommand& c : cmds)
        err << "  " << c.usage << "\n";
    err.flush();
}

// The tool's output is its own lines only: the platform's warnings (a missing runtime folder and
// the like) would be mistaken for a command's answer by scripts.
static void QuietPlatform(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietPlatform);
    // Reports render text and pictures, which needs a GUI application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZelmarSoftware"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const QString appDir = TakeAppDirOption(args);
    const AppPaths paths = AppPaths::Resolve(appDir, QCoreApplication::applicationDirPath());
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        usage(err);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& c : CliCommands()) {
        if (c.name != name)
            continue;
        CliArgs cliArgs(args);
        CliContext ctx{paths, cliArgs, out, err};
        try {
            const int rc = c.handler(ctx);
            out.flush();
            err.flush();
            return rc;
        } catch (const CliUsageError& e) {
            err << "zelmarctl " << name << ": " << e.message << "\nusage: " << c.usage << Qt::endl;
            return ExitRefused;
        } catch (const StoreUnusable& e) {
            out.flush();
            err << StoreFailureText(e) << Qt::endl;
            return ExitStoreUnusable;
        } catch (const DataError& e) {
            out.flush();
            err << "zelmarctl " << name << ": " << e.message() << Qt::endl;
            return ExitFailed;
        }
    }
    err << "zelmarctl: unknown command " << name << "\n";
    usage(err);
    return 2;
}
