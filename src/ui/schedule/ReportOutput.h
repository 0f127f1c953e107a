#pragma once
#include "schedule/ReportRender.h"
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPrinter;
class QSpinBox;
class UiServices;

// TfrmOutputOptions: where a report goes. Printer, on-screen preview or a file in one of three
// formats, with copies and collation for the printer.
class TfrmOutputOptions : public QDialog {
    Q_OBJECT
public:
    enum class Destination { Printer, Preview, File };

    explicit TfrmOutputOptions(QWidget* parent = nullptr);
    Destination destination() const;
    void setDestination(Destination d);
    ReportFormat fileFormat() const;
    void setFileFormat(ReportFormat f);
    int copies() const;
    bool collate() const;

private:
    void updateEnabled();
    QButtonGroup* m_group;
    QComboBox* m_format;
    QSpinBox* m_copies;
    QCheckBox* m_collate;
};

// Runs a report to where the user chooses, showing "Report Status" while the pages are made.
class ReportOutput {
public:
    // A file that cannot be written is said through `ui` when given, else in a message box.
    explicit ReportOutput(QWidget* parent = nullptr, UiServices* ui = nullptr) : m_parent(parent), m_ui(ui) {}

    // The setup dialog, then the output. False when the user cancelled or the file could not be
    // written (said, naming the file and the reason). Throws DataError when printing fails (the
    // screens turn it into their message).
    bool Run(const ReportDocument& report);
    // Straight to the default printer, without the setup dialog (the emergency report).
    void PrintDirect(const ReportDocument& report);

    // The single steps, also used by tests.
    void Preview(const ReportDocument& report);
    // True when the file was written whole; otherwise nothing is left under its name.
    bool ToFile(const ReportDocument& report, ReportFormat format, const QString& file);
    void ToPrinter(const ReportDocument& report, QPrinter& printer);

    // The file name pattern of a format, as the save dialog offers it.
    static QString FilterOf(ReportFormat format);

private:
    QWidget* m_parent;
    UiServices* m_ui;
};
