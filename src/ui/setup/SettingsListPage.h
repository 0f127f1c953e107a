#pragma once
#include "setup/SettingsLists.h"
#include "store/DeclaredNames.h"
#include "widgets/DatasetTableModel.h"
#include <QWidget>

class Dataset;
class DatasetGrid;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class RecordNavigator;
class UiServices;

// One page of the setup screen that edits a list: the title, the grid, a form of bound boxes,
// the New and Save buttons and the record navigator, all named after the list.
class SettingsListPage : public QWidget {
    Q_OBJECT
public:
    SettingsListPage(const QString& tabName, const QString& title, const SettingsListTexts& texts,
                     Dataset& ds, UiServices& ui, const QString& gridName,
                     QList<DatasetTableModel::Column> columns, bool gridReadOnly = false,
                     QWidget* parent = nullptr);

    Dataset& dataset() const { return m_ds; }
    const SettingsListTexts& texts() const { return m_texts; }
    DatasetGrid* grid() const { return m_grid; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* saveButton() const { return m_save; }
    RecordNavigator* navigator() const { return m_navigator; }
    QLabel* titleLabel() const { return m_title; }

    // Bound boxes, in the order they appear in the form.
    QLineEdit* addEdit(const QString& objectName, const QString& label, FieldName field);
    QPlainTextEdit* addMemo(const QString& objectName, const QString& label, FieldName field);
    QComboBox* addLookup(const QString& objectName, const QString& label, FieldName field, Dataset& list,
                         FieldName listKey, FieldName listField);
    void addFormRow(const QString& label, QWidget* widget);
    // Space above the grid (the organisation filters) and beside the form (pictures).
    QHBoxLayout* topBar() const { return m_topBar; }
    QVBoxLayout* sideColumn() const { return m_side; }

    static QLabel* MakeLabel(const QString& text, QWidget* parent);

private:
    Dataset& m_ds;
    SettingsListTexts m_texts;
    QLabel* m_title;
    DatasetGrid* m_grid;
    QFormLayout* m_form;
    QHBoxLayout* m_topBar;
    QVBoxLayout* m_side;
    QPushButton* m_new;
    QPushButton* m_save;
    RecordNavigator* m_navigator;
};
