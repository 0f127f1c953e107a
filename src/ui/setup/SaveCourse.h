#pragma once
#include "widgets/NamingDialog.h"

class Dataset;
class QComboBox;
class QLineEdit;

// The naming dialog of the courses list; its boxes are bound to the list's new row.
class TfrmSaveCourse : public NamingDialog {
    Q_OBJECT
public:
    explicit TfrmSaveCourse(Dataset& courses, Dataset& courseOrg, QWidget* parent = nullptr);
    QLineEdit* edtCourseDesc = nullptr;
    QComboBox* cmbCourseOrg = nullptr;
};
