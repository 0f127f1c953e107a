/*
 * Builds the setup screen's Tables page on one grid. The left columns hold the import: a name, the
 * repetitive-dive hours, three CSV files with an error counter each, a log and two progress bars.
 * A second grid sits to the right with export, rename, delete and spreadsheet controls. Each
 * button passes the page's fields to the table-set functions, and import, rename and an
 * uncancelled delete then refill the three set lists. A PageObserver drives the bars and counters
 * while an import runs. Reset() returns the page to its starting look.
 */
#include "TablesPage.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "data/DataFailure.h"
#include "app/UiServices.h"
#include "store/RDPDataModule.h"
#include "tables/DiveTableExport.h"
#include "tables/DiveTableImport.h"
#include "tables/TableSetStore.h"
#include "widgets/BuddyLabel.h"
#include "widgets/FileNameEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared style sheets: Yellow for section headers and notices, Accent for field captions, hints
// and check boxes.
const char* const Yellow = "color: yellow;";
const char* const Accent = "color: #9DB9EB;";

// An empty name leaves the label without an object name, as with the captions that nameFields
// later finds by their text.
QLabel* MakeLabel(const QString& name, const QString& text, const char* style, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setStyleSheet(QLatin1String(style));
    return l;
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class W> W* Named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Shows the import's progress on the page's bars and counters.
class PageObserver : public TableImportObserver {
public:
    // fileDone indexes counters by file number, so their order must match the import's file order.
    // Import passes them as RDP, surface interval, residual nitrogen. The widgets in shown are
    // made visible when an import starts.
    PageObserver(UiServices& ui, QProgressBar* progress, QProgressBar* overall, QList<QLabel*> counters,
                 QList<QWidget*> shown)
        : m_ui(ui), m_progress(progress), m_overall(overall), m_counters(counters), m_shown(shown) {}
    // Shows the error labels and bars, then zeroes every counter and both bars, so a second import
    // starts from nothing.
    void importStarted() override {
        for (QWidget* w : m_shown)
            w->show();
        for (QLabel* l : m_counters)
            l->setText(QStringLiteral("0"));
        m_progress->setValue(0);
        m_overall->setValue(0);
    }
    // The maximum is kept at least 1 so that an empty file gives the range 0..1. A 0..0 range
    // would make QProgressBar show a busy indicator.
    void fileStarted(int lineCount) override { m_progress->setMaximum(std::max(lineCount, 1)); }
    // Events are processed only at every 500th line (positions 500, 1000, …), which keeps the
    // window repainting without paying for it on each line.
    void lineDone(int position) override {
        m_progress->setValue(position);
        if (position % 500 == 0)
            m_ui.processEvents();
    }
    // file is zero-based. After file 0 the overall bar shows 1 of the maximum of 3 set in
    // buildImport, and after file 2 it is full.
    void fileDone(int file, int errorCount) override {
        m_counters.at(file)->setText(QString::number(errorCount));
        m_overall->setValue(file + 1);
        m_ui.processEvents();
    }
    // Only the bars are hidden at the end. The counters and the "format errors" label stay visible
    // with the results.
    void importFinished() override {
        m_progress->hide();
        m_overall->hide();
    }

private:
    UiServices& m_ui;
    QProgressBar* m_progress;
    QProgressBar* m_overall;
    QList<QLabel*> m_counters;
    QList<QWidget*> m_shown;
};
} // namespace

// The order matters: both builders run before the row stretch and nameFields, because those read
// rowCount and search the child labels. The connections come last because the buttons and combo
// boxes must exist by then.
TablesPage::TablesPage(TdtmRDP& rdp, TdtmMain& main, UiServices& ui, const AppPaths& paths, QWidget* parent)
    : QWidget(parent), m_rdp(rdp), m_main(main), m_ui(ui), m_paths(paths) {
    setObjectName(QStringLiteral("TablesPage"));
    auto* grid = new QGridLayout(this);
    buildImport(grid);
    buildMaintenance(grid);
    // The stretch goes on the first unused row, which pushes every used row to the top of the
    // page.
    grid->setRowStretch(grid->rowCount(), 1);
    nameFields();
    connect(btnImport, &QPushButton::clicked, this, &TablesPage::Import);
    connect(btnExport, &QPushButton::clicked, this, &TablesPage::Export);
    connect(btnRename, &QPushButton::clicked, this, &TablesPage::Rename);
    connect(btnDelete, &QPushButton::clicked, this, &TablesPage::Delete);
    connect(btnExcel, &QPushButton::clicked, this, &TablesPage::OpenSpreadsheet);
    // Picking a set to delete checks at once whether it may be deleted. RefillLists blocks this
    // signal while it rebuilds the list.
    connect(cmbDelete, &QComboBox::currentIndexChanged, this, &TablesPage::deleteChosen);
}

// Each field is named by the caption beside it, for screen readers.
void TablesPage::nameFields() {
    // Each caption must equal the text of a label made in buildImport or buildMaintenance. If one
    // side changes and the other does not, the field is silently left unnamed.
    const QList<QPair<QString, QWidget*>> pairs{
        {QStringLiteral("Import Table"), edtImportTable},
        {QStringLiteral("Max hours for repetitive dive"), edtRepDiveHours},
        {QStringLiteral("RDP Matrix"), edtRDP},
        {QStringLiteral("Surface Interval"), edtSINT},
        {QStringLiteral("Residual Nitrogen"), edtRNT},
        {QStringLiteral("Table"), cmbExport},
        {QStringLiteral("Path"), edtExportPath},
        {QStringLiteral("Rename Dive Table from :"), cmbRename},
        {QStringLiteral("Rename Dive Table to :"), edtRenameTo},
        {QStringLiteral("Delete Table"), cmbDelete}};
    // Every label whose text matches is passed to NameByLabel, so if two labels matched, the later
    // one would become the buddy.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (const auto& [caption, field] : pairs)
        for (QLabel* l : labels)
            if (l->text() == caption)
                NameByLabel(l, field);
    // The arrows beside the hours and the import's log have no caption of their own.
    updRepDiveHours->setAccessibleName(QStringLiteral("Max hours for repetitive dive"));
    memErrors->setAccessibleName(QStringLiteral("Import errors"));
}

// The export folder: an edit with a browse button for a folder.
QLineEdit* TablesPage::folderEdit(const QString& name, const QString& caption, QWidget** row) {
    // The whole row comes back through row so the caller can place the edit and its button
    // together. Only the edit is returned, because that is what is read.
    auto* box = new QWidget(this);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = Named(new QLineEdit(box), name);
    auto* browse = Named(new QToolButton(box), name + QStringLiteral("Browse"));
    browse->setText(QStringLiteral("..."));
    h->addWidget(edit);
    h->addWidget(browse);
    connect(browse, &QToolButton::clicked, this, [this, edit, caption] {
        // The dialog opens at the edit's current text. A cancelled dialog returns an empty string,
        // which leaves the edit unchanged.
        const QString picked = QFileDialog::getExistingDirectory(this, caption, edit->text());
        if (!picked.isEmpty())
            edit->setText(QDir::toNativeSeparators(picked));
    });
    *row = box;
    return edit;
}

void TablesPage::buildImport(QGridLayout* grid) {
    grid->addWidget(MakeLabel(QStringLiteral("lblHeaderImport"), QStringLiteral("Import"), Yellow, this), 0,
                    0);
    grid->addWidget(MakeLabel({}, QStringLiteral("Import Table"), Accent, this), 1, 0);
    edtImportTable = Named(new QLineEdit(this), QStringLiteral("edtImportTable"));
    edtImportTable->setMaxLength(255);
    grid->addWidget(edtImportTable, 1, 1);
    auto* info = MakeLabel(QStringLiteral("lblInfo"),
                           QStringLiteral("Please give the table a unique name to use within the application"),
                           Accent, this);
    info->setWordWrap(true); // the column is narrower than the hint
    grid->addWidget(info, 2, 1, 1, 2);

    grid->addWidget(MakeLabel({}, QStringLiteral("Max hours for repetitive dive"), Accent, this), 3, 0);
    auto* hours = new QHBoxLayout;
    // The edit starts at "6", matching the spin box, and each spin box change is copied into the
    // edit. Typing in the edit does not move the spin box, and Import reads the edit's text.
    edtRepDiveHours = Named(new QLineEdit(QStringLiteral("6"), this), QStringLiteral("edtRepDiveHours"));
    edtRepDiveHours->setToolTip(QStringLiteral(
        "dives that have a surface interval less than this value are classed as a repetitive dive"));
    edtRepDiveHours->setMaximumWidth(50);
    updRepDiveHours = Named(new QSpinBox(this), QStringLiteral("updRepDiveHours"));
    updRepDiveHours->setRange(0, 48);
    updRepDiveHours->setValue(6);
    // The spin box is kept 20 wide so only its arrows show beside the edit; its range is 0 to 48.
    updRepDiveHours->setFixedWidth(20);
    updRepDiveHours->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    connect(updRepDiveHours, &QSpinBox::valueChanged, this,
            [this](int v) { edtRepDiveHours->setText(QString::number(v)); });
    hours->addWidget(edtRepDiveHours);
    hours->addWidget(updRepDiveHours);
    hours->addStretch();
    grid->addLayout(hours, 3, 1);

    // This table drives the three file rows. Each entry gives a caption, object names and the
    // addresses of the members to fill, so the loop assigns edtRDP/lblRDPError and so on.
    const struct {
        const char* caption;
        const char* edit;
        const char* counter;
        FileNameEdit** target;
        QLabel** counterLabel;
    } files[] = {{"RDP Matrix", "edtRDP", "lblRDPError", &edtRDP, &lblRDPError},
                 {"Surface Interval", "edtSINT", "lblSINTError", &edtSINT, &lblSINTError},
                 {"Residual Nitrogen", "edtRNT", "lblRNTError", &edtRNT, &lblRNTError}};
    // The file rows take grid rows 4, 5 and 6, so r ends at 7. The log then takes row 7, the bars
    // rows 8 and 9, and the Import button row 10.
    int r = 4;
    for (const auto& f : files) {
        grid->addWidget(MakeLabel({}, QLatin1String(f.caption), Accent, this), r, 0);
        *f.target = new FileNameEdit(QLatin1String(f.edit), this);
        (*f.target)->setDialogTitle(QLatin1String(f.caption));
        (*f.target)->setNameFilter(QStringLiteral("CSV files (*.csv)"));
        grid->addWidget(*f.target, r, 1);
        *f.counterLabel = MakeLabel(QLatin1String(f.counter), QStringLiteral("0"), "color: red;", this);
        (*f.counterLabel)->hide();
        grid->addWidget(*f.counterLabel, r, 2);
        ++r;
    }
    lblErrors = MakeLabel(QStringLiteral("lblErrors"), QStringLiteral("format errors"), "color: red;", this);
    lblErrors->hide();
    // Row 3, column 2 puts "format errors" directly above the three counters in rows 4 to 6, as
    // their heading.
    grid->addWidget(lblErrors, 3, 2);
    memErrors = Named(new QPlainTextEdit(this), QStringLiteral("memErrors"));
    memErrors->setReadOnly(true);
    memErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memErrors->setStyleSheet(QStringLiteral("color: red;"));
    // Room for several lines of the import's log.
    memErrors->setMinimumHeight(memErrors->fontMetrics().lineSpacing() * 8);
    grid->addWidget(memErrors, r++, 0, 1, 3);
    barProgress = Named(new QProgressBar(this), QStringLiteral("barProgress"));
    barOverall = Named(new QProgressBar(this), QStringLiteral("barOverall"));
    // One step per file, matching the file + 1 set in PageObserver::fileDone.
    barOverall->setMaximum(3);
    barProgress->hide();
    barOverall->hide();
    grid->addWidget(barProgress, r++, 0, 1, 3);
    grid->addWidget(barOverall, r++, 0, 1, 3);
    btnImport = Named(new QPushButton(QStringLiteral("Import"), this), QStringLiteral("btnImport"));
    grid->addWidget(btnImport, r, 0);
    auto* info2 = MakeLabel(
        QStringLiteral("lblInfo2"),
        QStringLiteral(
            "The files must be in the format of the provided spreadsheet template or of an exported "
            "table (CSV). Only basic formatting checks are made: you are responsible for the data."),
        Yellow, this);
    info2->setWordWrap(true);
    grid->addWidget(info2, r, 1, 1, 2);
}

// This column is its own grid, attached at column 3 and spanning every row the grid has so far. It
// must therefore run after buildImport, whose rows decide that span.
void TablesPage::buildMaintenance(QGridLayout* grid) {
    auto* box = new QGridLayout;
    int r = 0;
    box->addWidget(MakeLabel(QStringLiteral("lblHeaderExport"), QStringLiteral("Export"), Yellow, this), r++,
                   0);
    box->addWidget(MakeLabel(QStringLiteral("lblExportTable"), QStringLiteral("Table"), Accent, this), r, 0);
    cmbExport = Named(new QComboBox(this), QStringLiteral("cmbExport"));
    box->addWidget(cmbExport, r++, 1);
    box->addWidget(MakeLabel(QStringLiteral("lblExportPath"), QStringLiteral("Path"), Accent, this), r, 0);
    QWidget* row = nullptr;
    edtExportPath = folderEdit(QStringLiteral("edtExportPath"), QStringLiteral("Select Directory"), &row);
    box->addWidget(row, r++, 1);
    auto* checks = new QVBoxLayout; // one under the other: side by side they do not fit the column
    chkRDP = Named(new QCheckBox(QStringLiteral("RDP Matrix"), this), QStringLiteral("chkRDP"));
    chkSurfaceInt =
        Named(new QCheckBox(QStringLiteral("Surface Interval"), this), QStringLiteral("chkSurfaceInt"));
    chkRNT = Named(new QCheckBox(QStringLiteral("Residual Nitrogen"), this), QStringLiteral("chkRNT"));
    for (QCheckBox* c : {chkRDP, chkSurfaceInt, chkRNT}) {
        c->setChecked(true);
        c->setStyleSheet(QLatin1String(Accent));
        checks->addWidget(c);
    }
    box->addLayout(checks, r++, 1);
    btnExport = Named(new QPushButton(QStringLiteral("Export"), this), QStringLiteral("btnExport"));
    box->addWidget(btnExport, r++, 1);

    box->addWidget(MakeLabel(QStringLiteral("lblHeaderRename"), QStringLiteral("Rename Table"), Yellow, this),
                   r++, 0);
    box->addWidget(
        MakeLabel(QStringLiteral("lblRenameFrom"), QStringLiteral("Rename Dive Table from :"), Accent, this),
        r, 0);
    cmbRename = Named(new QComboBox(this), QStringLiteral("cmbRename"));
    box->addWidget(cmbRename, r++, 1);
    box->addWidget(
        MakeLabel(QStringLiteral("lblRenameTo"), QStringLiteral("Rename Dive Table to :"), Accent, this), r,
        0);
    edtRenameTo = Named(new QLineEdit(this), QStringLiteral("edtRenameTo"));
    box->addWidget(edtRenameTo, r++, 1);
    btnRename = Named(new QPushButton(QStringLiteral("Rename"), this), QStringLiteral("btnRename"));
    box->addWidget(btnRename, r++, 1);

    box->addWidget(MakeLabel(QStringLiteral("lblHeaderDelete"), QStringLiteral("Delete Table"), Yellow, this),
                   r++, 0);
    cmbDelete = Named(new QComboBox(this), QStringLiteral("cmbDelete"));
    box->addWidget(cmbDelete, r++, 1);
    lblDeleteInfo = MakeLabel(QStringLiteral("lblDeleteInfo"), QString(), Yellow, this);
    lblDeleteInfo->hide();
    box->addWidget(lblDeleteInfo, r++, 1);
    btnDelete = Named(new QPushButton(QStringLiteral("DELETE"), this), QStringLiteral("btnDelete"));
    // DELETE stays disabled until deleteChosen accepts a chosen set.
    btnDelete->setEnabled(false);
    box->addWidget(btnDelete, r++, 1);

    box->addWidget(
        MakeLabel(QStringLiteral("lblHeaderExcel"), QStringLiteral("Launch Excel Editor"), Yellow, this), r++,
        0);
    btnExcel = Named(new QPushButton(QStringLiteral("GO"), this), QStringLiteral("btnExcel"));
    box->addWidget(btnExcel, r++, 1);
    // rowCount() here is the row count left by buildImport, so the maintenance column runs
    // alongside the full import column.
    grid->addLayout(box, 0, 3, grid->rowCount(), 1);
}

// Used each time the setup screen shows the page. Results of an earlier import are hidden and
// cleared before the lists are reloaded.
void TablesPage::Reset() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblErrors, lblRDPError, lblSINTError, lblRNTError,
                                                      barProgress, barOverall})
        w->hide();
    for (QLabel* l : {lblRDPError, lblSINTError, lblRNTError})
        l->setText(QStringLiteral("0"));
    memErrors->clear();
    RefillLists();
}

// If reading the names throws a DataError, names stays empty, so the three lists end up empty
// instead of stale.
void TablesPage::RefillLists() {
    QStringList names;
    try {
        names = TableSetStore::SetNames(m_rdp);
    } catch (const DataError&) {
    }
    for (QComboBox* c : {cmbExport, cmbRename, cmbDelete}) {
        // Without the blocker, clearing cmbDelete would fire currentIndexChanged and run
        // deleteChosen on a half-built list.
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(names);
        // Index -1 leaves no set chosen. Because deleteChosen did not run, the delete button and
        // notice are reset by hand below.
        c->setCurrentIndex(-1);
    }
    btnDelete->setEnabled(false);
    lblDeleteInfo->hide();
}

// The log is cleared first so only this run's messages appear. The hours go into the request as
// the edit's text, not the spin box value.
void TablesPage::Import() {
    memErrors->clear();
    PageObserver observer(m_ui, barProgress, barOverall, {lblRDPError, lblSINTError, lblRNTError},
                          {lblErrors, lblRDPError, lblSINTError, lblRNTError, barProgress, barOverall});
    const TableImportRequest request{edtImportTable->text(), edtRepDiveHours->text(), edtRDP->text(),
                                     edtSINT->text(), edtRNT->text()};
    TableImportResult result;
    try {
        result = ImportDiveTables(m_rdp, m_ui, request, &observer);
    } catch (const DataError& e) {
        // The unit was rolled back: nothing of the set is in the store.
        result.log << e.message();
        // On this path importFinished is called here so the bars are hidden as after a finished
        // import.
        observer.importFinished();
    }
    memErrors->setPlainText(result.log.join(QLatin1Char('\n')));
    // The lists are refilled on both paths, success or error.
    RefillLists();
}

void TablesPage::Export() {
    // With nothing chosen in cmbExport, setId stays 1. Otherwise it is looked up from the shown
    // name.
    int setId = 1;
    if (cmbExport->currentIndex() >= 0)
        setId = TableSetStore::SetIdByName(m_rdp, cmbExport->currentText(), true);
    TableExportChoice choice;
    choice.rdp = chkRDP->isChecked();
    choice.sint = chkSurfaceInt->isChecked();
    choice.rnt = chkRNT->isChecked();
    ExportDiveTables(m_rdp, m_ui, setId, edtExportPath->text(), choice);
}

void TablesPage::Rename() {
    // The edit is cleared and the lists refilled after every call, whatever RenameSet did with the
    // names.
    TableSetStore::RenameSet(m_rdp, m_ui, cmbRename->currentText(), edtRenameTo->text());
    edtRenameTo->clear();
    RefillLists();
}

// DELETE starts disabled and the notice hidden. A non-empty info text is shown and keeps DELETE
// off. Empty info enables DELETE only when an entry is selected, so the -1 index left by a refill
// never enables it.
void TablesPage::deleteChosen() {
    btnDelete->setEnabled(false);
    lblDeleteInfo->hide();
    try {
        const QString info = TableSetStore::DeleteInfo(m_rdp, m_main, cmbDelete->currentText());
        if (!info.isEmpty()) {
            lblDeleteInfo->setText(info);
            lblDeleteInfo->show();
        } else if (cmbDelete->currentIndex() >= 0) {
            btnDelete->setEnabled(true);
        }
    } catch (const DataError& e) {
        // The choice cannot be checked: DELETE stays disabled.
        IgnoreCaught(QStringLiteral("Tables -> Delete choice"), e);
    }
}

void TablesPage::Delete() {
    // A visible notice means deleteChosen refused the chosen set. DELETE is disabled then, and
    // this check also stops a direct call to Delete.
    if (!lblDeleteInfo->isHidden())
        return;
    bool cancelled = false;
    TableSetStore::DeleteSet(m_rdp, m_main, m_ui, cmbDelete->currentText(), &cancelled);
    if (cancelled)
        return; // the choice stays, ready for another try
    // The lists are reloaded so the deleted set disappears from all three combo boxes.
    RefillLists();
}

void TablesPage::OpenSpreadsheet() {
    // Our own template in an open format; a desktop without a program for it reports nothing.
    m_ui.openWithDesktop(m_paths.companion(QStringLiteral("DATA\\CreateRDP.fods")));
}
