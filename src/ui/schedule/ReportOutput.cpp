/*
 * Lets the user send a report to the printer, a preview or a file, then carries out that choice.
 * Run shows TfrmOutputOptions modally, reads the destination and its settings, and hands the
 * report to Preview, ToFile or ToPrinter. PrintDirect skips the dialog and goes to the default
 * printer. While pages are rendered or written, a StatusWindow on the stack shows the current page
 * and closes as it leaves scope.
 */
#include "ReportOutput.h"
#include "ScheduleWindows.h"
#include "app/Product.h"
#include "app/UiServices.h"
#include "data/DataError.h"
#include "schedule/ReportTexts.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// "Report Status" with the page being made; it goes when the output is done.
class StatusWindow {
public:
    StatusWindow(QWidget* parent, const QString& pattern) : m_pattern(pattern), m_dialog(parent) {
        m_dialog.setObjectName(QStringLiteral("dlgReportStatus"));
        m_dialog.setWindowTitle(ReportTexts::ReportStatus);
        // With no cancel button and a range of 0 to 0, this is a busy indicator the user cannot
        // stop; a minimum duration of 0 lets it appear on the first page instead of after a delay.
        m_dialog.setCancelButton(nullptr);
        m_dialog.setRange(0, 0);
        m_dialog.setMinimumDuration(0);
        m_dialog.setWindowModality(Qt::WindowModal);
    }
    // The callback holds this window, so it must only be used while the window lives. Each page
    // updates the label and processes events, so the label repaints while rendering holds the
    // thread.
    ReportPageProgress progress() {
        return [this](int page) {
            m_dialog.setLabelText(ReportTexts::PageText(m_pattern, page));
            m_dialog.show();
            QApplication::processEvents();
        };
    }

private:
    QString m_pattern;
    QProgressDialog m_dialog;
};

} // namespace

TfrmOutputOptions::TfrmOutputOptions(QWidget* parent)
    : QDialog(parent), m_group(new QButtonGroup(this)), m_format(new QComboBox(this)),
      m_copies(new QSpinBox(this)), m_collate(new QCheckBox(QStringLiteral("Collate"), this)) {
    setObjectName(QStringLiteral("frmOutputOptions"));
    setWindowTitle(ReportTexts::OutputOptions);
    auto* printer = new QRadioButton(QStringLiteral("Printer"), this);
    auto* preview = new QRadioButton(QStringLiteral("Preview"), this);
    auto* file = new QRadioButton(QStringLiteral("File"), this);
    printer->setObjectName(QStringLiteral("rbPrinter"));
    preview->setObjectName(QStringLiteral("rbPreview"));
    file->setObjectName(QStringLiteral("rbFile"));
    // The button ids are the Destination values, so destination() can cast checkedId straight
    // back.
    m_group->addButton(printer, int(Destination::Printer));
    m_group->addButton(preview, int(Destination::Preview));
    m_group->addButton(file, int(Destination::File));
    // Preview is checked from the start, and Run builds a new dialog each time, so every run opens
    // on Preview.
    preview->setChecked(true);
    m_format->setObjectName(QStringLiteral("cmbFileFormat"));
    m_format->addItem(ReportTexts::PdfRendererName, int(ReportFormat::Pdf));
    m_format->addItem(ReportTexts::HtmlRendererName, int(ReportFormat::Html));
    m_format->addItem(ReportTexts::TextRendererName, int(ReportFormat::Text));
    m_copies->setObjectName(QStringLiteral("spnCopies"));
    m_copies->setRange(1, 99);
    m_collate->setObjectName(QStringLiteral("chkCollate"));
    m_collate->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("btnsOutputOptions"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Format"), m_format);
    form->addRow(QStringLiteral("Copies"), m_copies);
    form->addRow(QString(), m_collate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printer);
    layout->addWidget(preview);
    layout->addWidget(file);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each click runs updateEnabled again, so only the controls of the chosen destination can be
    // changed.
    connect(m_group, &QButtonGroup::idClicked, this, [this] { updateEnabled(); });
    updateEnabled();
}

TfrmOutputOptions::Destination TfrmOutputOptions::destination() const {
    return Destination(m_group->checkedId());
}

void TfrmOutputOptions::setDestination(Destination d) {
    m_group->button(int(d))->setChecked(true);
    updateEnabled();
}

ReportFormat TfrmOutputOptions::fileFormat() const {
    return ReportFormat(m_format->currentData().toInt());
}

void TfrmOutputOptions::setFileFormat(ReportFormat f) {
    m_format->setCurrentIndex(m_format->findData(int(f)));
}

int TfrmOutputOptions::copies() const {
    return m_copies->value();
}

bool TfrmOutputOptions::collate() const {
    return m_collate->isChecked();
}

// Format applies only to File, and copies and collation only to Printer; the other controls stay
// visible but greyed.
void TfrmOutputOptions::updateEnabled() {
    m_format->setEnabled(destination() == Destination::File);
    m_copies->setEnabled(destination() == Destination::Printer);
    m_collate->setEnabled(destination() == Destination::Printer);
}

// The save dialog's filter is built from the format's renderer name and pattern. Semicolons become
// spaces, so a pattern "a;b" under name N gives "N (a b)", which the file dialog reads as two
// patterns.
QString ReportOutput::FilterOf(ReportFormat format) {
    const QString& name = format == ReportFormat::Pdf    ? ReportTexts::PdfRendererName
                          : format == ReportFormat::Html ? ReportTexts::HtmlRendererName
                                                         : ReportTexts::TextRendererName;
    const QString& pattern = format == ReportFormat::Pdf    ? ReportTexts::PdfPattern
                             : format == ReportFormat::Html ? ReportTexts::HtmlPattern
                                                            : ReportTexts::TextPattern;
    return QStringLiteral("%1 (%2)").arg(name, QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
}

// Returns false when either dialog is cancelled; preview and printer return true once they have
// run.
bool ReportOutput::Run(const ReportDocument& report) {
    TfrmOutputOptions options(m_parent);
    if (options.exec() != QDialog::Accepted)
        return false;
    switch (options.destination()) {
    case TfrmOutputOptions::Destination::Preview:
        Preview(report);
        return true;
    case TfrmOutputOptions::Destination::File: {
        const ReportFormat format = options.fileFormat();
        const QString file =
            QFileDialog::getSaveFileName(m_parent, report.previewTitle, QString(), FilterOf(format));
        // An empty name means the save dialog was cancelled, so nothing is written.
        if (file.isEmpty())
            return false;
        return ToFile(report, format, file);
    }
    case TfrmOutputOptions::Destination::Printer: {
        // High resolution output, with the dialog's copies and collation set on the printer before
        // rendering.
        QPrinter printer(QPrinter::HighResolution);
        printer.setCopyCount(options.copies());
        printer.setCollateCopies(options.collate());
        ToPrinter(report, printer);
        return true;
    }
    }
    return false;
}

void ReportOutput::PrintDirect(const ReportDocument& report) {
    // Built from the default printer's info, so no setup dialog appears and the user gives no copy
    // count.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    ToPrinter(report, printer);
}

void ReportOutput::ToPrinter(const ReportDocument& report, QPrinter& printer) {
    // The job name is set before rendering starts the job.
    printer.setDocName(ReportTexts::PrinterJobTitle);
    StatusWindow status(m_parent, ReportTexts::PrintingPage);
    RenderReportPages(report, printer, status.progress());
}

bool ReportOutput::ToFile(const ReportDocument& report, ReportFormat format, const QString& file) {
    // Only DataError is turned into a message and false; any other exception leaves ToFile.
    try {
        // Created inside the try, so if writing throws, unwinding closes the status window before
        // the error message appears.
        StatusWindow status(m_parent, ReportTexts::GeneratingPage);
        WriteReportFile(report, format, file, status.progress());
        return true;
    } catch (const DataError& e) {
        // The user chose this file: say which one could not be written and why.
        if (m_ui)
            m_ui->error(e.message());
        else
            QMessageBox::critical(m_parent, Product::WebAddress(), e.message());
        return false;
    }
}

void ReportOutput::Preview(const ReportDocument& report) {
    QPrinter printer(QPrinter::HighResolution);
    // The report's page layout is set before the dialog is built, so the preview pages take the
    // report's size and margins.
    printer.setPageLayout(ReportPageLayout(report));
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("dlgReportPreview"));
    dialog.setWindowTitle(report.previewTitle);
    // The preview asks for pages whenever it redraws, and each request renders the whole report
    // again. The lambda holds report by reference, which holds because exec returns before Preview
    // does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* p) { RenderReportPages(report, *p); });
    // The zoom is set on the dialog's inner preview widget when one is found; otherwise the dialog
    // keeps its own zoom. The setting is a percentage, so 150 would become a factor of 1.5.
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(ReportTexts::PreviewZoomPercent / 100.0);
    }
    dialog.exec();
}
