#pragma once
#include "setup/ListEditing.h"
#include <QObject>
#include <QPointer>
#include <functional>

class Dataset;
class NamingDialog;
class QWidget;

// The New-and-Save pattern, configured per list: the New button appends an empty row and shows
// the naming dialog; the dialog's save posts the row, re-runs the list and walks to the row
// whose key fields equal the dialog's key boxes exactly. When a step fails the dialog stays
// open with the row unsaved. One instance per list; no copy per page.
class UiServices;

class NewSaveFlow : public QObject {
    Q_OBJECT
public:
    struct Key {
        FieldName field;
        std::function<QString()> text; // the dialog box whose text the walk compares
    };
    struct Config {
        QString newTrace;  // the page's New button
        QString saveTrace; // the dialog's save; empty: none
        QList<Key> keys;
        std::function<void()> beforeShow;         // extra step of the New button (after the append)
        std::function<void(Dataset&)> fillExtras; // fields set before the post
        std::function<bool(Dataset&)> accept;     // false keeps the dialog open, nothing posted
        std::function<void(Dataset&)> rerun;      // default: close and open
        QPointer<QWidget> focusAfterSave;         // null: the focus stays
        // Given: the save is one unit of work, and a save the store refuses is said once with
        // the failure text (the dialog stays open). Not given: it fails without a word.
        UiServices* ui = nullptr;
        QString failureText;
    };

    NewSaveFlow(Dataset& ds, NamingDialog& dialog, Config config, QObject* parent = nullptr);

    // The page's New button.
    void startNew();
    // The dialog's btnSave; returns whether the row was saved and the dialog closed.
    bool save();

    // Whether the last save's walk found the new row.
    bool lastWalkFound() const { return m_found; }

private:
    Dataset& m_ds;
    NamingDialog& m_dialog;
    Config m_config;
    bool m_found = false;
};
