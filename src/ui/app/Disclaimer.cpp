#include "Disclaimer.h"
#include "app/ShellTexts.h"
#include <QMessageBox>

QMessageBox* MakeDisclaimerBox(QWidget* parent, const QString& versionText) {
    // Qt breaks the line at the carriage return as well: one break per line feed + carriage return.
    const QString text =
        QString(ShellTexts::DisclaimerText()).replace(ShellTexts::LineBreak(), QStringLiteral("\n"));
    auto* box = new QMessageBox(QMessageBox::Warning, ShellTexts::DisclaimerTitle(versionText), text,
                                QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setObjectName(QStringLiteral("msgDisclaimer"));
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

bool RunDisclaimer(QWidget* parent, const QString& versionText) {
    QMessageBox* box = MakeDisclaimerBox(parent, versionText);
    const int r = box->exec();
    delete box;
    return r == QMessageBox::Ok;
}
