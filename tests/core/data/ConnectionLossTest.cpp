// Saves of the four screens with a Save (divers, dive sites, equipment, plan) when the session
// with the server was ended from outside, when the server could not be reached for a while, and
// when another workstation changed the row; and units of work whose session is ended half-way
// (a dive-table import, a plan save, a copy of the stores) keep nothing.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/DateTimeText.h"
#include "app/SharedState.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFailure.h"
#include "data/Dataset.h"
#include "planning/DivePlanEngine.h"
#include "planning/PlanTexts.h"
#include "records/DiveSitesEngine.h"
#include "records/DiverTexts.h"
#include "records/DiversEngine.h"
#include "records/EquipmentEngine.h"
#include "records/EquipmentTexts.h"
#include "records/SiteTexts.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreCopy.h"
#include "store/StoreFiles.h"
#include "store/StoreSettings.h"
#include "tables/DiveTableImport.h"
#include "tables/TableSetStore.h"
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

const QString kConflict =
    QStringLiteral("This record was changed on another workstation; it has been reloaded");

// A connection as the server's administrator to its own maintenance database, which stays
// reachable while a register's databases are closed to new sessions.
void AsAdministrator(const TempAppFolder& folder, const std::function<void(Connection&)>& work) {
    const StoreSettings settings = folder.settings();
    StoreLocation where = settings.mainStore(folder.paths());
    where.database = QStringLiteral("postgres");
    Connection c(QStringLiteral("dbAdmin"));
    c.setStore(where, settings.password());
    c.open();
    work(c);
    c.close();
}

// Ends the server session of `victim` from another session, as pg_terminate_backend by an
// administrator, and waits until the server has let it go.
void EndSession(const TempAppFolder& folder, int pid) {
    AsAdministrator(folder, [&](Connection& c) {
        ASSERT_TRUE(c.select("SELECT pg_terminate_backend(:P)", {{"P", pid}}).value(0).value(0).toBool());
        for (int i = 0; i < 500; ++i) {
            if (c.select("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :P", {{"P", pid}})
                    .value(0)
                    .value(0)
                    .toInt() == 0)
                return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "session " << pid << " still there";
    });
}

int SessionOf(Connection& c) {
    return c.select("SELECT pg_backend_pid()").value(0).value(0).toInt();
}

// The register's databases refuse new sessions (as a server that is down) or take them again.
void SetReachable(const TempAppFolder& folder, bool reachable) {
    const StoreSettings settings = folder.settings();
    const QString database = settings.mainStore(folder.paths()).database;
    AsAdministrator(folder, [&](Connection& c) {
        c.execute(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS %2")
                      .arg(database, reachable ? "true" : "false"));
    });
}

QVariant StoredValue(const TempAppFolder& folder, const QString& table, const QString& key, int id,
                     const QString& column) {
    QVariant v;
    WithMainStore(folder, [&](Connection& c) {
        v = c.select(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = :K").arg(column, table, key),
                     {{"K", id}})
                .value(0)
                .value(0);
    });
    return v;
}

// One workstation: its own data modules and store sessions, and one screen's engine.
struct Workstation {
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    SharedState shared;
    RecordingUi ui;
    explicit Workstation(const TempAppFolder& folder) {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
    }
    Connection& main() { return dm.dbDatabase(); }
};

// A screen with a Save, as a user works it: open it on a row, type into one text field, press
// Save.
struct ScreenDriver {
    virtual ~ScreenDriver() = default;
    virtual void open() = 0;
    virtual Dataset& dataset() = 0;
    virtual void save() = 0;
    void type(const QString& text) {
        dataset().edit();
        dataset().setValue(FieldKey(column), text);
    }
    int key() { return dataset().asInteger(FieldKey(keyField)); }
    QString table, keyField, column, savedText;
};

struct DiversScreen : ScreenDriver {
    DiversEngine engine;
    explicit DiversScreen(Workstation& w) : engine(w.dm, w.shared, w.ui) {
        table = "Divers", keyField = "AutoDiverId", column = "DiverNo", savedText = DiverTexts::Saved;
    }
    void open() override { engine.Open(); }
    Dataset& dataset() override { return engine.divers(); }
    void save() override {
        engine.PostDiverRecord(dataset().asString(Fld::FirstName), dataset().asString(Fld::LastName));
    }
};

struct SitesScreen : ScreenDriver {
    TdtmMain& dm;
    DiveSitesEngine engine;
    explicit SitesScreen(Workstation& w) : dm(w.dm), engine(w.dm, w.ui) {
        table = "DiveSites", keyField = "DiveSiteId", column = "Location", savedText = SiteTexts::Saved;
    }
    void open() override {
        engine.Open();
        // The first operator with sites of its own (the recommended list cannot be changed).
        for (const QString& op : engine.state().cmbFilterSites.mid(1)) {
            engine.cmbFilterSitesChange(op);
            if (!dataset().isEmpty())
                return;
        }
        ADD_FAILURE() << "no operator with sites";
    }
    Dataset& dataset() override { return dm.ds(Qry::qryDiveSites); }
    void save() override { engine.btnSaveClick(); }
};

struct EquipmentScreen : ScreenDriver {
    SharedState& shared;
    EquipmentEngine engine;
    explicit EquipmentScreen(Workstation& w) : shared(w.shared), engine(w.dm, w.shared, w.ui) {
        table = "Equipment", keyField = "EquipmentId", column = "Notes",
        savedText = QStringLiteral("Saved Equipment Information");
    }
    void open() override {
        engine.OpenLists();
        // A diver with a list of equipment (for one without, the screen starts a new list).
        QList<int> withList;
        for (const QVariantList& row :
             engine.equipment().connection().select("SELECT \"DiverId\" FROM \"Equipment\""))
            withList << row.value(0).toInt();
        for (const DiverEntry& d : engine.state().cmbDiver)
            if (withList.contains(d.id)) {
                engine.ChooseDiver(d);
                break;
            }
        if (dataset().isEmpty() || dataset().state() != Dataset::State::Browse)
            ADD_FAILURE() << "no diver with an equipment list";
    }
    Dataset& dataset() override { return engine.equipment(); }
    void save() override { engine.Save(); }
};

struct PlanScreen : ScreenDriver {
    Workstation& w;
    DivePlanEngine engine;
    explicit PlanScreen(Workstation& ws)
        : w(ws), engine(ws.dm, ws.ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY"))) {
        table = "EPlan", keyField = "PlanId", column = "Comments", savedText = PlanTexts::SavedDivePlan;
    }
    void open() override {
        const QList<QVariantList> rows = w.main().select(
            "SELECT \"DiverId\" FROM \"EPlan\" WHERE \"Logged\" = :L ORDER BY \"PlanId\"", {{"L", false}});
        ASSERT_FALSE(rows.isEmpty());
        engine.SwitchDiver(rows.first().first().toInt(), QStringLiteral("A Diver"));
        ASSERT_FALSE(dataset().isEmpty());
    }
    Dataset& dataset() override { return engine.plan(); }
    void save() override { engine.SaveButton(); }
};

struct ScreenCase {
    const char* name;
    std::function<std::unique_ptr<ScreenDriver>(Workstation&)> make;
};

const ScreenCase kScreens[] = {
    {"Divers", [](Workstation& w) { return std::unique_ptr<ScreenDriver>(new DiversScreen(w)); }},
    {"Sites", [](Workstation& w) { return std::unique_ptr<ScreenDriver>(new SitesScreen(w)); }},
    {"Equipment", [](Workstation& w) { return std::unique_ptr<ScreenDriver>(new EquipmentScreen(w)); }},
    {"Plan", [](Workstation& w) { return std::unique_ptr<ScreenDriver>(new PlanScreen(w)); }},
};

struct ScreenSave : ::testing::TestWithParam<ScreenCase> {
    TempAppFolder folder{true, true};
    Workstation ws{folder};
    std::unique_ptr<ScreenDriver> screen = GetParam().make(ws);

    void SetUp() override {
        screen->open();
        ws.ui.said.clear();
    }
    QVariant stored() {
        return StoredValue(folder, screen->table, screen->keyField, screen->key(), screen->column);
    }
    QStringList errors() const { return ws.ui.messages().filter(QStringLiteral("error: ")); }
};

// The session was ended by the server between two saves: the second save is taken at the first
// press, on a new session, and says nothing of the lost one.
TEST_P(ScreenSave, SessionEndedBetweenTwoSavesCostsNothing) {
    if (!folder.onServer())
        GTEST_SKIP() << "a store file has no session to lose";
    screen->type("first");
    screen->save();
    ASSERT_EQ(ws.ui.messages(), QStringList{"information: " + screen->savedText});
    ASSERT_EQ(stored().toString(), "first");

    EndSession(folder, SessionOf(ws.main()));
    ws.ui.said.clear();
    screen->type("second");
    screen->save();
    EXPECT_EQ(ws.ui.messages(), QStringList{"information: " + screen->savedText});
    EXPECT_EQ(stored().toString(), "second");
    EXPECT_EQ(screen->dataset().asString(FieldKey(screen->column)), "second");
}

// The server cannot be reached for a while: the save fails with words a user understands, the
// typed value stays on the screen, and Save takes it once the server is back.
TEST_P(ScreenSave, SaveDuringAnOutageKeepsTheEditForTheNextSave) {
    if (!folder.onServer())
        GTEST_SKIP() << "a store file has no server to lose";
    const QString before = stored().toString();
    SetReachable(folder, false);
    EndSession(folder, SessionOf(ws.main()));
    screen->type("typed in the outage");
    screen->save();
    const QStringList errors = this->errors();
    ASSERT_EQ(errors.size(), 1) << ws.ui.said.join('\n').toStdString();
    EXPECT_TRUE(errors.first().contains(ConnectionLost::Reason)) << errors.first().toStdString();
    EXPECT_FALSE(errors.first().contains("FATAL")) << errors.first().toStdString();
    EXPECT_FALSE(ws.ui.messages().contains("information: " + screen->savedText));
    // The screen still shows its row, with what was typed.
    ASSERT_TRUE(screen->dataset().isOpen());
    EXPECT_EQ(screen->dataset().asString(FieldKey(screen->column)), "typed in the outage");

    SetReachable(folder, true);
    EXPECT_EQ(stored().toString(), before);
    ws.ui.said.clear();
    screen->save();
    EXPECT_EQ(ws.ui.messages(), QStringList{"information: " + screen->savedText});
    EXPECT_EQ(stored().toString(), "typed in the outage");
}

// Another workstation saved the row since this one read it: the save is refused and the screen
// says why, and the other workstation's value is kept.
TEST_P(ScreenSave, RowChangedElsewhereIsNamed) {
    WithMainStore(folder, [&](Connection& c) {
        c.execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = 'from the desk' WHERE \"%3\" = :K")
                      .arg(screen->table, screen->column, screen->keyField),
                  {{"K", screen->key()}});
    });
    screen->type("from the boat");
    screen->save();
    EXPECT_EQ(errors(), QStringList{"error: " + kConflict});
    EXPECT_EQ(stored().toString(), "from the desk");
    EXPECT_EQ(screen->dataset().asString(FieldKey(screen->column)), "from the desk");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSave, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// A Bottom Time picked while the session is ended after the plan's row was written: nothing of
// the pick is stored, the user is told in plain words, the pick still shows, and Save stores it.
TEST(PlanPickOnALostSession, PickFailsWholeAndSaveStoresItAfterwards) {
    TempAppFolder folder{true, true};
    if (!folder.onServer())
        GTEST_SKIP() << "a store file has no session to lose";
    Workstation ws{folder};
    PlanScreen screen{ws};
    screen.open();
    Dataset& p = screen.dataset();
    const int planId = screen.key();
    const int storedMinutes = StoredValue(folder, "EPlan", "PlanId", planId, "BottomTime").toInt();
    const QStringList before = [&] {
        QStringList s;
        WithMainStore(folder, [&](Connection& c) { s = StoreSnapshot(c); });
        return s;
    }();
    const int picked = storedMinutes == 10 ? 15 : 10;
    ws.ui.said.clear();
    const int pid = SessionOf(ws.main());
    // The plan's row is the pick's first write; the session ends before the next one.
    bool ended = false;
    ws.main().beforeWriteNumber(1, [&] {
        EndSession(folder, pid);
        ended = true;
    });
    screen.engine.BottomTimeChosen(QString::number(picked));
    ASSERT_TRUE(ended) << "the pick wrote one row only";
    QStringList after;
    WithMainStore(folder, [&](Connection& c) { after = StoreSnapshot(c); });
    EXPECT_EQ(after, before);
    const QStringList errors = ws.ui.messages().filter("error: ");
    ASSERT_EQ(errors.size(), 1) << ws.ui.said.join('\n').toStdString();
    EXPECT_TRUE(errors.first().contains(ConnectionLost::Reason)) << errors.first().toStdString();
    EXPECT_EQ(p.asInteger(Fld::BottomTime), picked);

    ws.ui.said.clear();
    screen.save();
    EXPECT_EQ(ws.ui.messages(), QStringList{"information: " + PlanTexts::SavedDivePlan});
    EXPECT_EQ(StoredValue(folder, "EPlan", "PlanId", planId, "BottomTime").toInt(), picked);
}

// Writes this long in flight when a session is ended from outside.
enum class Work { Statements, Import, PlanSave, CopyStores };
struct FaultCase {
    const char* name;
    Work work;
};

// Ends the import's session half-way through the second file (the first file's rows are
// written), then watches from outside whether any row of the import becomes visible before the
// import has ended.
class ImportEnder : public TableImportObserver {
public:
    ImportEnder(std::function<void()> end, std::function<QStringList()> seen)
        : m_end(std::move(end)), m_seen(std::move(seen)) {}
    void fileStarted(int) override { ++m_file; }
    void lineDone(int position) override {
        if (m_file == 2 && position == 3 && m_end) {
            std::exchange(m_end, nullptr)();
            m_before = m_seen();
            return;
        }
        if (!m_end && m_seen() != m_before)
            seenHalfWay = true;
    }
    bool seenHalfWay = false;

private:
    std::function<void()> m_end;
    std::function<QStringList()> m_seen;
    QStringList m_before;
    int m_file = 0;
};

QString WriteLines(const QString& dir, const QString& name, const QStringList& lines) {
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(lines.join("\r\n").toLatin1() + "\r\n");
    return path;
}

struct SessionEndedHalfWay : ::testing::TestWithParam<FaultCase> {};

TEST_P(SessionEndedHalfWay, NothingOfTheUnitIsKept) {
    const FaultCase& c = GetParam();
    TempAppFolder folder{c.work != Work::CopyStores, true};
    if (!folder.onServer())
        GTEST_SKIP() << "a store file has no session to lose";
    switch (c.work) {
    case Work::Statements: {
        // Two writes of one unit; between them the session ends and a read whose failure the
        // step ignores is the first to find it. The second write must not run on a new session.
        Workstation ws{folder};
        Connection& m = ws.main();
        const int pid = SessionOf(m);
        bool refused = false;
        {
            TransactionGuard unit(m);
            m.execute("INSERT INTO \"Boats\" (\"Description\") VALUES ('first of the unit')");
            EndSession(folder, pid);
            try {
                IgnoreDataFailure("a read the step ignores", [&] { m.select("SELECT 1"); });
                m.execute("INSERT INTO \"Boats\" (\"Description\") VALUES ('second of the unit')");
                unit.commit();
            } catch (const DataError& e) {
                refused = true;
                EXPECT_TRUE(e.failsTheUnit());
            }
        }
        EXPECT_TRUE(refused);
        int kept = -1;
        WithMainStore(folder, [&](Connection& c) {
            kept = c.select("SELECT COUNT(*) FROM \"Boats\" WHERE \"Description\" LIKE '% of the unit'")
                       .value(0)
                       .value(0)
                       .toInt();
        });
        EXPECT_EQ(kept, 0);
        // The next unit runs on a new session.
        TransactionGuard next(m);
        m.execute("INSERT INTO \"Boats\" (\"Description\") VALUES ('next unit')");
        next.commit();
        break;
    }
    case Work::Import: {
        Workstation ws{folder};
        QStringList before;
        WithTableStore(folder, [&](Connection& t) { before = StoreSnapshot(t); });
        const QString dir = folder.path();
        QStringList rdp{"ImpOrMet,Depth,PressureGroup,BottomTimeMins,SafetyStop,Active"},
            sint{"ImpOrMet,StartPG,StartSI,StartSIMins,EndSI,EndSIMins,EndPG,Active"},
            rnt{"ImpOrMet,NextDepth,PGAfterSI,RNT,MaxBT,Active"};
        for (int i = 0; i < 20; ++i) {
            rdp << QString("M,%1,A,20,N,True").arg(10 + i);
            sint << QString("M,A,0:00,0,6:00,360,A,True");
            rnt << QString("M,%1,A,20,60,True").arg(10 + i);
        }
        const TableImportRequest request{"Lost Set", "6", WriteLines(dir, "RDP.csv", rdp),
                                         WriteLines(dir, "SI.csv", sint), WriteLines(dir, "RNT.csv", rnt)};
        const int pid = SessionOf(ws.rdp.dbRDP());
        // The loss is found by a read whose failure is ignored; the statement after it opens the
        // store first, as every statement does.
        ImportEnder ender(
            [&] {
                EndSession(folder, pid);
                IgnoreDataFailure("a read the import ignores", [&] { ws.rdp.dbRDP().select("SELECT 1"); });
                ws.rdp.dbRDP().ensureOpen();
            },
            [&] {
                QStringList seen;
                WithTableStore(folder, [&](Connection& t) { seen = StoreSnapshot(t); });
                return seen;
            });
        TableImportResult r;
        try {
            r = ImportDiveTables(ws.rdp, ws.ui, request, &ender);
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(ConnectionLost::Reason)) << e.message().toStdString();
        }
        EXPECT_NE(r.outcome, TableImportOutcome::Kept);
        EXPECT_FALSE(ender.seenHalfWay) << "rows of the import were committed while it ran";
        QStringList after;
        WithTableStore(folder, [&](Connection& t) { after = StoreSnapshot(t); });
        EXPECT_EQ(after, before);
        // The store is used again on a new session.
        EXPECT_FALSE(TableSetStore::NameTaken(ws.rdp, "Lost Set"));
        break;
    }
    case Work::PlanSave: {
        Workstation ws{folder};
        PlanScreen screen{ws};
        screen.open();
        QStringList before;
        WithMainStore(folder, [&](Connection& m) { before = StoreSnapshot(m); });
        const int pid = SessionOf(ws.main());
        // The plan's row and its first warning are written; then the session ends and a read
        // whose failure the save ignores (as its look-ups of lists do) is the first to find it.
        bool ended = false;
        ws.main().beforeWriteNumber(2, [&] {
            EndSession(folder, pid);
            ended = true;
            IgnoreDataFailure("a list the save reads", [&] { ws.main().select("SELECT 1"); });
            // The next statement opens the store first, as every statement does.
            ws.main().ensureOpen();
        });
        screen.type("saved half-way");
        screen.save();
        ASSERT_TRUE(ended) << "the save wrote less than three rows";
        QStringList after;
        WithMainStore(folder, [&](Connection& m) { after = StoreSnapshot(m); });
        EXPECT_EQ(after, before);
        EXPECT_EQ(ws.ui.messages().filter("error: ").size(), 1) << ws.ui.said.join('\n').toStdString();
        break;
    }
    case Work::CopyStores: {
        // The demo register as files, copied to the empty databases; the copy's session on the
        // main database is ended once it is writing rows.
        const QString ini = QDir(folder.path()).filePath("Zelmar.ini");
        ASSERT_TRUE(QFile::rename(ini, ini + ".aside"));
        CreateStores(folder.paths(), true);
        ASSERT_TRUE(QFile::rename(ini + ".aside", ini));
        StoreFiles::WithStore(folder.paths().mainStorePath(), [&](Connection& m) {
            TransactionGuard unit(m);
            for (int i = 0; i < 3000; ++i) {
                const QDateTime in = QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addSecs(i * 3600);
                m.execute(
                    "INSERT INTO \"EPlan\" (\"DiverId\", \"TimeIn\", \"TimeOut\", \"Logged\", \"Measure\", "
                    "\"DiveNumber\", \"SeqNo\") VALUES (1, :I, :O, :L, 'Metric', :N, 1)",
                    {{"I", in.toString("yyyy-MM-dd HH:mm:ss")},
                     {"O", in.addSecs(1800).toString("yyyy-MM-dd HH:mm:ss")},
                     {"L", true},
                     {"N", 1000 + i}});
            }
            unit.commit();
        });
        const QString database = folder.settings().mainStore(folder.paths()).database;
        std::atomic<bool> ended = false, done = false, watching = false;
        std::thread ender([&] {
            AsAdministrator(folder, [&](Connection& a) {
                watching = true;
                while (!done) {
                    const QList<QVariantList> rows = a.select(
                        "SELECT pid FROM pg_stat_activity WHERE datname = :D AND backend_xid IS NOT NULL",
                        {{"D", database}});
                    if (!rows.isEmpty()) {
                        a.select("SELECT pg_terminate_backend(:P)", {{"P", rows.first().first()}});
                        ended = true;
                        return;
                    }
                    QThread::msleep(1);
                }
            });
        });
        for (int i = 0; !watching && i < 20000; ++i)
            QThread::msleep(1);
        bool failed = false;
        try {
            CopyStoresToServer(folder.paths(), folder.settings(), {});
        } catch (const DataError&) {
            failed = true;
        }
        done = true;
        ender.join();
        ASSERT_TRUE(ended) << "the copy ended before its session could be ended";
        EXPECT_TRUE(failed);
        WithMainStore(folder, [&](Connection& m) { EXPECT_EQ(m.storedTableNames(), QStringList()); });
        break;
    }
    }
}

const FaultCase kFaults[] = {
    {"Statements", Work::Statements},
    {"Import", Work::Import},
    {"PlanSave", Work::PlanSave},
    {"CopyStores", Work::CopyStores},
};
INSTANTIATE_TEST_SUITE_P(Units, SessionEndedHalfWay, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
