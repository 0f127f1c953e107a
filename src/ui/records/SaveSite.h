#pragma once
#include "widgets/NamingDialog.h"
#include <functional>

class Dataset;
class QComboBox;
class QLineEdit;

// TfrmSaveSite, "Enter New Dive Site": names the new site (its boxes are bound to the new row of
// the sites list) and chooses its operator by name.
class TfrmSaveSite : public NamingDialog {
    Q_OBJECT
public:
    // The save gets the site name and operator texts; it returns whether the dialog may close.
    using SaveHandler = std::function<bool(const QString& siteName, const QString& operatorText)>;

    explicit TfrmSaveSite(Dataset& sites, QWidget* parent = nullptr);
    void setSaveHandler(SaveHandler save) { m_save = std::move(save); }
    // The operator box's items and the text it starts with.
    void setOperators(const QStringList& names, int index, const QString& text);
    void btnSaveClick();

    QLineEdit* edtSiteName = nullptr;
    QLineEdit* edtLocation = nullptr;
    QComboBox* cmbOperator = nullptr;

private:
    SaveHandler m_save;
};
