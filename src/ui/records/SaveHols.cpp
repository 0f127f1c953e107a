/*
 * The add-holiday dialog: one description box bound to the holidays dataset's holiday name field,
 * where Enter moves to the next box. Its save button passes the text to DiversEngine::SaveHoliday
 * and then closes the dialog.
 */
#include "SaveHols.h"
#include "records/DiversEngine.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include <QPushButton>
#include "store/DeclaredNames.h"

TfrmSaveHols::TfrmSaveHols(DiversEngine& engine, QWidget* parent)
    : NamingDialog(QStringLiteral("TfrmSaveHols"), QStringLiteral("Add a holiday"),
                   QStringLiteral("Save Holidays"), parent),
      m_engine(engine) {
    edtDescription = addLineEdit(QStringLiteral("edtDescription"), QStringLiteral("Description"));
    new LineEditBinder(engine.holidays(), Fld::HolidayName, edtDescription);
    setEnterMovesToNextBox(true);
    connect(saveButton(), &QPushButton::clicked, this, [this] {
        m_engine.SaveHoliday(edtDescription->text());
        accept();
    });
}
