#include "SaveHols.h"
#include "records/DiversEngine.h"
#include "widgets/FieldBinders.h"
#include <QLineEdit>
#include <QPushButton>

TfrmSaveHols::TfrmSaveHols(DiversEngine& engine, QWidget* parent)
    : NamingDialog(QStringLiteral("TfrmSaveHols"), QStringLiteral("Add a holiday"),
                   QStringLiteral("Save Holidays"), parent),
      m_engine(engine) {
    edtDescription = addLineEdit(QStringLiteral("edtDescription"), QStringLiteral("Description"));
    new LineEditBinder(engine.holidays(), QStringLiteral("HolidayName"), edtDescription);
    setEnterMovesToNextBox(true);
    connect(saveButton(), &QPushButton::clicked, this, [this] {
        m_engine.SaveHoliday(edtDescription->text());
        accept();
    });
}
