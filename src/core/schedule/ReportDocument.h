#pragma once
#include "data/Names.h"
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;

// A printed report as plain content, built from datasets and rendered by ReportRender into
// pages, HTML or text. Nothing here knows how it is drawn.

// A fixed label followed by its value.
struct ReportField {
    QString label;
    QString value;
};

struct ReportBlock {
    enum class Kind {
        Fields,   // label/value pairs laid out `columns` pairs to a line
        Memo,     // a boxed block of free text, with an optional caption
        Pictures, // pictures from stored paths; missing or unreadable ones are left out
        Band,     // a table with column heads and one line per row, with an optional caption
        Heading,  // a line of emphasised text
        Chart     // a drawn picture with a caption; `text` stands for it in the text form
    };
    Kind kind = Kind::Fields;
    QString caption;
    QList<ReportField> fields;
    int columns = 2;
    bool wholeValues = false; // short values (yes/no) that never wrap
    QString text;
    QStringList picturePaths;
    QImage chart;
    QStringList heads;
    QList<QStringList> rows;
    QList<int> widths; // per column of a band, in percent of the page width; empty: by content
};

class ReportDocument {
public:
    QString title;        // in the title box, beside the small picture
    QString subtitle;     // the record the report is about, under the title
    QString note;         // a line in small type under the subtitle ("printed 12 December 2026")
    QString previewTitle; // caption of the preview window and the printer's job
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<ReportBlock> blocks;

    ReportDocument& heading(const QString& text);
    ReportDocument& fields(const QList<ReportField>& fields, int columns = 2, const QString& caption = {});
    // Many yes/no pairs to a line; their values stay whole however narrow the columns get.
    ReportDocument& flags(const QList<ReportField>& fields, int columns);
    ReportDocument& memo(const QString& text, const QString& caption = {});
    ReportDocument& pictures(const QStringList& paths);
    ReportDocument& chart(const QImage& image, const QString& caption, const QString& textForm);
    ReportDocument& band(const QStringList& heads, const QList<QStringList>& rows,
                         const QString& caption = {}, const QList<int>& widths = {});
};

// A value as the report prints it: null as nothing, yes/no as "true" or "false", date-times in
// the user's short date format with the time, money and numbers as the dataset gives them.
QString ReportValueText(const QVariant& value);
// The current row's value of a field, printed as above.
QString ReportValue(const Dataset& ds, const FieldKey& field);
// Lines of text joined with line breaks, leaving out empty ones (addresses).
QString JoinLines(const QStringList& lines);
