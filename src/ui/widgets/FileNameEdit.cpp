/*
 * Builds a file-name box from a line edit and a browse button and reports a chosen path through
 * fileChosen. That signal has two sources: the browse button runs a modal file dialog and hands
 * its first selected path to choose, and Enter in the box emits the typed text only if the user
 * changed it since the last setText. setText clears the edit's modified flag, so text set by the
 * program never announces itself.
 */
#include "FileNameEdit.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileNameEdit::FileNameEdit(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_browse(new QToolButton(this)) {
    setObjectName(objectName);
    m_edit->setObjectName(objectName + QStringLiteral("Text"));
    m_browse->setObjectName(objectName + QStringLiteral("Browse"));
    m_browse->setText(QStringLiteral("..."));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, &FileNameEdit::browse);
    // Clearing the flag before emitting means a second Enter on unchanged text emits nothing.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_edit->isModified()) {
            m_edit->setModified(false);
            emit fileChosen(m_edit->text());
        }
    });
}

QString FileNameEdit::text() const {
    return m_edit->text();
}

void FileNameEdit::setText(const QString& text) {
    m_edit->setText(text);
    m_edit->setModified(false);
}

void FileNameEdit::choose(const QString& path) {
    setText(path);
    emit fileChosen(path);
}

void FileNameEdit::browse() {
    // The dialog opens in the folder of the current text, e.g. "C:/docs/a.pdf" starts in
    // "C:/docs".
    QFileDialog dialog(window(), m_title, QFileInfo(m_edit->text()).absolutePath());
    dialog.setFileMode(m_folders ? QFileDialog::Directory : QFileDialog::ExistingFile);
    if (m_folders)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!m_suffix.isEmpty())
        dialog.setDefaultSuffix(m_suffix);
    if (!m_filter.isEmpty())
        dialog.setNameFilters({m_filter, tr("All files (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        choose(dialog.selectedFiles().constFirst());
}
