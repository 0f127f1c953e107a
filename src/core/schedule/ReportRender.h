#pragma once
#include "ReportDocument.h"
#include <QImage>
#include <functional>

class QPagedPaintDevice;
class QTextDocument;

// Rendering of a report: to pages of a printer or PDF writer, to an HTML file or to plain
// text. All of it works without a display.

enum class ReportFormat { Pdf, Html, Text };
// "pdf", "html" or "txt" (any case); throws DataError on anything else.
ReportFormat ReportFormatFromName(const QString& name);

// Called with the number of each page as it is drawn (1 for the first).
using ReportPageProgress = std::function<void(int page)>;

// The page of a report: A4 in the report's orientation with 12 mm margins.
QPageLayout ReportPageLayout(const ReportDocument& report);

// The small picture of every title box: a diver-down flag, drawn so that no file can be missing.
QImage ReportTitlePicture();
// The picture of a stored path; a null image when the path is empty or the file cannot be read.
QImage LoadReportPicture(const QString& path);

// HTML of a whole page, self-contained for the title picture; stored pictures are linked by
// their file paths.
QString ReportToHtml(const ReportDocument& report);
QString ReportToText(const ReportDocument& report);

// Fills a text document with the report, its pictures registered as resources.
void FillReportTextDocument(const ReportDocument& report, QTextDocument& doc);

// Lays the report out for the device's pages and paints them; returns the number of pages.
// The orientation and margins of the device are set from the report. Throws DataError when the
// device cannot be painted on.
int RenderReportPages(const ReportDocument& report, QPagedPaintDevice& device,
                      const ReportPageProgress& progress = {});

// Writes the report to a file in the given format; throws DataError when the file cannot be written.
void WriteReportFile(const ReportDocument& report, ReportFormat format, const QString& file,
                     const ReportPageProgress& progress = {});
