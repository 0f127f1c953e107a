/*
 * Builds the dive-table viewer: combo boxes choose the table set, table type, measurement and
 * breathing mix, and eight CrosstabGridViews show the grids held in m_state. A combo change goes
 * into m_state, and ChangeTables then asks the state which grids to show, resets the matrix
 * selections when a matrix was read, and repaints the state and every view. Each cell selection is
 * turned into a CellExplanation by ExplainMatrixCell or ExplainValueCell, and apply writes it to
 * the selection labels and an optional message callback. An event filter steps the matrices by
 * grid row and mirrors selection between paired residual-nitrogen and bottom-time grids.
 */
#include "RDPGrid.h"
#include "CrosstabGridView.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include "tables/RDPGridState.h"
#include "widgets/BuddyLabel.h"
#include "widgets/FieldLabel.h"
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {
// These values index the kinds table in valueCellSelected, so their order must match it. KindMaxBt
// (2), for example, picks ValueGridKind::MaxBt.
enum ValueKind { KindRntMetric, KindRntImperial, KindMaxBt, KindSurfaceInterval };

// The colour is set through a style sheet, which overrides the palette text colour for this label
// only.
QLabel* MakeLabel(const QString& name, const QString& text, const QString& colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return l;
}

QComboBox* MakeCombo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}
} // namespace

// m_state must be built before buildControls, because each view keeps a reference to one of the
// state's grids. The first table set is read only after the views exist.
TfrmRDPGrid::TfrmRDPGrid(TdtmRDP& rdp, UiServices& ui, const QColor& windowColour, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_windowColour(windowColour), m_state(rdp) {
    setObjectName(QStringLiteral("frmRDPGrid"));
    AddTrace(QStringLiteral("RDP Grid -> Form Creation"));
    buildControls();
    m_state.ReadFirstTableSet();
    // Without autoFillBackground the Window palette colour would not be painted behind the child
    // widgets.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_windowColour);
    setPalette(pal);
}

void TfrmRDPGrid::buildControls() {
    const QString accent = QStringLiteral("#9DB9EB");
    auto* top = new QHBoxLayout;
    cmbDiveTable = MakeCombo(QStringLiteral("cmbDiveTable"), this);
    cmbDiveTable->setMinimumWidth(200);
    cmbTableType = MakeCombo(QStringLiteral("cmbTableType"), this);
    cmbTableType->addItems(
        {QStringLiteral("RDP Matrix"), QStringLiteral("Surface Interval"), QStringLiteral("RNT / Max BT")});
    cmbMeasure = MakeCombo(QStringLiteral("cmbMeasure"), this);
    cmbMeasure->addItems({QStringLiteral("Metric"), QStringLiteral("Imperial")});
    cmbEANx = MakeCombo(QStringLiteral("cmbEANx"), this);
    // The mix box is editable only so that OpenViewer can show the stored mix as edit text. It
    // stays disabled, so the user cannot change it.
    cmbEANx->setEditable(true);
    cmbEANx->setEnabled(false);
    // The two lists without a caption are named by what they choose; the others by their labels.
    NameField(cmbDiveTable, QStringLiteral("Dive Table"));
    NameField(cmbTableType, QStringLiteral("Table Type"));
    top->addWidget(cmbDiveTable);
    top->addWidget(cmbTableType);
    QLabel* lblMeasure = MakeLabel(QStringLiteral("lblMeasure"), QStringLiteral("Measurement"), accent, this);
    NameByLabel(lblMeasure, cmbMeasure);
    top->addWidget(lblMeasure);
    top->addWidget(cmbMeasure);
    QLabel* lblEANx = MakeLabel(QStringLiteral("lblEANx"), QStringLiteral("Breathing Mix %"), accent, this);
    NameByLabel(lblEANx, cmbEANx);
    top->addWidget(lblEANx);
    top->addWidget(cmbEANx);
    top->addStretch();

    lblDiveSelection =
        MakeLabel(QStringLiteral("lblDiveSelection"), QStringLiteral("..."), QStringLiteral("white"), this);
    lblDiveSelection2 =
        MakeLabel(QStringLiteral("lblDiveSelection2"), QStringLiteral("..."), QStringLiteral("white"), this);
    lblRNT = MakeLabel(QStringLiteral("lblRNT"), QStringLiteral("Residual Nitrogen"),
                       QStringLiteral("yellow"), this);
    lblMaxBT = MakeLabel(QStringLiteral("lblMaxBT"), QStringLiteral("Maximum Bottom Time"),
                         QStringLiteral("yellow"), this);

    // One view for each of the state's grids, in the order of RDPGridId.
    const char* const gridNames[RDPGridCount] = {"grdRDP",  "grdRDPImp", "grdMSInt", "grdISInt",
                                                 "grdMRNT", "grdMRNTBT", "grdIRNT",  "grdIRNTBT"};
    for (int i = 0; i < RDPGridCount; ++i)
        m_views[i] = new CrosstabGridView(QLatin1String(gridNames[i]), m_state.grid(RDPGridId(i)), this);
    grdRDP = view(RDPGridId::MatrixMetric);
    grdRDPImp = view(RDPGridId::MatrixImperial);
    grdMSInt = view(RDPGridId::SurfaceIntervalMetric);
    grdISInt = view(RDPGridId::SurfaceIntervalImperial);
    grdMRNT = view(RDPGridId::RntMetric);
    grdMRNTBT = view(RDPGridId::MaxBtMetric);
    grdIRNT = view(RDPGridId::RntImperial);
    grdIRNTBT = view(RDPGridId::MaxBtImperial);
    // Only the two matrices hide their even grid rows. The value grids show every row.
    grdRDP->hideMarkRows(true);
    grdRDPImp->hideMarkRows(true);
    // A grid is named by its title: the table type it shows, in its measurement.
    const std::pair<CrosstabGridView*, const char*> titles[] = {
        {grdRDP, "RDP Matrix metric"},           {grdRDPImp, "RDP Matrix imperial"},
        {grdMSInt, "Surface Interval metric"},   {grdISInt, "Surface Interval imperial"},
        {grdMRNT, "Residual Nitrogen metric"},   {grdIRNT, "Residual Nitrogen imperial"},
        {grdMRNTBT, "Maximum Bottom Time metric"}, {grdIRNTBT, "Maximum Bottom Time imperial"}};
    for (const auto& [grid, title] : titles)
        grid->setAccessibleName(QLatin1String(title));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblDiveSelection);
    layout->addWidget(lblDiveSelection2);
    layout->addWidget(lblRNT);
    // All eight grids sit in one column under their labels. showGrids hides the ones that do not
    // belong to the current table type and measurement.
    for (CrosstabGridView* g : {grdMRNT, grdIRNT})
        layout->addWidget(g);
    layout->addWidget(lblMaxBT);
    for (CrosstabGridView* g : {grdMRNTBT, grdIRNTBT, grdRDP, grdRDPImp, grdMSInt, grdISInt})
        layout->addWidget(g);
    layout->addStretch();

    // Every grid shows the same Info menu at the right-clicked point, mapped to screen
    // coordinates. Each grid also takes the window colour for its empty cells.
    for (CrosstabGridView* g :
         {grdRDP, grdRDPImp, grdMSInt, grdISInt, grdMRNT, grdMRNTBT, grdIRNT, grdIRNTBT}) {
        g->setWindowColour(m_windowColour);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& p) { mnuTables->popup(g->mapToGlobal(p)); });
    }
    // The matrices pass a metric flag. The value grids pass a ValueKind, and both bottom-time
    // grids and both surface-interval grids share one kind regardless of measurement.
    connect(grdRDP, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { matrixCellSelected(grdRDP, c, r, true); });
    connect(grdRDPImp, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { matrixCellSelected(grdRDPImp, c, r, false); });
    connect(grdMRNT, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { valueCellSelected(grdMRNT, KindRntMetric, c, r); });
    connect(grdIRNT, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { valueCellSelected(grdIRNT, KindRntImperial, c, r); });
    connect(grdMRNTBT, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { valueCellSelected(grdMRNTBT, KindMaxBt, c, r); });
    connect(grdIRNTBT, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { valueCellSelected(grdIRNTBT, KindMaxBt, c, r); });
    connect(grdMSInt, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { valueCellSelected(grdMSInt, KindSurfaceInterval, c, r); });
    connect(grdISInt, &CrosstabGridView::cellSelected, this,
            [this](int c, int r) { valueCellSelected(grdISInt, KindSurfaceInterval, c, r); });
    // Key presses go to the table widget itself, so the matrices are filtered there. Mouse moves
    // arrive at the viewport, which also needs mouse tracking so that moves without a pressed
    // button are delivered.
    for (CrosstabGridView* g : {grdRDP, grdRDPImp})
        g->installEventFilter(this);
    for (CrosstabGridView* g : {grdMRNT, grdMRNTBT, grdIRNT, grdIRNTBT}) {
        g->viewport()->setMouseTracking(true);
        g->viewport()->installEventFilter(this);
    }

    mnuTables = new QMenu(this);
    mnuTables->setObjectName(QStringLiteral("mnuTables"));
    QAction* info = mnuTables->addAction(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("mnuInfo"));
    connect(info, &QAction::triggered, this, [this] { m_ui.information(RDPGridTexts::Info); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuTables->popup(mapToGlobal(p)); });

    // The table-type and measurement boxes write their index into the state before ChangeTables
    // reads their current texts.
    connect(cmbDiveTable, &QComboBox::currentIndexChanged, this, &TfrmRDPGrid::diveTableChosen);
    connect(cmbTableType, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.setTableTypeIndex(i);
        ChangeTables();
    });
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.setMeasureIndex(i);
        ChangeTables();
    });
}

// Fills the lists from the state and renders the viewer. cmbDiveTable is refilled with its signals
// blocked, so clearing and adding items does not call diveTableChosen. The measurement and type
// boxes are also set while blocked, so ChangeTables runs once after both are set.
void TfrmRDPGrid::OpenViewer() {
    BusyCursor busy(m_ui);
    m_state.Open();
    {
        const QSignalBlocker block(cmbDiveTable);
        cmbDiveTable->clear();
        cmbDiveTable->addItems(m_state.tableSetNames());
        cmbDiveTable->setCurrentIndex(m_state.tableSetListIndex());
    }
    cmbEANx->clear();
    cmbEANx->addItems(m_state.breathingMixes());
    // The stored mix is shown as edit text only when the state reports that breathing mixes were
    // read.
    if (m_state.breathingMixesRead())
        cmbEANx->setEditText(QString::number(m_state.breathingMix()));
    showGrids();
    lblDiveSelection->clear();
    lblDiveSelection2->clear();
    SetToMetric();
    SetToImperial();
    {
        const QSignalBlocker b1(cmbMeasure), b2(cmbTableType);
        cmbMeasure->setCurrentIndex(m_state.measureIndex());
        cmbTableType->setCurrentIndex(m_state.tableTypeIndex());
    }
    ChangeTables();
    // This selection is not blocked, so if it changes the current cell, its explanation reaches
    // the selection labels.
    grdRDP->selectGridCell(1, 1);
    paintAll();
}

// The busy cursor lasts only for the state change and matrix reset. lblDiveSelection is cleared
// after resetMatrixSelections because each selection step there can emit cellSelected and set the
// label; lblDiveSelection2 is left as it is. processEvents lets the repaint show at once.
void TfrmRDPGrid::ChangeTables() {
    clearMessage();
    {
        BusyCursor busy(m_ui);
        const bool matrixRead = m_state.ChangeTables(cmbTableType->currentText(), cmbMeasure->currentText());
        showGrids();
        if (matrixRead) {
            resetMatrixSelections();
            // Only the matrix of the current measurement is rendered here. paintAll renders every
            // view again just after.
            m_state.metric() ? SetToMetric() : SetToImperial();
        }
    }
    lblDiveSelection->clear();
    paintAll();
    update();
    m_ui.processEvents();
}

// Visibility comes only from the state. Both limit labels share one flag, so they always appear or
// hide together.
void TfrmRDPGrid::showGrids() {
    for (int i = 0; i < RDPGridCount; ++i)
        m_views[i]->setVisible(m_state.shown(RDPGridId(i)));
    lblMaxBT->setVisible(m_state.limitLabelsShown());
    lblRNT->setVisible(m_state.limitLabelsShown());
}

// A matrix read again starts its selection over on the first bottom-time row.
void TfrmRDPGrid::resetMatrixSelections() {
    // Three moves per matrix: first to grid row 2, keeping the current column or using 1 if there
    // is none; then to column 1 on whatever row is now current; then to column 1, row 1. Each move
    // that changes the cell emits cellSelected.
    for (CrosstabGridView* g : {grdRDP, grdRDPImp}) {
        g->selectGridCell(g->currentColumn() < 0 ? 1 : g->currentColumn(), 2);
        g->selectGridCell(1, g->gridRow() > 0 ? g->gridRow() : 1);
        g->selectGridCell(1, 1);
    }
}

void TfrmRDPGrid::SetToMetric() {
    AddTrace(QStringLiteral("RDP Grid -> Set to Metric"));
    grdRDP->render(); // header 22, odd rows 22, even (mark) rows 0
}

void TfrmRDPGrid::SetToImperial() {
    AddTrace(QStringLiteral("RDP Grid -> Set to Imperial"));
    grdRDPImp->render();
}

// The state paints its grids first, so the views copy the updated texts and kinds when they
// render.
void TfrmRDPGrid::paintAll() {
    m_state.PaintGrids();
    for (CrosstabGridView* g : m_views)
        g->render();
}

// The tables are rebuilt only when the state reports that choosing this table set needs it.
void TfrmRDPGrid::diveTableChosen(int index) {
    if (m_state.ChooseTableSet(index, cmbDiveTable->currentText()))
        ChangeTables();
}

void TfrmRDPGrid::matrixCellSelected(CrosstabGridView* view, int column, int row, bool metric) {
    apply(ExplainMatrixCell(view->grid(), column, row, metric));
}

// kind must be a ValueKind value from 0 to 3, because it indexes kinds directly.
void TfrmRDPGrid::valueCellSelected(CrosstabGridView* view, int kind, int column, int row) {
    static const ValueGridKind kinds[] = {ValueGridKind::RntMetric, ValueGridKind::RntImperial,
                                          ValueGridKind::MaxBt, ValueGridKind::SurfaceInterval};
    apply(ExplainValueCell(view->grid(), kinds[kind], column, row));
}

// The callback captures the label pointer. Each message, including an empty one, also resets the
// label's text colour to yellow.
void TfrmRDPGrid::setMessageLabel(QLabel* label) {
    m_message = [label](const QString& text) {
        label->setText(text);
        label->setStyleSheet(QStringLiteral("color: yellow;"));
    };
}

// Each selection label changes only when its flag is set. The message changes only for Clear or
// Show, and never when no message label has been given.
void TfrmRDPGrid::apply(const CellExplanation& e) {
    if (e.setSelection)
        lblDiveSelection->setText(e.selection);
    if (e.setSelection2)
        lblDiveSelection2->setText(e.selection2);
    if (!m_message)
        return;
    if (e.message == CellExplanation::Message::Clear)
        m_message(QString());
    else if (e.message == CellExplanation::Message::Show)
        m_message(e.messageText);
}

void TfrmRDPGrid::clearMessage() {
    if (m_message)
        m_message(QString());
}

bool TfrmRDPGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == grdRDP || watched == grdRDPImp)) {
        // One extra row per key press keeps the selection on the bottom-time rows.
        auto* g = static_cast<CrosstabGridView*>(watched);
        // The event is not consumed, so the table still moves the selection itself after this
        // extra step. For example, Down on grid row 1 moves to row 2 here and on to row 3 by the
        // table, skipping the hidden mark row. At either edge, selectGridCell ignores the
        // out-of-range extra row.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down)
            g->selectGridCell(g->currentColumn(), g->gridRow() + 1);
        else if (key == Qt::Key_Up)
            g->selectGridCell(g->currentColumn(), g->gridRow() - 1);
    } else if (event->type() == QEvent::MouseMove) {
        // Each residual-nitrogen grid is paired both ways with the bottom-time grid of the same
        // measurement. Moving the mouse over one grid's viewport copies its current cell to the
        // partner grid. The comparison skips grids already in step, so the partner emits
        // cellSelected only when its cell really changes.
        const struct {
            CrosstabGridView* self;
            CrosstabGridView* partner;
        } pairs[] = {{grdMRNT, grdMRNTBT}, {grdMRNTBT, grdMRNT}, {grdIRNT, grdIRNTBT}, {grdIRNTBT, grdIRNT}};
        for (const auto& p : pairs) {
            if (watched != p.self->viewport())
                continue;
            if (p.self->currentRow() >= 0 && (p.partner->currentRow() != p.self->currentRow() ||
                                              p.partner->currentColumn() != p.self->currentColumn()))
                p.partner->selectGridCell(p.self->currentColumn(), p.self->gridRow());
        }
    }
    return QWidget::eventFilter(watched, event);
}
