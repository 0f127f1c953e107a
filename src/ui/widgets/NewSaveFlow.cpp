#include "NewSaveFlow.h"
#include "NamingDialog.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "base/Trace.h"
#include <QDialog>
#include <QPushButton>

NewSaveFlow::NewSaveFlow(Dataset& ds, NamingDialog& dialog, Config config, QObject* parent)
    : QObject(parent), m_ds(ds), m_dialog(dialog), m_config(std::move(config)) {
    connect(dialog.saveButton(), &QPushButton::clicked, this, [this] { save(); });
    // Closing the dialog unsaved (Escape, its close box) takes back the empty row: the list is
    // left as it was, with nothing pending that a later leave or save would trip over.
    connect(&dialog, &QDialog::rejected, this, [this] {
        if (m_ds.state() == Dataset::State::Insert)
            m_ds.cancel();
    });
}

void NewSaveFlow::startNew() {
    AddTrace(m_config.newTrace);
    try {
        m_ds.append();
    } catch (const DataError&) {
        return; // a closed list cannot take a row; nothing to name
    }
    m_dialog.clearBoxes();
    if (m_config.beforeShow)
        m_config.beforeShow();
    // Modal, without blocking: the dialog's own save closes it.
    m_dialog.open();
}

bool NewSaveFlow::save() {
    if (!m_config.saveTrace.isEmpty())
        AddTrace(m_config.saveTrace);
    try {
        ListEditing::NewRowSave s;
        for (const Key& k : m_config.keys)
            s.keys << ListEditing::KeyText{k.field, k.text()};
        s.fillExtras = m_config.fillExtras;
        if (m_config.accept && !m_config.accept(m_ds))
            return false;
        s.rerun = m_config.rerun;
        if (m_config.ui) {
            const ListEditing::NewRowOutcome out = ListEditing::SaveNewRow(m_ds, s, *m_config.ui, m_config.failureText);
            if (!out.stored)
                return false; // said once; the dialog stays open with the row unsaved
            m_found = out.found;
        } else {
            m_found = ListEditing::SaveNewRow(m_ds, s);
        }
    } catch (const DataError&) {
        return false; // the dialog stays open with the row unsaved
    }
    if (m_config.focusAfterSave)
        m_config.focusAfterSave->setFocus();
    m_dialog.accept();
    return true;
}
