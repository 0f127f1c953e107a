#pragma once
#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// The small modal dialog that names a new row of a list: a column of labelled boxes and the
// button btnSave "save and use the information". Centred, with a close box, in the window
// colour; its creation writes "<area> -> Form Creation". The boxes are bound by the screen to
// the list's dataset, so what the user types goes into the new row.
class NamingDialog : public QDialog {
    Q_OBJECT
public:
    NamingDialog(const QString& className, const QString& caption, const QString& traceArea,
                 QWidget* parent = nullptr);

    QLineEdit* addLineEdit(const QString& objectName, const QString& label);
    QComboBox* addComboBox(const QString& objectName, const QString& label);
    void addRow(const QString& label, QWidget* field);
    QPushButton* saveButton() const { return m_save; }
    const QString& traceArea() const { return m_area; }
    // Enter moves to the next box instead of pressing a button.
    void setEnterMovesToNextBox(bool on) { m_enterMoves = on; }
    // Empties every edit box (the New button's step before showing).
    void clearBoxes();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_area;
    QFormLayout* m_form;
    QPushButton* m_save;
    QList<QWidget*> m_boxes;
    bool m_enterMoves = false;
};
