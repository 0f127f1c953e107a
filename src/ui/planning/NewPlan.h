#pragma once
#include <QDialog>

class DivePlanEngine;
class GlassButton;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class UiServices;

// TfrmNewPlan: the three things a new plan needs before the tables apply (the date and time,
// the dive number and the measurement). The plan engine prepares it and saves the new row;
// closing it without saving discards the inserted row.
class TfrmNewPlan : public QDialog {
    Q_OBJECT
public:
    TfrmNewPlan(DivePlanEngine& engine, UiServices& ui, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void onDayPicked(const QDate& day);
    void onSave();

    DivePlanEngine& m_engine;
    UiServices& m_ui;
    QCalendarWidget* calPlannedDate;
    QLabel* lblDiveNo;
    QLineEdit* edtDiveNo;
    QLabel* lblDiveNum;
    QComboBox* cmbMeasure;
    QLineEdit* edtPlanDateTime;
    GlassButton* btnSave;
};
