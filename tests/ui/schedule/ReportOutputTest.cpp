/*
 * Tests the ways a built report leaves the program: the output options dialog, writing to a file,
 * print preview and a printer. Each test gets a report store seeded by SeedReportRecords, builds a
 * report from its data module, and hands it to ReportOutput. The checks cover the progress window
 * shown while pages are made, the page count and text of the PDF written, the preview's title,
 * zoom and orientation, the printer job's name, and failing writes that must leave no file behind.
 */
#include "schedule/ReportOutput.h"
#include "../../core/schedule/ReportFixture.h"
#include "schedule/ReportTexts.h"
#include "schedule/Reports.h"
#include <QApplication>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <optional>

namespace {

struct ReportOutputTest : ::testing::Test {
    ReportStore store;
    // rec is seeded from store, which is declared first and so already exists.
    ReportRecords rec = SeedReportRecords(store);
};

TEST_F(ReportOutputTest, OptionsOfferPrinterPreviewAndThreeFileFormats) {
    TfrmOutputOptions options;
    EXPECT_EQ(options.windowTitle(), "Output Options");
    for (const char* name : {"rbPrinter", "rbPreview", "rbFile"})
        EXPECT_NE(options.findChild<QRadioButton*>(name), nullptr) << name;
    auto* formats = options.findChild<QComboBox*>("cmbFileFormat");
    ASSERT_NE(formats, nullptr);
    QStringList names;
    for (int i = 0; i < formats->count(); ++i)
        names << formats->itemText(i);
    EXPECT_EQ(names, (QStringList{"Adobe Acrobat (PDF)", "Web Page (HTML)", "Plain Text (TXT)"}));
    // Preview is the default destination, and the format list stays disabled until File is chosen.
    EXPECT_EQ(options.destination(), TfrmOutputOptions::Destination::Preview);
    EXPECT_FALSE(formats->isEnabled());
    options.findChild<QRadioButton*>("rbFile")->click();
    EXPECT_EQ(options.destination(), TfrmOutputOptions::Destination::File);
    EXPECT_TRUE(formats->isEnabled());
    formats->setCurrentIndex(1);
    EXPECT_EQ(options.fileFormat(), ReportFormat::Html);
    options.findChild<QRadioButton*>("rbPrinter")->click();
    EXPECT_TRUE(options.findChild<QSpinBox*>("spnCopies")->isEnabled());
    // The filter string is the format's name followed by its file patterns.
    EXPECT_EQ(ReportOutput::FilterOf(ReportFormat::Html), "Web Page (HTML) (*.html *.htm)");
}

TEST_F(ReportOutputTest, FileOutputShowsReportStatusWithThePage) {
    QWidget parent;
    parent.show();
    QStringList labels;
    // Watch the status window while the pages are made.
    QTimer spy;
    // The zero-interval timer fires each time the event loop runs while pages are made. It
    // collects each distinct label of the window titled Report Status.
    QObject::connect(&spy, &QTimer::timeout, [&] {
        for (QProgressDialog* d : parent.findChildren<QProgressDialog*>())
            if (d->windowTitle() == "Report Status" && !labels.contains(d->labelText()))
                labels << d->labelText();
    });
    spy.start(0);
    const QString file = QDir(store.folder.path()).filePath("log.pdf");
    ReportOutput(&parent).ToFile(BuildDiveLogReport(store.dm, rec.plan), ReportFormat::Pdf, file);
    QApplication::processEvents();
    EXPECT_TRUE(labels.contains("Generating page 1")) << labels.join('|').toStdString();
    // A one-page log proves the label for page 1 came from the only page.
    EXPECT_EQ(PdfPages(file), 1);
    EXPECT_TRUE(PdfText(file).contains("Dive Log"));
}

TEST_F(ReportOutputTest, PreviewOpensAt70PercentWithTheReportsTitle) {
    const ReportDocument doc = BuildBoatPlanReport(store.dm, "Sea Eagle", QDate(2026, 3, 5));
    QString title;
    qreal zoom = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int pages = 0;
    // Preview runs its dialog modally, so the checks are queued on a timer. The timer reads the
    // visible preview dialog and rejects it, which lets Preview return.
    QTimer::singleShot(200, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(w);
            if (!dlg || !dlg->isVisible())
                continue;
            title = dlg->windowTitle();
            if (auto* view = dlg->findChild<QPrintPreviewWidget*>()) {
                zoom = view->zoomFactor();
                orientation = view->orientation() == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait;
                pages = view->pageCount();
            }
            dlg->reject();
        }
    });
    ReportOutput().Preview(doc);
    EXPECT_EQ(title, "Zelmar Boat Plan");
    EXPECT_DOUBLE_EQ(zoom, 0.7);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    EXPECT_EQ(pages, 1);
}

TEST_F(ReportOutputTest, PrinterOutputNamesTheJobAndPrintsThePages) {
    // A printer that writes a PDF file stands in for a real one.
    QPrinter printer(QPrinter::HighResolution);
    const QString file = QDir(store.folder.path()).filePath("printed.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ReportOutput().ToPrinter(BuildEmergencyReport(store.dm, "Anna Borg", QDate(2026, 3, 5)), printer);
    EXPECT_EQ(printer.docName(), ReportTexts::PrinterJobTitle);
    EXPECT_TRUE(PdfText(file).contains("Emergency Information"));
}

// A report saved to a file is whole or absent: a full disk or a missing folder is said with the
// file and the reason, and no file (nor a temporary one) is left.
TEST_F(ReportOutputTest, AFileThatCannotBeWrittenIsSaidAndLeftAbsent) {
    const ReportDocument doc = BuildDiveLogReport(store.dm, rec.plan);
    const QString folder = QDir(store.folder.path()).filePath("reports");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = QDir(store.folder.path()).filePath("missing");
    // Three cases limit writes to 64 bytes and expect "File too large". The fourth writes into a
    // folder that does not exist.
    const struct {
        const char* name;
        ReportFormat format;
        QString file;
        QString reason;
        long long sizeLimit; // 0: none
    } cases[] = {
        {"pdf, full disk", ReportFormat::Pdf, folder + "/log.pdf", "File too large", 64},
        {"html, full disk", ReportFormat::Html, folder + "/log.html", "File too large", 64},
        {"txt, full disk", ReportFormat::Text, folder + "/log.txt", "File too large", 64},
        {"pdf, missing folder", ReportFormat::Pdf, missing + "/log.pdf",
         "the folder " + missing + " does not exist", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        bool written = true;
        {
            // The size limit exists only inside this block, while ToFile runs, and is removed
            // before the checks.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit > 0)
                limit.emplace(c.sizeLimit);
            // With no parent widget, the failure is reported through the recording interface.
            written = ReportOutput(nullptr, &ui).ToFile(doc, c.format, c.file);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(ui.said, QStringList{"error: Unable to write " + c.file + ": " + c.reason});
        EXPECT_FALSE(QFileInfo::exists(c.file));
    }
    // The listing includes hidden and system files, so an empty folder shows that no temporary
    // file was left by any case.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
}

} // namespace
