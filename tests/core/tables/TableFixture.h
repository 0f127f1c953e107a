/*
 * Gives each test a temporary application folder, the table store module rdp and the main module
 * wired to it, a RecordingUi, and a scratch folder for files. The helpers write CSV files, import
 * a three-file set through ImportDiveTables, and read single values from the table store. Members
 * are constructed in declaration order, so app and rdp exist before main is built from rdp and
 * connected to app's paths.
 */
#pragma once
// A fresh application folder with both stores (DummyData as set 1), the two data modules
// connected to it, and a folder for the files of each test.
#include "TestSupport.h"
#include "store/MainDataModule.h"
#include "store/StoreSettings.h"
#include "store/RDPDataModule.h"
#include "tables/DiveTableImport.h"
#include "CoreAssembly.h"
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TableFixture : public ::testing::Test {
protected:
    // main takes rdp, so rdp must stay declared before main.
    TableFixture() : main(rdp) {
        AddCoreDatasets(main);
        main.ConnectStores(app.paths(), StoreSettings::Load(app.path())); }

    // Writes a file of the test folder with the given lines (CR LF) and returns its path.
    QString write(const QString& name, const QStringList& lines, const QByteArray& ending = "\r\n") {
        const QString path = files.path() + QStringLiteral("/") + name;
        QFile f(path);
        // Truncate lets a later import in the same test reuse the names RDP.csv, SI.csv and
        // RNT.csv without old content left behind.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString& l : lines)
            f.write(l.toLatin1() + ending);
        return path;
    }

    // A small clean set: metric and imperial, two depths, groups A and B.
    QStringList rdpLines() const {
        // A header plus eight rows: four metric and four imperial.
        return {"ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active",
                "M,10,A,20,N,True",
                "M,10,B,40,Y,True",
                "M,20,A,10,Y,True",
                "M,20,B,15,X,True",
                "I,30,A,20,N,True",
                "I,30,B,40,C,True",
                "I,60,A,10,Y,True",
                "I,60,B,15,X,True"};
    }
    // Six rows, so one import adds 8 + 6 + 8 = 22 rows.
    QStringList sintLines() const {
        return {"ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active",
                "M,A,0:00,0,6:00,360,A,True",
                "M,B,0:00,0,0:30,30,B,True",
                "M,B,0:31,31,6:00,360,A,True",
                "I,A,0:00,0,6:00,360,A,True",
                "I,B,0:00,0,0:30,30,B,True",
                "I,B,0:31,31,6:00,360,A,True"};
    }
    QStringList rntLines() const {
        return {"ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active",
                "M,10,A,20,60,True",
                "M,10,B,40,40,True",
                "M,20,A,10,5,True",
                "M,20,B,15,0,True",
                "I,30,A,20,60,True",
                "I,30,B,40,40,True",
                "I,60,A,10,5,True",
                "I,60,B,15,0,True"};
    }

    TableImportResult import(const QString& name, const QStringList& rdpL, const QStringList& sintL,
                             const QStringList& rntL) {
        // The second entry "6" is passed the same way by every fixture import.
        return ImportDiveTables(rdp, ui,
                                {name, QStringLiteral("6"), write("RDP.csv", rdpL), write("SI.csv", sintL),
                                 write("RNT.csv", rntL)});
    }

    // One value of the table store.
    QVariant scalar(const QString& sql, const QVariantMap& params = {}) {
        QSqlQuery q(rdp.dbRDP().database());
        q.prepare(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        EXPECT_TRUE(q.exec()) << sql.toStdString();
        // With no row the result is an invalid QVariant, whose toInt() is 0.
        return q.next() ? q.value(0) : QVariant();
    }
    int setCount() { return scalar("SELECT COUNT(*) FROM \"DiveTableOrg\"").toInt(); }
    // Sums the three data tables' rows for one set; it is 0 once the set is deleted.
    int rowCount(int setId) {
        const QVariantMap p{{"Id", setId}};
        return scalar("SELECT COUNT(*) FROM \"RDPDiveMatrix\" WHERE \"DiveOrg\" = :Id", p).toInt() +
               scalar("SELECT COUNT(*) FROM \"SINTCredit\" WHERE \"DiveOrg\" = :Id", p).toInt() +
               scalar("SELECT COUNT(*) FROM \"ResidualNitrogen\" WHERE \"DiveOrg\" = :Id", p).toInt();
    }

    // A TempAppFolder, declared first so its paths exist before the stores are connected.
    TempAppFolder app;
    TdtmRDP rdp;
    TdtmMain main;
    RecordingUi ui;
    QTemporaryDir files;
};
