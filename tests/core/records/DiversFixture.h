/*
 * Gives every divers-engine test the same seed divers and helpers. SetUp connects a temporary
 * store, empties the Divers table, inserts each seed row, and creates the engine only after that.
 * Helpers insert further divers and remember their keys by first name. They also read one column
 * of the engine's current list in order, and move that list to a diver by first name.
 */
#pragma once
// A fresh store with a handful of divers, the divers engine over it, and today fixed at 10 May
// 2026 so that ages are known.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/SharedState.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "records/DiversEngine.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <gtest/gtest.h>
#include <memory>
#include "store/DeclaredNames.h"

struct DiverSeed {
    const char* first;
    const char* last; // nullptr: no last name
    bool active = true;
    bool staff = false;
    const char* dob = nullptr; // yyyy-MM-dd
    // Stored as given, so a negative count can be seeded.
    int specialities = 0;
};

// Names chosen so that a search by first name and one by last name find different divers.
inline const DiverSeed kFixtureDivers[] = {
    {"Zoe", "Smith", true, false, "1996-05-10", 2},   // 30 today
    {"Adam", "Cosmo", true, false, "1996-05-11", 3},  // 29 until tomorrow
    {"Mia", "Jones", true, true, "2030-01-01", 16},   // a future date of birth
    {"Bob", "Arnold", true, true, "1980-05-10", 0},   // 46
    {"Carl", "Smithers", false, false, "1926-05-10"}, // 100 years back
    {"Dora", "Brown", false, true},
    {"Eve", nullptr, true, false},
};

struct DiversFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    SharedState shared;
    RecordingUi ui;
    std::unique_ptr<DiversEngine> engine;
    QHash<QString, int> ids; // first name -> key

    DiversFixture() { AddCoreDatasets(dm); }

    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        // Emptied first so the seed rows are the only divers, whatever the store held before.
        EmptyTables(dm.connection(), {QStringLiteral("Divers")});
        for (const DiverSeed& d : kFixtureDivers)
            addDiver(d);
        engine = std::make_unique<DiversEngine>(dm, shared, ui);
        // The clock is replaced after the engine exists and before any test opens it.
        engine->setToday([] { return QDate(2026, 5, 10); });
    }

    int addDiver(const DiverSeed& d) {
        const QString first = QString::fromLatin1(d.first);
        const QString last = d.last ? QString::fromLatin1(d.last) : QString();
        // The full name is built here as first name, space and last name, or the first name alone
        // when there is no last name. The date of birth gets a midnight time.
        QVariantMap p{{"F", first},
                      {"L", d.last ? QVariant(last) : QVariant()},
                      {"N", d.last ? first + ' ' + last : first},
                      {"A", d.active ? 1 : 0},
                      {"S", d.staff ? 1 : 0},
                      {"B", d.dob ? QVariant(QString::fromLatin1(d.dob) + " 00:00:00") : QVariant()},
                      {"P", d.specialities}};
        dm.connection().execute("INSERT INTO \"Divers\" (\"FirstName\", \"LastName\", \"FullName\", "
                                "\"Active\", \"Staff\", \"DOB\","
                                " \"Specialities\") VALUES (:F, :L, :N, :A, :S, :B, :P)",
                                p);
        // The key is read back by full name. last() takes the final row the lookup returns, so for
        // two divers of one name the key comes from the row that query orders last.
        Dataset& one = dm.ds(Qry::qryGetDiverId);
        one.close();
        one.setParam(Prm::DiverName, p.value("N"));
        one.open();
        one.last();
        const int id = one.asInteger(Fld::AutoDiverId);
        one.close();
        // A later diver with the same first name replaces the earlier key.
        ids.insert(first, id);
        return id;
    }

    Dataset& divers() { return engine->divers(); }

    // Walks every row in the list's current order; the column defaults to the last name.
    QStringList listed(const QString& field = QStringLiteral("LastName")) {
        QStringList out;
        for (int r = 0; r < divers().recordCount(); ++r)
            out << divers().valueAt(r, FieldKey(field)).toString();
        return out;
    }

    // Moves to the first row with that first name. It returns false when the current group does
    // not list the diver, and tests use that to switch groups.
    bool moveToDiver(const QString& first) {
        for (int r = 0; r < divers().recordCount(); ++r)
            if (divers().valueAt(r, Fld::FirstName).toString() == first) {
                divers().moveTo(r);
                return true;
            }
        return false;
    }
};
