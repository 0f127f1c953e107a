/*
 * Turns a ReportDocument into HTML, plain text or painted pages. buildHtml walks the blocks in
 * order and writes one HTML string, leaving the image source of each picture to a PictureSources.
 * ReportToHtml embeds the title picture and charts as PNG data and links record pictures by file
 * URL, while FillReportTextDocument registers every image as a named QTextDocument resource.
 * RenderReportPages lays that text document out on a paged device and paints it one page at a
 * time. WriteReportFile builds the whole output in memory, PDF through RenderReportPages and HTML
 * or text directly, then passes the bytes to OutputFile.
 */
#include "ReportRender.h"
#include "base/OutputFile.h"
#include "data/DataError.h"
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QTextDocument>
#include <QUrl>

namespace {

const char* const kAccent = "#9DB9EB";
const char* const kWindow = "#1B2859";
constexpr int kTitlePictureSize = 48;
// Pictures of records fit this box on the page (pixels at 96 per inch: about 6 by 4.5 cm).
constexpr int kPictureWidth = 230;
constexpr int kPictureHeight = 170;
// Pictures are kept no larger than this in PDF and print output, which keeps files small.
constexpr int kPictureMaxPixels = 1200;

// Markup characters are escaped before line breaks become <br/>; doing it the other way round
// would escape the inserted tag into visible text.
QString esc(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

// Where each picture comes from in the HTML: a resource name or a file link.
struct PictureSources {
    // Placed into the title image's src attribute exactly as given, without escaping.
    QString title;
    std::function<QString(const QString& path)> picture;
    std::function<QString(const QImage& image)> chart;
};

// The picture keeps its shape inside the box: a 4000 by 3000 picture comes out about 226 by 170.
// expandedTo keeps a very thin picture from getting a zero side.
QSize fitted(const QSize& size) {
    return size.scaled(QSize(kPictureWidth, kPictureHeight), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void appendFields(QString& h, const ReportBlock& b) {
    if (!b.caption.isEmpty())
        h +=
            QStringLiteral("<p style=\"margin-top:6px;margin-bottom:2px\"><b>%1</b></p>").arg(esc(b.caption));
    h +=
        QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" style=\"margin-top:4px\">");
    // Values take fixed shares of the width, which keeps the pairs of a line evenly spaced;
    // labels take what they need on one line and the values wrap in what is left.
    const int valueShare = 100 / b.columns * 3 / 5;
    for (int i = 0; i < b.fields.size(); i += b.columns) {
        h += QStringLiteral("<tr>");
        for (int c = 0; c < b.columns; ++c) {
            // A short last row is filled with blank pairs, so every row has the same number of
            // cells.
            const bool empty = i + c >= b.fields.size();
            const ReportField f = empty ? ReportField{} : b.fields.at(i + c);
            // A label stays on one line beside its value; long values wrap in their own cell.
            h += QStringLiteral("<td valign=\"top\" nowrap style=\"white-space:nowrap\"><b>%1</b></td>"
                                "<td width=\"%2%\" valign=\"top\"%3>%4</td>")
                     .arg(esc(f.label))
                     .arg(valueShare)
                     .arg(b.wholeValues ? QStringLiteral(" nowrap style=\"white-space:nowrap\"") : QString())
                     .arg(esc(f.value));
        }
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
}

void appendMemo(QString& h, const ReportBlock& b) {
    h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                        "style=\"margin-top:6px;border-color:%1;border-style:solid\"><tr><td>")
             .arg(QLatin1String(kAccent));
    if (!b.caption.isEmpty())
        h += QStringLiteral("<b>%1</b><br/>").arg(esc(b.caption));
    h += esc(b.text) + QStringLiteral("</td></tr></table>");
}

void appendPictures(QString& h, const ReportBlock& b, const PictureSources& src) {
    QStringList cells;
    for (const QString& path : b.picturePaths) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        // Only the header is read to get the size; an empty path is skipped without asking the
        // reader.
        const QSize size = path.isEmpty() ? QSize() : reader.size();
        if (!size.isValid() || !reader.canRead())
            continue; // a missing picture prints without it
        const QSize s = fitted(size);
        cells << QStringLiteral("<td><img src=\"%1\" width=\"%2\" height=\"%3\"/></td>")
                     .arg(src.picture(path).toHtmlEscaped())
                     .arg(s.width())
                     .arg(s.height());
    }
    // When no picture can be read, the block adds nothing at all, not even an empty table.
    if (cells.isEmpty())
        return;
    h += QStringLiteral("<table cellspacing=\"6\" cellpadding=\"0\" style=\"margin-top:6px\"><tr>") +
         cells.join(QString()) + QStringLiteral("</tr></table>");
}

void appendBand(QString& h, const ReportBlock& b) {
    if (!b.caption.isEmpty())
        h +=
            QStringLiteral("<p style=\"margin-top:8px;margin-bottom:2px\"><b>%1</b></p>").arg(esc(b.caption));
    h += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                        "style=\"border-color:%1;border-style:solid\">")
             .arg(QLatin1String(kAccent));
    if (!b.heads.isEmpty()) {
        // A header row, repeated on every page the band runs onto.
        h += QStringLiteral("<thead><tr>");
        for (int c = 0; c < b.heads.size(); ++c) {
            // Width attributes are written only for heads that have an entry in widths; any
            // further heads size to their content.
            const QString width =
                c < b.widths.size() ? QStringLiteral(" width=\"%1%\"").arg(b.widths.at(c)) : QString();
            h += QStringLiteral("<th bgcolor=\"%1\" align=\"left\"%2>%3</th>")
                     .arg(QLatin1String(kAccent), width, esc(b.heads.at(c)));
        }
        h += QStringLiteral("</tr></thead>");
    }
    // Even a band with no heads spans at least one column for its placeholder row.
    const int cols = qMax(1, int(b.heads.size()));
    if (b.rows.isEmpty()) // an empty band still shows its frame
        h += QStringLiteral("<tr><td colspan=\"%1\">&nbsp;</td></tr>").arg(cols);
    for (const QStringList& row : b.rows) {
        h += QStringLiteral("<tr>");
        // Cells are written as the row gives them; rows are not padded or cut to the number of
        // heads.
        for (const QString& cell : row)
            h += QStringLiteral("<td>%1</td>").arg(esc(cell));
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
}

QString buildHtml(const ReportDocument& r, const PictureSources& src) {
    QString h;
    // The window title falls back to the report title when no preview title is set.
    h += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>%1</title></head>"
                        "<body style=\"font-family:'DejaVu Sans',Arial,sans-serif;font-size:9pt\">")
             .arg(esc(r.previewTitle.isEmpty() ? r.title : r.previewTitle));
    // The title box: the small picture beside the report's title and its record.
    h += QStringLiteral(
             "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"6\" bgcolor=\"%1\" "
             "style=\"border-color:%2;border-style:solid\"><tr>"
             "<td width=\"%3\"><img src=\"%4\" width=\"%3\" height=\"%3\"/></td>"
             "<td><span style=\"font-size:18pt;font-weight:bold;color:%2\">%5</span>")
             .arg(QLatin1String(kAccent), QLatin1String(kWindow))
             .arg(kTitlePictureSize)
             .arg(src.title, esc(r.title));
    if (!r.subtitle.isEmpty())
        h += QStringLiteral("<br/><span style=\"font-size:12pt;font-weight:bold\">%1</span>")
                 .arg(esc(r.subtitle));
    if (!r.note.isEmpty())
        h += QStringLiteral("<br/><span style=\"font-size:7pt\">%1</span>").arg(esc(r.note));
    h += QStringLiteral("</td></tr></table>");
    for (const ReportBlock& b : r.blocks) {
        switch (b.kind) {
        case ReportBlock::Kind::Heading:
            h += QStringLiteral("<p style=\"margin-top:6px;font-size:12pt\"><b>%1</b></p>").arg(esc(b.text));
            break;
        case ReportBlock::Kind::Fields:
            appendFields(h, b);
            break;
        case ReportBlock::Kind::Memo:
            appendMemo(h, b);
            break;
        case ReportBlock::Kind::Pictures:
            appendPictures(h, b, src);
            break;
        case ReportBlock::Kind::Chart:
            if (!b.caption.isEmpty())
                h += QStringLiteral("<p style=\"margin-top:8px;margin-bottom:2px\"><b>%1</b></p>").arg(esc(b.caption));
            // The chart is shown at its own pixel size, not fitted like record pictures.
            h += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"/></p>")
                     .arg(src.chart(b.chart).toHtmlEscaped())
                     .arg(b.chart.width())
                     .arg(b.chart.height());
            break;
        case ReportBlock::Kind::Band:
            appendBand(h, b);
            break;
        }
    }
    h += QStringLiteral("</body></html>\n");
    return h;
}

QString pad(const QString& s, int width) {
    // leftJustified does not cut longer text by default, so a value wider than its column pushes
    // the rest of the line to the right.
    return s.leftJustified(width, QLatin1Char(' '));
}

QString oneLine(const QString& s) {
    return QString(s).replace(QLatin1Char('\n'), QStringLiteral(", "));
}

} // namespace

ReportFormat ReportFormatFromName(const QString& name) {
    // Matching is case-insensitive and ignores surrounding blanks: " PDF " gives Pdf. Any other
    // name throws a DataError.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("pdf"))
        return ReportFormat::Pdf;
    if (n == QLatin1String("html") || n == QLatin1String("htm"))
        return ReportFormat::Html;
    if (n == QLatin1String("txt") || n == QLatin1String("text"))
        return ReportFormat::Text;
    throw DataError(QStringLiteral("Unknown report format '%1' (use pdf, html or txt)").arg(name));
}

QPageLayout ReportPageLayout(const ReportDocument& report) {
    // A4 with 12 mm margins on every side; only the orientation comes from the report.
    return QPageLayout(QPageSize(QPageSize::A4), report.orientation, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
}

QImage ReportTitlePicture() {
    // The diver-down flag: red with a white diagonal from top left to bottom right.
    QImage img(96, 96, QImage::Format_ARGB32);
    img.fill(QColor(QStringLiteral("#D21F26")));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF(
        {QPointF(0, 0), QPointF(20, 0), QPointF(96, 76), QPointF(96, 96), QPointF(76, 96), QPointF(0, 20)}));
    // The 3-pixel frame is drawn at an inset of 1.5 so the whole stroke falls inside the 96 by 96
    // image.
    p.setPen(QPen(QColor(QLatin1String(kWindow)), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 93, 93));
    return img;
}

QImage LoadReportPicture(const QString& path) {
    // A blank path gives a null image; so does a file the reader cannot decode.
    if (path.trimmed().isEmpty())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only pictures over the limit are scaled, keeping their shape: 4000 by 3000 is read as 1200
    // by 900. When the size cannot be known, the picture is read as it is.
    if (size.isValid() && (size.width() > kPictureMaxPixels || size.height() > kPictureMaxPixels))
        reader.setScaledSize(size.scaled(kPictureMaxPixels, kPictureMaxPixels, Qt::KeepAspectRatio));
    return reader.read();
}

QString ReportToHtml(const ReportDocument& report) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    // The title picture goes into the page as base64 PNG data, so it needs no file beside the
    // HTML.
    ReportTitlePicture().save(&buf, "PNG");
    PictureSources src;
    src.title = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // Record pictures are referred to by their file paths rather than carried in the HTML.
    src.picture = [](const QString& path) { return QUrl::fromLocalFile(path).toString(); };
    src.chart = [](const QImage& image) {
        QByteArray data;
        QBuffer b(&data);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(data.toBase64());
    };
    return buildHtml(report, src);
}

void FillReportTextDocument(const ReportDocument& report, QTextDocument& doc) {
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    doc.setDocumentMargin(0);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("zelmar-title")), ReportTitlePicture());
    QHash<QString, QString> names;
    PictureSources src;
    src.title = QStringLiteral("zelmar-title");
    // These lambdas hold references to doc, names and charts, so they are only usable while this
    // function runs; buildHtml calls them before setHtml. A path met a second time reuses its
    // first name, so each file is loaded once and the names run picture-1, picture-2 and on.
    src.picture = [&](const QString& path) {
        auto it = names.constFind(path);
        if (it != names.constEnd())
            return it.value();
        const QString name = QStringLiteral("zelmar-picture-%1").arg(names.size() + 1);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), LoadReportPicture(path));
        names.insert(path, name);
        return name;
    };
    int charts = 0;
    src.chart = [&](const QImage& image) {
        // Charts are not matched against each other; each chart block gets a new resource.
        const QString name = QStringLiteral("zelmar-chart-%1").arg(++charts);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        return name;
    };
    doc.setHtml(buildHtml(report, src));
}

QString ReportToText(const ReportDocument& r) {
    QStringList out;
    // The underline has exactly as many '=' as the title has characters.
    out << r.title << QString(r.title.size(), QLatin1Char('='));
    if (!r.subtitle.isEmpty())
        out << r.subtitle;
    if (!r.note.isEmpty())
        out << r.note;
    for (const ReportBlock& b : r.blocks) {
        // A blank line separates each block from what comes before it.
        out << QString();
        switch (b.kind) {
        case ReportBlock::Kind::Heading:
            out << b.text;
            break;
        case ReportBlock::Kind::Fields: {
            if (!b.caption.isEmpty())
                out << b.caption;
            // Labels padded to one width so that the values line up in columns.
            int labelWidth = 0;
            for (const ReportField& f : b.fields)
                labelWidth = qMax(labelWidth, int(f.label.size()));
            for (int i = 0; i < b.fields.size(); i += b.columns) {
                QStringList parts;
                for (int c = 0; c < b.columns && i + c < b.fields.size(); ++c) {
                    const ReportField& f = b.fields.at(i + c);
                    const QString v = oneLine(f.value);
                    parts << pad(f.label + QStringLiteral(": "), labelWidth + 2) + v;
                }
                for (int c = 0; c + 1 < parts.size(); ++c)
                    parts[c] = pad(parts[c], labelWidth + 2 + 30);
                out << parts.join(QStringLiteral("  ")).trimmed();
            }
            break;
        }
        case ReportBlock::Kind::Memo:
            if (!b.caption.isEmpty())
                out << b.caption + QLatin1Char(':');
            for (const QString& line : b.text.split(QLatin1Char('\n')))
                out << QStringLiteral("    ") + line;
            break;
        case ReportBlock::Kind::Pictures:
            // Removes the blank separator just added, so a pictures block leaves no trace in the
            // text.
            out.removeLast();
            break; // pictures have no text form
        case ReportBlock::Kind::Chart:
            if (!b.caption.isEmpty())
                out << b.caption + QLatin1Char(':');
            out << QStringLiteral("    ") + b.text;
            break;
        case ReportBlock::Kind::Band: {
            if (!b.caption.isEmpty())
                out << b.caption << QString(b.caption.size(), QLatin1Char('-'));
            QList<int> widths;
            for (const QString& head : b.heads)
                widths << int(head.size());
            // A row with more cells than there are heads adds columns, each as wide as its longest
            // cell.
            for (const QStringList& row : b.rows)
                for (int c = 0; c < row.size(); ++c) {
                    if (c >= widths.size())
                        widths << 0;
                    widths[c] = qMax(widths[c], int(oneLine(row.at(c)).size()));
                }
            auto line = [&](const QStringList& cells) {
                QStringList padded;
                for (int c = 0; c < cells.size(); ++c)
                    padded << pad(oneLine(cells.at(c)), widths.value(c));
                // Trailing blanks only: an empty first head keeps the columns in line.
                QString text = padded.join(QStringLiteral("  "));
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                return text;
            };
            if (!b.heads.isEmpty())
                out << line(b.heads);
            for (const QStringList& row : b.rows)
                out << line(row);
            break;
        }
        }
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int RenderReportPages(const ReportDocument& report, QPagedPaintDevice& device,
                      const ReportPageProgress& progress) {
    const QPageLayout layout = ReportPageLayout(report);
    // Orientation and margins are set first because the device's width and height, read below,
    // depend on them.
    device.setPageOrientation(layout.orientation());
    device.setPageMargins(layout.margins(), layout.units());

    QTextDocument doc;
    FillReportTextDocument(report, doc);
    // Laid out with the device's own resolution, so text, tables and pictures keep their sizes.
    doc.documentLayout()->setPaintDevice(&device);
    // The area inside the margins, in device pixels; every page shows exactly this much of the
    // document.
    const QSizeF body(device.width(), device.height());
    doc.setPageSize(body);
    const int pages = doc.pageCount();

    QPainter painter;
    // Fails with a DataError instead of painting nothing.
    if (!painter.begin(&device))
        throw DataError(QStringLiteral("Unable to start the report output"));
    for (int i = 0; i < pages; ++i) {
        // Progress reports the page number counted from one, before that page is drawn.
        if (progress)
            progress(i + 1);
        if (i > 0)
            device.newPage();
        painter.save();
        // For page i the painter is shifted up by i page heights and only that page's slice is
        // drawn: on a page 3000 high, the second page shows document rows 3000 to 6000 at the top
        // of the sheet.
        painter.translate(0, -i * body.height());
        doc.drawContents(&painter, QRectF(QPointF(0, i * body.height()), body));
        painter.restore();
    }
    painter.end();
    return pages;
}

void WriteReportFile(const ReportDocument& report, ReportFormat format, const QString& file,
                     const ReportPageProgress& progress) {
    // The whole report is made first and written in one piece: the file is complete or absent.
    QByteArray bytes;
    if (format == ReportFormat::Pdf) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer lives in its own scope, so it is destroyed before the buffer is closed
            // and its bytes are checked.
            QPdfWriter writer(&buffer);
            // At 300 per inch the document is laid out with that resolution, as RenderReportPages
            // sets the writer as the layout's paint device.
            writer.setResolution(300);
            writer.setTitle(report.previewTitle);
            writer.setCreator(QStringLiteral("ZelmarSoftware"));
            writer.setPageLayout(ReportPageLayout(report));
            RenderReportPages(report, writer, progress);
        }
        buffer.close();
        // An empty buffer after rendering means no PDF was produced, and nothing is written.
        if (bytes.isEmpty())
            throw DataError(OutputFile::FailureText(file, QStringLiteral("the PDF could not be made")));
    } else {
        const QString content = format == ReportFormat::Html ? ReportToHtml(report) : ReportToText(report);
        // HTML and text are made in one step, so progress is reported once, as page 1.
        if (progress)
            progress(1);
        bytes = content.toUtf8();
    }
    // Write gives back a reason text on failure and an empty string on success; the reason becomes
    // the DataError message.
    if (const QString why = OutputFile::Write(file, bytes); !why.isEmpty())
        throw DataError(OutputFile::FailureText(file, why));
}
