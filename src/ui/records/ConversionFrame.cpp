/*
 * Builds the frame shared by the conversion dialogs. SetUp names, titles and paints the dialog,
 * makes it modal, lets Enter move between boxes, and gives it a vertical layout that holds a form
 * with right-aligned labels. AddBox and AddButton then add rows to that form in the order they are
 * called. AddSave puts a row with the save button on the right below the form. SetUp must run
 * before AddSave, because AddSave casts the dialog's layout to the QVBoxLayout that SetUp made.
 */
#include "ConversionFrame.h"
#include "app/SharedState.h"
#include "widgets/EnterAsTab.h"
#include "widgets/ScreenPalette.h"
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ConversionFrame {

QFormLayout* SetUp(QDialog* dialog, const QString& className, const QString& caption) {
    dialog->setObjectName(className);
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    // The window gets a title bar and a close box only, with no minimise or maximise buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    PaintInWindowColour(dialog, true);
    (new EnterAsTab(dialog))->watch(dialog);
    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    layout->addLayout(form);
    dialog->setMinimumWidth(300);
    return form;
}

QLineEdit* AddBox(QDialog* dialog, QFormLayout* form, const QString& objectName, const QString& label) {
    auto* e = new QLineEdit(dialog);
    e->setObjectName(objectName);
    auto* l = new QLabel(label, dialog);
    l->setStyleSheet(QStringLiteral("color: white;"));
    form->addRow(l, e); // the label becomes the box's buddy
    // A screen reader reads the box by the words beside it; a buddy alone does not name it.
    e->setAccessibleName(label);
    return e;
}

QPushButton* AddButton(QDialog* dialog, QFormLayout* form, const QString& objectName, const QString& caption,
                       const QString& hint) {
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    // Without auto-default, a button in a QDialog does not become the default, so pressing Enter
    // in a box does not click it.
    b->setAutoDefault(false);
    // The empty label puts the button in the field column, under the boxes.
    form->addRow(QString(), b);
    return b;
}

QPushButton* AddSave(QDialog* dialog) {
    auto* save = new QPushButton(QObject::tr("Save"), dialog);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setToolTip(QStringLiteral("save and use the information"));
    save->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(save);
    // This relies on SetUp having given the dialog its QVBoxLayout.
    static_cast<QVBoxLayout*>(dialog->layout())->addLayout(row);
    return save;
}

void Centre(QDialog* dialog) {
    // Take an available area of 1920 by 1040 at the origin, with centre (959, 519), and a 300 by
    // 120 dialog, with rect centre (149, 59). The dialog's corner then goes to (810, 460). With no
    // screen the dialog stays where it is.
    if (const QScreen* s = dialog->screen())
        dialog->move(s->availableGeometry().center() - dialog->rect().center());
}

} // namespace ConversionFrame
