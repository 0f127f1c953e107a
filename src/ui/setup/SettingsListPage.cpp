/*
 * Lays out one list page: a title, a top bar, the grid beside a form and a side column, and a row
 * with New, Save and the record navigator. Each add function creates a box, captions it through
 * addFormRow and binds it to a field of the page's dataset, so the form shows boxes in the order
 * they were added. The page holds its texts by value, and TfrmSettings uses them to key the page
 * and to wire its buttons.
 */
#include "SettingsListPage.h"
#include "app/SharedState.h"
#include "widgets/BuddyLabel.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FieldBinders.h"
#include "widgets/RecordNavigator.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* SettingsListPage::MakeLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

SettingsListPage::SettingsListPage(const QString& tabName, const QString& title,
                                   const SettingsListTexts& texts, Dataset& ds, UiServices& ui,
                                   const QString& gridName, QList<DatasetTableModel::Column> columns,
                                   bool gridReadOnly, QWidget* parent)
    : QWidget(parent), m_ds(ds), m_texts(texts) {
    setObjectName(tabName);
    auto* outer = new QVBoxLayout(this);
    m_title = new QLabel(title, this);
    // The first three letters of the tab name are dropped: "tabLevels" gives "lblLevelsTitle".
    m_title->setObjectName(QStringLiteral("lbl") + tabName.mid(3) + QStringLiteral("Title"));
    m_title->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(AppColours::Accent().name()));
    outer->addWidget(m_title);

    m_topBar = new QHBoxLayout;
    outer->addLayout(m_topBar);

    auto* body = new QHBoxLayout;
    m_grid = new DatasetGrid(gridName, ds, std::move(columns), gridReadOnly, this);
    m_grid->setAccessibleName(title); // a grid is named by its title
    // The grid and the right-hand column both have stretch 1, so they share the page's width
    // equally.
    body->addWidget(m_grid, 1);
    auto* right = new QVBoxLayout;
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignRight);
    right->addLayout(m_form);
    m_side = new QVBoxLayout;
    right->addLayout(m_side);
    right->addStretch();
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    m_new = new QPushButton(tr("New"), this);
    // Both button names come from the list's texts, so each page's buttons can be found by name.
    m_new->setObjectName(NewButtonName(texts));
    m_new->setToolTip(texts.newHint);
    m_save = new QPushButton(tr("Save"), this);
    m_save->setObjectName(SaveButtonName(texts));
    m_save->setToolTip(texts.saveHint);
    // The navigator moves through the same dataset as the grid, and its button names are also
    // derived from the texts.
    m_navigator = new RecordNavigator(ds, ui, NavigatorButtonNames(texts), {}, this);
    buttons->addWidget(m_new);
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_navigator);
    outer->addLayout(buttons);
}

void SettingsListPage::addFormRow(const QString& label, QWidget* widget) {
    QLabel* caption = MakeLabel(label, this);
    // Even an empty label creates a caption widget, so rows without text, such as the star
    // ratings, stay aligned in the form.
    NameByLabel(caption, widget);
    m_form->addRow(caption, widget);
}

QLineEdit* SettingsListPage::addEdit(const QString& objectName, const QString& label, FieldName field) {
    auto* e = new QLineEdit(this);
    e->setObjectName(objectName);
    addFormRow(label, e);
    new LineEditBinder(m_ds, field, e);
    return e;
}

QPlainTextEdit* SettingsListPage::addMemo(const QString& objectName, const QString& label, FieldName field) {
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(objectName);
    // A memo gets at least 70 pixels of height, so several lines are visible.
    m->setMinimumHeight(70);
    addFormRow(label, m);
    new MemoBinder(m_ds, field, m);
    return m;
}

QComboBox* SettingsListPage::addLookup(const QString& objectName, const QString& label, FieldName field,
                                       Dataset& list, FieldName listKey, FieldName listField) {
    auto* c = new QComboBox(this);
    c->setObjectName(objectName);
    addFormRow(label, c);
    new LookupComboBinder(m_ds, field, c, list, listKey, listField);
    return c;
}
