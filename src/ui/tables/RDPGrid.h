#pragma once
#include "tables/RDPGridState.h"
#include <QColor>
#include <QWidget>
#include <array>
#include <functional>

class CrosstabGridView;
class QComboBox;
class QLabel;
class QMenu;
class TdtmRDP;
class UiServices;

// TfrmRDPGrid: the dive-table viewer. Read-only grids over the crosstab views of one dive-table
// set, chosen by set, table type and measurement; a selected cell is explained in words.
// The main window traces its opening, resets navigation, embeds the screen and shows the panel;
// it then calls OpenViewer() for the viewer's own steps. What is read and shown is decided by
// RDPGridState; this widget maps it to its controls and forwards the user's choices.
class TfrmRDPGrid : public QWidget {
    Q_OBJECT
public:
    TfrmRDPGrid(TdtmRDP& rdp, UiServices& ui, const QColor& windowColour, QWidget* parent = nullptr);

    // Where the messages for the main window's label lblDiveTable go (empty text clears it);
    // without a sink they go nowhere. A plain label can stand in for it.
    void setMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }
    void setMessageLabel(QLabel* label);

    void OpenViewer();
    void ChangeTables();
    void SetToMetric();
    void SetToImperial();

    int currentTableSet() const { return m_state.tableSet(); }
    int currentBreathingMix() const { return m_state.breathingMix(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    CrosstabGridView* view(RDPGridId id) const { return m_views[std::size_t(id)]; }
    void diveTableChosen(int index);
    void showGrids();
    void resetMatrixSelections();
    void paintAll();
    void matrixCellSelected(CrosstabGridView* view, int column, int row, bool metric);
    void valueCellSelected(CrosstabGridView* view, int kind, int column, int row);
    void apply(const struct CellExplanation& e);
    void clearMessage();

    UiServices& m_ui;
    QColor m_windowColour;
    std::function<void(const QString&)> m_message;
    RDPGridState m_state;
    std::array<CrosstabGridView*, RDPGridCount> m_views{};

    QComboBox* cmbDiveTable = nullptr;
    QComboBox* cmbTableType = nullptr;
    QComboBox* cmbMeasure = nullptr;
    QComboBox* cmbEANx = nullptr;
    QLabel* lblDiveSelection = nullptr;
    QLabel* lblDiveSelection2 = nullptr;
    QLabel* lblRNT = nullptr;
    QLabel* lblMaxBT = nullptr;
    QMenu* mnuTables = nullptr;
    CrosstabGridView* grdRDP = nullptr;
    CrosstabGridView* grdRDPImp = nullptr;
    CrosstabGridView* grdMSInt = nullptr;
    CrosstabGridView* grdISInt = nullptr;
    CrosstabGridView* grdMRNT = nullptr;
    CrosstabGridView* grdMRNTBT = nullptr;
    CrosstabGridView* grdIRNT = nullptr;
    CrosstabGridView* grdIRNTBT = nullptr;
};
