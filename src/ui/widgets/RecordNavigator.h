#pragma once
#include <QStringList>
#include <QWidget>

class Dataset;
class QToolButton;
class UiServices;

// The five navigator buttons over one dataset: first, previous, next, last and delete (after
// the question "Are you sure you want to delete this record ?"). Each button is named by the
// screen (btnFirstOperator ... btnDeleteOperator) so that tests and screenshots find it.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    // buttonNames: first, previous, next, last, delete. deleteHint: empty for none.
    RecordNavigator(Dataset& ds, UiServices& ui, const QStringList& buttonNames,
                    const QString& deleteHint = {}, QWidget* parent = nullptr);
    QToolButton* button(int index) const { return m_buttons.value(index); }

private:
    QList<QToolButton*> m_buttons;
};
