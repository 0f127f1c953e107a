// The plan screen's fields: a Save without a change leaves the plan as stored, keys the lists
// do not offer are kept, and changes made through the accessibility interface (which sets text
// and toggles boxes without typing or clicking) reach the plan.
#include "../../core/planning/PlanFixture.h"
#include "app/SharedState.h"
#include "planning/DivePlan.h"
#include "planning/NewPlan.h"
#include "store/DeclaredNames.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

struct PlanFieldsTest : PlanFixture {
    SharedState shared;
    std::unique_ptr<TfrmDivePlan> screen;
    int diver = 0;
    int planId = 0;

    void SetUp() override {
        PlanFixture::SetUp();
        diver = addDiver("Keep", "Same");
        planId = plan(diver, "2027-07-01 09:00:00", 18, 20);
        ASSERT_GT(planId, 0);
        engine.reset(); // the screen brings its own engine on the same plan dataset
    }
    void open() {
        screen = std::make_unique<TfrmDivePlan>(
            dm, shared, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
        shared.currentDiverName = QStringLiteral("Keep Same");
        screen->OpenPlanADive();
        screen->show();
        ASSERT_EQ(screen->engine().plan().asInteger(Fld::PlanId), planId);
    }
    template <class T> T* find(const char* name) {
        T* w = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void save() { find<QAbstractButton>("btnSave")->click(); }
    // The plan's stored row, column by column, read with plain SQL.
    QStringList storedPlan() {
        dm.dbDatabase().ensureOpen();
        QSqlQuery q(dm.dbDatabase().database());
        q.prepare(QStringLiteral("SELECT * FROM \"EPlan\" WHERE \"PlanId\" = ?"));
        q.addBindValue(planId);
        EXPECT_TRUE(q.exec());
        QStringList out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.record().fieldName(i) + QLatin1Char('=') +
                           (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return out;
    }
    QString storedColumn(const QString& column) {
        for (const QString& c : storedPlan())
            if (c.startsWith(column + QLatin1Char('=')))
                return c.mid(column.size() + 1);
        return QStringLiteral("<none>");
    }
    QStringList items(const char* combo) {
        QStringList out;
        QComboBox* c = find<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

QAccessibleInterface* Accessible(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(a, nullptr);
    return a;
}

// A Save without a change, once or again, leaves every column of the plan as it was, also with
// keys that the screen's lists do not hold.
TEST_F(PlanFieldsTest, SaveWithoutAChangeLeavesThePlanAsStored) {
    struct Case {
        const char* what;
        const char* sql;    // run before the screen opens
        const char* column; // a key the lists do not hold
        const char* key;
    } cases[] = {
        {"as planned", nullptr, nullptr, nullptr},
        {"an operator, boat and holiday the lists do not offer",
         "UPDATE \"EPlan\" SET \"OperatorId\" = 9999, \"Boat\" = 9998, \"HolidayId\" = 9997", "OperatorId",
         "9999"},
        {"a leader who is no longer a leader", "UPDATE \"EPlan\" SET \"GroupLeader\" = 9996", "GroupLeader",
         "9996"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sql)
            dm.dbDatabase().execute(QString::fromLatin1(c.sql));
        open();
        const QStringList before = storedPlan();
        ASSERT_FALSE(before.isEmpty());
        for (int i = 0; i < 2; ++i) {
            save();
            EXPECT_EQ(storedPlan(), before);
        }
        if (c.column)
            EXPECT_EQ(storedColumn(QString::fromLatin1(c.column)), QString::fromLatin1(c.key));
        screen.reset();
    }
}

TEST_F(PlanFieldsTest, TextSetThroughTheAccessibilityInterfaceIsSaved) {
    struct Case {
        const char* control;
        const char* column;
        const char* text;
    } cases[] = {
        {"edtAirTemp", "AirTemp", "27"},
        {"edtWaterTemp", "WaterTemp", "24"},
        {"edtVis", "Visibility", "15"},
        {"memComments", "Comments", "Turtle at the wreck"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* a = Accessible(find<QWidget>(c.control));
        ASSERT_NE(a->editableTextInterface(), nullptr);
        a->editableTextInterface()->replaceText(0, a->textInterface()->characterCount(),
                                                QString::fromLatin1(c.text));
        save();
        EXPECT_EQ(storedColumn(QString::fromLatin1(c.column)), QString::fromLatin1(c.text));
    }
}

TEST_F(PlanFieldsTest, BoxesToggledThroughTheAccessibilityInterfaceTakeEffect) {
    const int away = addDiver("Gone", "Away");
    dm.dbDatabase().execute(
        QStringLiteral("UPDATE \"Divers\" SET \"Active\" = 0 WHERE \"AutoDiverId\" = %1").arg(away));
    open();
    auto toggle = [](QWidget* w) {
        QAccessibleInterface* a = Accessible(w);
        ASSERT_NE(a->actionInterface(), nullptr);
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    // The active-divers box switches the diver list.
    ASSERT_TRUE(items("cmbDiver").contains("Keep Same"));
    toggle(find<QWidget>("chkHideDivers"));
    EXPECT_FALSE(shared.activeDiversOnly);
    EXPECT_EQ(items("cmbDiver"), QStringList{"Gone Away"});
    toggle(find<QWidget>("chkHideDivers"));
    EXPECT_TRUE(shared.activeDiversOnly);
    EXPECT_TRUE(items("cmbDiver").contains("Keep Same"));
    // Ignoring the tables is taken as a click would be.
    ASSERT_FALSE(find<QCheckBox>("chkIgnoreRDP")->isChecked());
    toggle(find<QWidget>("chkIgnoreRDP"));
    save();
    EXPECT_EQ(storedColumn(QStringLiteral("IgnoreRDP")), "1");
}

} // namespace
