#pragma once
#include "app/SharedState.h"
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QVector>

class QComboBox;
class QCompleter;
class QStringListModel;

// A diver chooser for registers of any size, over an editable combo box: its own list holds one
// page of names, and typing asks for the names that match and shows them under the box at
// once. The screen loads the pages (typed -> setMatches); nothing here reads the store.
class DiverChooser : public QObject {
    Q_OBJECT
public:
    explicit DiverChooser(QComboBox* combo);

    void setItems(const QVector<DiverEntry>& items);     // the combo's own list
    void setMatches(const QVector<DiverEntry>& matches); // shown under the box while typing
    void setText(const QString& text);
    QComboBox* combo() const { return m_combo; }
    QCompleter* completer() const { return m_completer; }

signals:
    void typed(const QString& text);
    void chosen(const DiverEntry& diver); // picked from either list
    void confirmed(const QString& text);  // a typed name and Enter, matching no listed name

private:
    void choose(DiverEntry diver); // a copy: choosing refills the lists

    QPointer<QComboBox> m_combo;
    QCompleter* m_completer;
    QStringListModel* m_matchModel;
    QVector<DiverEntry> m_items;
    QVector<DiverEntry> m_matches;
    // The completer and the combo both answer one Enter; the second answer is dropped until
    // the user types again.
    QString m_lastChosen;
    bool m_editedSinceChoice = true;
};
