#pragma once
#include "store/DeclaredNames.h"
#include <QList>
#include <QString>
#include <QStringList>

// The lists of the setup screen and every text that belongs to one: traces, hints, the naming
// dialog's caption and traces, the walk's key fields and the Save button's messages. Kept in
// one table so that each page is configured, not copied.
enum class SettingsList {
    Operators,
    Organisations,
    Levels,
    Equipment,
    Sizes,
    Courses,
    Insurance,
    Countries,
    Boats,
    Photos
};

struct SettingsListTexts {
    SettingsList list;
    DatasetName dataset;  // the page's dataset
    QString buttonSuffix; // btnNew<suffix>, btnFirst<suffix>...
    QString newTrace;     // the page's New button
    QString saveTrace;    // the page's Save button
    QString savedText;
    QString failureText;
    QString newHint; // empty: no hint
    QString saveHint;
    QString dialogClass; // TfrmSave...
    QString dialogCaption;
    QString dialogArea; // "Save Operators": its traces are area + " -> Form Creation" / " -> Save"
    bool dialogTracesSave = true;
    QList<FieldName> walkFields; // fields compared with the dialog's key boxes
};

const QList<SettingsListTexts>& SettingsLists();
const SettingsListTexts& TextsOf(SettingsList list);

// Button object names of a list: btnNew..., btnSave..., then the five navigator buttons.
QString NewButtonName(const SettingsListTexts& t);
QString SaveButtonName(const SettingsListTexts& t);
QStringList NavigatorButtonNames(const SettingsListTexts& t); // first, previous, next, last, delete
