#pragma once
#include <QColor>
#include <QWidget>

class CrosstabGridView;
class QComboBox;
class QLabel;
class QMenu;
class TdtmRDP;
class UiServices;

// TfrmRDPGrid: the dive-table viewer. Read-only grids over the crosstab views of one dive-table
// set, chosen by set, table type and measurement; a selected cell is explained in words.
// The main window traces its opening, resets navigation, embeds the screen and shows the panel;
// it then calls OpenViewer() for the viewer's own steps.
class TfrmRDPGrid : public QWidget {
    Q_OBJECT
public:
    TfrmRDPGrid(TdtmRDP& rdp, UiServices& ui, const QColor& windowColour, QWidget* parent = nullptr);

    // The main window's message label lblDiveTable; without one the messages go nowhere.
    void setMessageLabel(QLabel* label) { m_message = label; }

    void OpenViewer();
    void ChangeTables();
    void HideTables();
    void SetRecreationalDivePlanner();
    void SetToMetric();
    void SetToImperial();

    int currentTableSet() const { return m_tableSet; }
    int currentBreathingMix() const { return m_breathingMix; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void diveTableChosen(int index);
    void reopenMatrix(bool metric);
    void reopenValueGrid(CrosstabGridView* view, const QString& dataset, const QString& rowLabel,
                         const QString& header, bool descending);
    void paintAll();
    void matrixCellSelected(CrosstabGridView* view, int column, int row, bool metric);
    void valueCellSelected(CrosstabGridView* view, int kind, int column, int row);
    void apply(const struct CellExplanation& e);
    void clearMessage();

    TdtmRDP& m_rdp;
    UiServices& m_ui;
    QColor m_windowColour;
    QLabel* m_message = nullptr;

    int m_tableSet = 0;
    int m_breathingMix = 21;
    int m_tableSetIndex = 0;
    int m_tableTypeIndex = 0;
    int m_measureIndex = 0;
    QString m_measureText = QStringLiteral("Metric");
    QString m_tableTypeText;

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
