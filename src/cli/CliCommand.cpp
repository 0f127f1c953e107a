/*
 * Holds the command registry and reads one command's arguments by consuming them: flag and value
 * remove what they match, so expectNoMore can refuse whatever is left over. Usage mistakes are
 * thrown as CliUsageError rather than returned.
 */
#include "CliCommand.h"

QList<CliCommand>& CliCommands()
{
    // A function-local static, built on first use, so registrars in other files can append to it
    // during static initialisation whatever order those files start in.
    static QList<CliCommand> commands;
    return commands;
}

bool CliArgs::flag(const QString& name)
{
    const qsizetype i = m_args.indexOf(name);
    if (i < 0)
        return false;
    m_args.removeAt(i);
    return true;
}

bool CliArgs::has(const QString& name) const
{
    return m_args.contains(name);
}

QString CliArgs::value(const QString& name, const QString& fallback)
{
    const qsizetype i = m_args.indexOf(name);
    if (i < 0)
        return fallback;
    // An option given last with no value, such as a bare "--out", is refused rather than treated
    // as absent.
    if (i + 1 >= m_args.size())
        throw CliUsageError{QStringLiteral("%1 needs a value").arg(name)};
    const QString v = m_args.at(i + 1);
    m_args.remove(i, 2);
    return v;
}

QString CliArgs::requireValue(const QString& name)
{
    if (!has(name))
        throw CliUsageError{QStringLiteral("%1 is required").arg(name)};
    return value(name);
}

int CliArgs::intValue(const QString& name, int fallback)
{
    if (!has(name))
        return fallback;
    const QString v = value(name);
    bool ok = false;
    const int i = v.toInt(&ok);
    if (!ok)
        throw CliUsageError{QStringLiteral("%1 needs a whole number, not '%2'").arg(name, v)};
    return i;
}

void CliArgs::expectNoMore()
{
    for (const QString& a : m_args)
        if (a.startsWith(QLatin1String("--")))
            throw CliUsageError{QStringLiteral("unknown option %1").arg(a)};
    if (!m_args.isEmpty())
        throw CliUsageError{QStringLiteral("unexpected argument %1").arg(m_args.first())};
}
