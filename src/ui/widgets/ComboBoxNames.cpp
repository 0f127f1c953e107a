/*
 * Gives QComboBox an accessible interface that reports the widget's accessible name when one is
 * set and its current text otherwise. It still exposes the drop-down list and the edit box as
 * children, along with an open-popup action. InstallComboBoxNames() registers the factory once per
 * process. The per-widget overload also drops an interface Qt already made for that combo box, so
 * the next query builds this one.
 */
#include "ComboBoxNames.h"
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    // The drop-down list first, then the edit box of an editable combo.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    // Child 0 is the drop-down view and child 1 is the line edit, but only when the combo is
    // editable. Any other index returns null, matching childCount.
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    // Only the edit box is hit-tested. Points anywhere else report no child.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (combo()->isEditable() &&
            combo()->lineEdit()->rect().contains(combo()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }

    // When no accessible name is set, the name falls back to the value, so an unnamed combo still
    // reads as its current text.
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? value() : name;
        }
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(action);
    }
    // Both actions toggle the popup: a visible popup is hidden and a hidden one is shown.
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QString value() const {
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

// The factory answers only for the QComboBox class name on widget objects. Anything else returns
// null, so other factories are asked.
QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new NamedComboBox(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallComboBoxNames() {
    // The widgets' own factory is installed with the application object; a later one is asked
    // first.
    static const bool installed = [] {
        QAccessible::installFactory(ComboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void InstallComboBoxNames(QWidget* named) {
    InstallComboBoxNames();
    if (!qobject_cast<QComboBox*>(named))
        return;
    // A reader made before (an item added while a screen reader listened) is Qt's own; it is
    // dropped so that the next question makes this one.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(named);
    // Only an interface that is not a NamedComboBox is deleted, so one already made here is kept.
    if (reader && !dynamic_cast<NamedComboBox*>(reader))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reader));
}
