/*
 * Turns an editable combo box into a chooser that is fed from outside. setItems fills the combo's
 * own list, setMatches fills a completer popup under the edit, and the user's actions come back as
 * typed, chosen or confirmed. One Enter can be answered by both the completer and the combo, so
 * m_lastChosen and m_editedSinceChoice drop a repeated choice until the text is edited again.
 * Refills run under signal blockers, so the combo's own signals do not report them as the user's
 * choices.
 */
#include "DiverChooser.h"
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

DiverChooser::DiverChooser(QComboBox* combo)
    : QObject(combo), m_combo(combo), m_completer(new QCompleter(this)),
      m_matchModel(new QStringListModel(this)) {
    combo->setEditable(true);
    // Typed names are never added to the list; a name not in it is reported by confirmed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    m_completer->setModel(m_matchModel);
    // The store has already narrowed the names; the completer only shows them.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(12);
    QLineEdit* edit = combo->lineEdit();
    edit->setCompleter(m_completer);
    // The box's edit is read as a control of its own: it carries the name the combo was given.
    if (!combo->accessibleName().isEmpty())
        edit->setAccessibleName(combo->accessibleName());

    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_editedSinceChoice = true;
        emit typed(text);
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                // The completer may pass an index of its own proxy model; mapping it to the source
                // gives the row in m_matches.
                const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model());
                const int row = proxy ? proxy->mapToSource(index).row() : index.row();
                if (row >= 0 && row < m_matches.size())
                    choose(m_matches.at(row));
            });
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && index < m_items.size())
            choose(m_items.at(index));
    });
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        const QString text = m_combo->currentText();
        // Enter again on the name just chosen, with no typing in between, is ignored.
        if (!m_editedSinceChoice && text == m_lastChosen)
            return;
        for (const DiverEntry& d : m_items)
            if (d.name == text)
                return; // the combo's own Enter handling picks it
        m_lastChosen = text;
        m_editedSinceChoice = false;
        emit confirmed(text);
    });
}

void DiverChooser::choose(DiverEntry diver) {
    if (!m_editedSinceChoice && diver.name == m_lastChosen)
        return;
    m_lastChosen = diver.name;
    m_editedSinceChoice = false;
    emit chosen(diver);
}

void DiverChooser::setItems(const QVector<DiverEntry>& items) {
    // The edit text is saved and put back afterwards, since clearing the combo would erase what
    // the user typed.
    const QString text = m_combo->currentText();
    // A list identical to the current one, by id and name in order, leaves the combo untouched.
    bool same = items.size() == m_items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = items.at(i).id == m_items.at(i).id && items.at(i).name == m_items.at(i).name;
    if (same)
        return;
    m_items = items;
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (const DiverEntry& d : items)
        m_combo->addItem(d.name, d.id);
    // After a refill no item is selected; only the saved text is restored.
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
}

void DiverChooser::setMatches(const QVector<DiverEntry>& matches) {
    m_matches = matches;
    QStringList names;
    for (const DiverEntry& d : matches)
        names << d.name;
    // The completer model is reset only when the names differ; an unchanged list leaves it as it
    // is.
    if (names != m_matchModel->stringList())
        m_matchModel->setStringList(names);
    QLineEdit* edit = m_combo->lineEdit();
    // The popup opens only while the user is typing in a visible box. An empty list hides it, and
    // a non-empty list after a choice leaves it as it is.
    if (!matches.isEmpty() && edit->isVisible() && m_editedSinceChoice)
        m_completer->complete();
    else if (matches.isEmpty())
        m_completer->popup()->hide();
}

void DiverChooser::setText(const QString& text) {
    if (m_combo->currentText() == text)
        return;
    const QSignalBlocker block(m_combo);
    // Text that matches no item exactly gives -1, so no item is selected and only the text is
    // shown.
    const int i = m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_combo->setCurrentIndex(i);
    m_combo->setEditText(text);
}
