/*
 * The courses list's naming dialog, with a name box and an organisation combo. The box is bound to
 * the courses dataset's CourseDesc field. The combo's binder pairs the course's OrganisationId
 * with the courseOrg dataset's OrganisationId and Organisation fields.
 */
#include "SaveCourse.h"
#include "setup/SettingsLists.h"
#include "widgets/FieldBinders.h"
#include <QComboBox>
#include <QLineEdit>
#include "store/DeclaredNames.h"

TfrmSaveCourse::TfrmSaveCourse(Dataset& courses, Dataset& courseOrg, QWidget* parent)
    : NamingDialog(TextsOf(SettingsList::Courses).dialogClass, TextsOf(SettingsList::Courses).dialogCaption,
                   TextsOf(SettingsList::Courses).dialogArea, parent) {
    edtCourseDesc = addLineEdit(QStringLiteral("edtCourseDesc"), QStringLiteral("Course Name"));
    cmbCourseOrg = addComboBox(QStringLiteral("cmbCourseOrg"), QStringLiteral("Organisation"));
    new LineEditBinder(courses, Fld::CourseDesc, edtCourseDesc);
    new LookupComboBinder(courses, Fld::OrganisationId, cmbCourseOrg, courseOrg, Fld::OrganisationId,
                          Fld::Organisation);
}
