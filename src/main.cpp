// zelmar: the desktop program.
#include "app/AppPaths.h"
#include "app/DataError.h"
#include "app/MainDataModule.h"
#include "app/Trace.h"
#include "planning/RDPDataModule.h"
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZelmarSoftware"));
    QStringList args = app.arguments().mid(1);
    const AppPaths paths = AppPaths::Resolve(TakeAppDirOption(args), QCoreApplication::applicationDirPath());

    TdtmRDP rdp;
    TdtmMain dm(rdp);
    try {
        dm.ConnectStores(paths, StoreSettings::Load(paths.applicationFolder()));
    } catch (const DataError&) {
        QMessageBox::critical(nullptr, QStringLiteral("ZelmarSoftware"),
                              QStringLiteral("Error creating ODBC connection - closing application"));
        return 1;
    }
    QMainWindow w;
    w.resize(1004, 679);
    w.show();
    return app.exec();
}
