#pragma once
#include "base/AppPaths.h"
#include <QWidget>

class FileNameEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TdtmMain;
class TdtmRDP;
class UiServices;

// The content of the setup screen's " Tables " page: import of a dive-table set, export,
// rename and delete of sets, and the button that opens the template for preparing the files.
// The setup screen embeds it in its tabTables page and calls Reset() whenever it is opened.
class TablesPage : public QWidget {
    Q_OBJECT
public:
    TablesPage(TdtmRDP& rdp, TdtmMain& main, UiServices& ui, const AppPaths& paths,
               QWidget* parent = nullptr);

    // Error labels and bars hidden, counters "0", log empty, the three lists filled.
    void Reset();
    // Clears the three set lists and fills them from qryExportTableList.
    void RefillLists();

    void Import();
    void Export();
    void Rename();
    void Delete();
    void OpenSpreadsheet();

private:
    void buildImport(class QGridLayout* grid);
    void buildMaintenance(class QGridLayout* grid);
    void deleteChosen();
    void nameFields();
    QLineEdit* folderEdit(const QString& name, const QString& caption, QWidget** row);

    TdtmRDP& m_rdp;
    TdtmMain& m_main;
    UiServices& m_ui;
    AppPaths m_paths;

    QLineEdit* edtImportTable = nullptr;
    QLineEdit* edtRepDiveHours = nullptr;
    QSpinBox* updRepDiveHours = nullptr;
    FileNameEdit* edtRDP = nullptr;
    FileNameEdit* edtSINT = nullptr;
    FileNameEdit* edtRNT = nullptr;
    QLabel* lblErrors = nullptr;
    QLabel* lblRDPError = nullptr;
    QLabel* lblSINTError = nullptr;
    QLabel* lblRNTError = nullptr;
    QPlainTextEdit* memErrors = nullptr;
    QProgressBar* barProgress = nullptr;
    QProgressBar* barOverall = nullptr;
    QPushButton* btnImport = nullptr;

    QComboBox* cmbExport = nullptr;
    QLineEdit* edtExportPath = nullptr;
    QCheckBox* chkRDP = nullptr;
    QCheckBox* chkSurfaceInt = nullptr;
    QCheckBox* chkRNT = nullptr;
    QPushButton* btnExport = nullptr;
    QComboBox* cmbRename = nullptr;
    QLineEdit* edtRenameTo = nullptr;
    QPushButton* btnRename = nullptr;
    QComboBox* cmbDelete = nullptr;
    QLabel* lblDeleteInfo = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExcel = nullptr;
};
