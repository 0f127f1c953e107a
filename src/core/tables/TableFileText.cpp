/*
 * Reads a dive-table file into lines and parses its fields, and writes a new file from lines.
 * LoadLines first makes sure the path is a plain file, reads all its bytes, and hands them to
 * SplitLines. SplitLines drops a UTF-8 byte-order mark, splits on CR LF, LF or CR, and decodes
 * each line on its own. TrimField, WholeNumber and RoundedMinutes parse the separate fields.
 * WriteNewFile joins the lines with CR LF and passes the bytes to OutputFile::Write, which keeps
 * any existing file.
 */
#include "TableFileText.h"
#include "base/OutputFile.h"
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>
#include <cstring>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TableFileText {

namespace {
const QString NotPlainFile = QStringLiteral("it is not a plain file (a pipe, a device or a socket)");
}

QList<Line> SplitLines(const QByteArray& data) {
    QList<Line> lines;
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // A fresh stateless decoder for each line means an invalid byte marks only the line it is in,
    // not the lines after it.
    const auto take = [&lines](QByteArrayView raw) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        Line l;
        l.text = utf8.decode(raw);
        l.utf8 = !utf8.hasError();
        lines.append(l);
    };
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        take(bytes.sliced(start, i - start));
        // CR LF counts as one break, and a lone CR or LF also ends a line. For example, "a\r\nb\n"
        // gives "a" and "b", while "a\n\nb" gives "a", an empty line, and "b".
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes a final line. A break at the very end adds no empty line,
    // because start then equals n.
    if (start < n)
        take(bytes.sliced(start));
    return lines;
}

bool LoadLines(const QString& path, QList<Line>* lines, QString* reason) {
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("no such file"));
    if (info.isDir())
        return fail(QStringLiteral("it is a folder"));
    // A pipe or a device would block the reading (or never end): only plain files are tables.
    if (!info.isFile())
        return fail(NotPlainFile);
    QFile f(path);
#ifdef Q_OS_UNIX
    // Opened without waiting and looked at again through the handle: the name may have been
    // given to a pipe since it was looked at. (The program's own resources are no such file.)
    if (info.isNativePath()) {
        // O_NONBLOCK keeps the open from waiting, for example on a FIFO that has no writer.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return fail(NotPlainFile);
        }
        // AutoCloseHandle gives the descriptor to QFile, so ::close is called here only when QFile
        // did not take it.
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail(f.errorString());
        }
    }
#endif
    // Paths that are not native, and every path on other platforms, are opened here by name; on
    // Unix a native path is already open by now.
    if (!f.isOpen() && !f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail(f.errorString());
    *lines = SplitLines(bytes);
    return true;
}

bool LoadLines(const QString& path, QStringList* lines) {
    QList<Line> read;
    // The reason and each line's UTF-8 flag are dropped; only the texts are kept.
    if (!LoadLines(path, &read))
        return false;
    lines->clear();
    for (const Line& l : read)
        lines->append(l.text);
    return true;
}

QString TrimField(const QString& field) {
    qsizetype b = 0, e = field.size();
    // Code units up to 0x20 are space, tab and the C0 controls; other Unicode spaces stay. The
    // same string comes back when nothing is trimmed.
    while (b < e && field.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && field.at(e - 1).unicode() <= 0x20)
        --e;
    return (b == 0 && e == field.size()) ? field : field.mid(b, e - b);
}

std::optional<int> WholeNumber(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // An empty text or a lone sign is not a number.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // The check runs after each digit, so the qint64 never overflows. The bound 2147483648
        // lets "-2147483648" through; "2147483648" passes here but is refused below.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return int(value);
}

std::optional<qint64> RoundedMinutes(const QString& text) {
    bool ok = false;
    // QLocale() is the default locale, so "1,5" is read as one and a half where the comma is the
    // decimal separator. The 1e15 bound keeps the value well inside qint64. For example, 2.5 gives
    // 2 and 3.5 gives 4.
    const double v = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15)
        return std::nullopt;
    // nearbyint follows the default rounding mode, which sends exact halves to the even neighbour.
    return qint64(std::nearbyint(v));
}

QString WriteNewFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines) {
        // Every line ends with CR LF, including the last.
        bytes += l.toUtf8();
        bytes += "\r\n";
    }
    return OutputFile::Write(path, bytes, OutputFile::Existing::Keep);
}

} // namespace TableFileText
