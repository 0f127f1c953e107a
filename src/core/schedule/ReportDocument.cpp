/*
 * Collects a report as an ordered list of content blocks and turns raw values into printed text.
 * Each builder method appends exactly one ReportBlock and returns the document, so calls can be
 * chained and the order of calls is the order the blocks print in. ReportValueText chooses the
 * wording from the value's type, and JoinLines tidies multi-line text such as addresses.
 */
#include "ReportDocument.h"
#include "app/DateTimeText.h"
#include "data/Dataset.h"
#include <QDateTime>

ReportDocument& ReportDocument::heading(const QString& text) {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Heading;
    b.text = text;
    blocks << b;
    return *this;
}

ReportDocument& ReportDocument::fields(const QList<ReportField>& f, int columns, const QString& caption) {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Fields;
    b.fields = f;
    // A zero or negative count becomes one column, so the renderers, which step through the fields
    // `columns` at a time, always move forward.
    b.columns = qMax(1, columns);
    b.caption = caption;
    blocks << b;
    return *this;
}

ReportDocument& ReportDocument::flags(const QList<ReportField>& f, int columns) {
    // This relies on fields() appending its block last, so blocks.last() is the block just made.
    fields(f, columns);
    blocks.last().wholeValues = true;
    return *this;
}

ReportDocument& ReportDocument::memo(const QString& text, const QString& caption) {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Memo;
    b.text = text;
    b.caption = caption;
    blocks << b;
    return *this;
}

ReportDocument& ReportDocument::pictures(const QStringList& paths) {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Pictures;
    b.picturePaths = paths;
    blocks << b;
    return *this;
}

ReportDocument& ReportDocument::chart(const QImage& image, const QString& caption, const QString& textForm) {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Chart;
    b.chart = image;
    b.caption = caption;
    b.text = textForm;
    blocks << b;
    return *this;
}

ReportDocument& ReportDocument::band(const QStringList& heads, const QList<QStringList>& rows,
                                     const QString& caption, const QList<int>& widths) {
    ReportBlock b;
    b.kind = ReportBlock::Kind::Band;
    b.heads = heads;
    b.rows = rows;
    b.caption = caption;
    b.widths = widths;
    blocks << b;
    return *this;
}

QString ReportValueText(const QVariant& value) {
    // A null or invalid value prints as an empty string, whatever its type.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A reader of a printed page reads words, not a programming language's values.
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    case QMetaType::QDateTime:
        return FormatDateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return FormatDateText(value.toDate());
    case QMetaType::Double:
        // Up to 15 significant digits with trailing zeros dropped, so 2.50 prints as "2.5".
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString ReportValue(const Dataset& ds, const FieldKey& field) {
    return ReportValueText(ds.value(field));
}

QString JoinLines(const QStringList& lines) {
    QStringList kept;
    // Lines are trimmed as well as filtered: for example {" 12 Harbour Road ", "", "  "} becomes
    // just "12 Harbour Road".
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            kept << l.trimmed();
    return kept.join(QLatin1Char('\n'));
}
