#pragma once
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class Dataset;
class QToolButton;
class UiServices;

// The navigator buttons over one dataset: first, previous, next, last and delete (after the
// question "Are you sure you want to delete this record ?"), and where the screen asks for them
// cancel (drops the row's unposted edits), set bookmark and go to bookmark (back to the row
// marked). Each button is named by the screen (btnFirstOperator ... btnDeleteOperator) so that
// tests and screenshots find it.
class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Previous, Next, Last, Delete, Cancel, SetBookmark, GoToBookmark };
    // buttonNames: first, previous, next, last, delete, then optionally cancel, set bookmark and
    // go to bookmark; a button is made for each name. deleteHint: empty for none.
    RecordNavigator(Dataset& ds, UiServices& ui, const QStringList& buttonNames,
                    const QString& deleteHint = {}, QWidget* parent = nullptr);
    QToolButton* button(int index) const { return m_buttons.value(index); }
    bool hasBookmark() const { return !m_bookmark.isNull(); }
    // The screen's own delete in place of the plain one (a row that may be retired instead).
    void setDeleteAction(std::function<void()> action) { m_deleteAction = std::move(action); }

private:
    void updateButtons();

    Dataset& m_ds;
    QList<QToolButton*> m_buttons;
    QVariant m_bookmark;
    std::function<void()> m_deleteAction;
};
