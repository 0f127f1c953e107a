/*
 * The add-equipment dialog: one name box, limited to 50 characters and bound to the equipment name
 * field of the engine's equipment dataset. Its save passes the text to the equipment engine, and
 * the dialog closes only when SaveNewEquipment returns true.
 */
#include "SaveEquipment.h"
#include "records/EquipmentEngine.h"
#include "records/EquipmentTexts.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include <QPushButton>
#include "store/DeclaredNames.h"

TfrmSaveEquipment::TfrmSaveEquipment(EquipmentEngine& engine, QWidget* parent)
    : NamingDialog(QStringLiteral("TfrmSaveEquipment"), EquipmentTexts::DialogCaption,
                   EquipmentTexts::DialogArea, parent),
      m_engine(engine) {
    edtEquipment = addLineEdit(QStringLiteral("edtEquipment"), QStringLiteral("Equipment Name"));
    edtEquipment->setAccessibleName(QStringLiteral("Equipment Name"));
    edtEquipment->setMaxLength(50);
    new LineEditBinder(engine.equipment(), Fld::EquipmentName, edtEquipment);
    connect(saveButton(), &QPushButton::clicked, this, [this] {
        if (m_engine.SaveNewEquipment(edtEquipment->text()))
            accept();
    });
    // rejected fires on Cancel, Escape or closing the window, but not after accept, so a
    // successful save never reports a closed dialog.
    connect(this, &QDialog::rejected, this, [this] { m_engine.SaveDialogClosed(); });
}
