/*
 * Builds a modal form dialog whose rows are added after construction. Each addRow labels a field,
 * appends it to the box list and filters its key presses. The box list drives clearing, the first
 * focus when shown, and Enter handling. showEvent re-centres the dialog on its screen every time
 * it appears.
 */
#include "NamingDialog.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

NamingDialog::NamingDialog(const QString& className, const QString& caption, const QString& traceArea,
                           QWidget* parent)
    : QDialog(parent), m_area(traceArea), m_form(new QFormLayout), m_save(new QPushButton(tr("Save"), this)) {
    AddTrace(traceArea + QStringLiteral(" -> Form Creation"));
    setObjectName(className);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColours::Window());
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setToolTip(QStringLiteral("save and use the information"));
    // With auto-default off, Save does not become the default button when focused, so Enter in a
    // box does not press it.
    m_save->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void NamingDialog::addRow(const QString& label, QWidget* field) {
    auto* l = new QLabel(label, this);
    l->setStyleSheet(QStringLiteral("color: white;"));
    l->setBuddy(field); // names the box for screen readers
    m_form->addRow(l, field);
    m_boxes << field;
    // The dialog watches the field's own key presses so that Enter can move the focus when that
    // mode is on.
    field->installEventFilter(this);
}

QLineEdit* NamingDialog::addLineEdit(const QString& objectName, const QString& label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(objectName);
    addRow(label, e);
    return e;
}

QComboBox* NamingDialog::addComboBox(const QString& objectName, const QString& label) {
    auto* c = new QComboBox(this);
    c->setObjectName(objectName);
    addRow(label, c);
    return c;
}

void NamingDialog::clearBoxes() {
    for (QWidget* w : m_boxes) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(-1);
    }
}

void NamingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // This runs after the base showEvent so the size is final. For example, a 360x200 dialog on an
    // available area centred at (960,520) has rect centre (179,99) and moves to (781,421).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    if (!m_boxes.isEmpty())
        m_boxes.constFirst()->setFocus();
}

bool NamingDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Only a plain Return or Enter is taken, and only in this mode; returning true keeps
            // the box from seeing it. Otherwise the key goes on to the box and the dialog as
            // usual.
            if (m_enterMoves) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
