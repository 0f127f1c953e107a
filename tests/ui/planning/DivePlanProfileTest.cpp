// The plan screen's profile follows the plan's fields, and Export log in log mode writes the
// diver's log.
#include "../../core/planning/PlanFixture.h"
#include "app/SharedState.h"
#include "logbook/UddfFile.h"
#include "planning/DivePlan.h"
#include "planning/NewPlan.h"
#include "widgets/DiveProfileView.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace {

// Builds a TfrmDivePlan over the PlanFixture's store with a day-first date format, so texts such
// as "01/07/2027 09:00:00" parse. Each test then drives the screen through controls found by
// object name. The dialog timer is a member so that a pending dialog step lives as long as the
// fixture.
struct DivePlanProfileTest : PlanFixture {
    SharedState shared;
    std::unique_ptr<TfrmDivePlan> screen;
    std::unique_ptr<QTimer> dialogTimer;

    void SetUp() override {
        PlanFixture::SetUp();
        engine.reset(); // the screen brings its own engine
        screen = std::make_unique<TfrmDivePlan>(
            dm, shared, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
    }
    template <class T> T* find(const char* name) {
        T* w = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The new-plan dialog of a diver without plans is saved with this time in.
    void saveDialogWith(const QString& dateText) {
        // A single-shot timer with zero interval fires on the next pass of the event loop. The
        // modal new-plan dialog runs that loop while it is shown, so the step runs inside the
        // dialog. It must be started before openFor, which is what shows the dialog.
        dialogTimer = std::make_unique<QTimer>();
        dialogTimer->setSingleShot(true);
        dialogTimer->setInterval(0);
        QObject::connect(dialogTimer.get(), &QTimer::timeout, [this, dateText] {
            TfrmNewPlan& d = screen->newPlanDialog();
            // If the dialog is not showing when the timer fires, the step does nothing; the timer
            // fires only once, so a later dialog is not driven.
            if (!d.isVisible())
                return;
            d.findChild<QLineEdit*>(QStringLiteral("edtPlanDateTime"))->setText(dateText);
            d.findChild<QAbstractButton*>(QStringLiteral("btnSave"))->click();
            // If Save left the dialog open, for example because the text was refused, reject ends
            // the modal loop so the test goes on instead of waiting forever.
            if (d.isVisible())
                d.reject();
        });
        dialogTimer->start();
    }
    void openFor(const QString& name, bool logMode = false) {
        // The screen's opening methods read the shared current diver name to pick the diver, so it
        // is set before either one is called.
        shared.currentDiverName = name;
        logMode ? screen->OpenDiveLog() : screen->OpenPlanADive();
    }
    void choose(const char* comboName, const QString& text) {
        auto* c = find<QComboBox>(comboName);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << comboName << " has no " << text.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex alone sends only currentIndexChanged. Emitting activated as well is what
        // makes the screen treat the change as a user's pick.
        emit c->activated(i);
    }
};

TEST_F(DivePlanProfileTest, TheProfileFollowsDepthBottomTimeAndStop) {
    addDiver("Shape", "Diver");
    saveDialogWith(QStringLiteral("01/07/2027 09:00:00"));
    openFor(QStringLiteral("Shape Diver"));
    auto* view = find<DiveProfileView>("pnlProfile");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isHidden());
    EXPECT_FALSE(find<QWidget>("btnExportLog")->isVisibleTo(screen.get()));

    const struct {
        const char* combo;
        const char* item;
        double depth;
        int limit;
        // -1 marks a step whose bottom segment is not checked: choosing a depth clears the bottom
        // time, so there is no bottom segment to measure.
        double bottomEnds; // minute the ascent starts: descent + bottom time
    } steps[] = {
        {"cmbDepths", "18", 18, 56, -1},
        {"cmbBT", "30", 18, 56, 30},
        {"cmbBT", "40", 18, 56, 40},
        {"cmbDepths", "12", 12, 70, -1},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(std::string(st.combo) + " " + st.item);
        choose(st.combo, QString::fromLatin1(st.item));
        const DiveProfile& p = view->profile();
        EXPECT_DOUBLE_EQ(p.greatestDepth(), st.depth);
        EXPECT_EQ(p.noDecoLimit, st.limit);
        EXPECT_EQ(p.depthUnit, QStringLiteral("m"));
        if (st.bottomEnds >= 0) {
            ASSERT_GE(p.points.size(), 3);
            // Points 1 and 2 bound the bottom segment, so their minute difference is the bottom
            // time: 40 after picking "40" in cmbBT.
            EXPECT_DOUBLE_EQ(p.points[2].minute - p.points[1].minute, st.bottomEnds);
        }
    }
    choose("cmbSafetyStop", "5");
    EXPECT_DOUBLE_EQ(view->profile().stopDepth, 5);
    choose("cmbDepths", "18");
    choose("cmbBT", "40");
    choose("cmbSafetyStop", "3");
    // Leaving the descent and ascent edits redraws with their minutes: 2 + 40 + 3 + 3.
    screen->engine().DescentLeft(2);
    screen->engine().AscentLeft(3);
    ASSERT_GE(view->profile().points.size(), 2);
    // Point 1 is the end of the descent, so after DescentLeft(2) it sits at minute 2.
    EXPECT_DOUBLE_EQ(view->profile().points[1].minute, 2);
    EXPECT_DOUBLE_EQ(view->profile().totalMinutes(), 48);
    const QString shot = qEnvironmentVariable("ZELMAR_PROFILE_SHOT");
    // A picture of the screen is saved only when the environment variable names a file; the
    // assertions are the same either way.
    if (!shot.isEmpty()) {
        screen->resize(869, 654);
        screen->grab().save(shot);
    }
}

// The chart's limit is the one that applies to the plan shown, as its Max BT says: on a
// repetitive dive the residual nitrogen shortens the table's limit for the depth.
TEST_F(DivePlanProfileTest, TheChartsLimitIsTheScreensMaxBT) {
    // The screen is dropped while the three plans are written through a separate engine. That
    // engine is then dropped too, so the new screen reads the plans only from the store.
    screen.reset();
    const int ann = addDiver("Ann", "Diver");
    engine = std::make_unique<DivePlanEngine>(
        dm, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
    plan(ann, "2026-07-24 09:00:00", 18, 20, 2, 3, 3); // first dive: 18 m lists up to 56
    plan(ann, "2026-07-24 10:00:00", 12, 20, 1, 2, 3); // from C at 12 m: max 40 of 70
    plan(ann, "2026-07-24 12:26:00", 18, 30, 2, 3, 3); // from B at 18 m: max 48 of 56
    engine.reset();
    screen = std::make_unique<TfrmDivePlan>(dm, shared, ui,
                                            LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
    ui.said.clear();
    openFor(QStringLiteral("Ann Diver"));
    auto* view = find<DiveProfileView>("pnlProfile");
    auto* maxBT = find<QLineEdit>("edtMaxBT");
    ASSERT_TRUE(view && maxBT);
    const struct {
        const char* timeIn;
        int limit;
    } shown[] = {{"24/07/2026 12:26", 48}, {"24/07/2026 10:00", 40}, {"24/07/2026 09:00", 56}};
    for (const auto& row : shown) {
        SCOPED_TRACE(row.timeIn);
        EXPECT_EQ(view->profile().noDecoLimit, row.limit);
        EXPECT_EQ(maxBT->text(), QString::number(row.limit));
        find<QAbstractButton>("btnNext")->click();
    }
    // The three openings and moves must raise no message box; ui.said is printed only to explain a
    // failure.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.said.join('|').toStdString();
}

TEST_F(DivePlanProfileTest, ExportLogInLogModeWritesTheDiversLog) {
    const int diver = addDiver("Export", "Diver");
    addDive(diver, "2027-07-01 09:00:00", "2027-07-01 09:40:00", 12, "C", true);
    addDive(diver, "2027-07-02 09:00:00", "2027-07-02 09:40:00", 12, "C", false);
    const QString file = QDir(folder.path()).filePath(QStringLiteral("export.uddf"));
    QString suggested;
    // The exportLogFile hook takes the place of the file chooser. It records the name the screen
    // suggests and returns the path to write, so no dialog opens.
    screen->exportLogFile = [&](const QString& name) {
        suggested = name;
        return file;
    };
    openFor(QStringLiteral("Export Diver"), true);
    auto* button = find<QAbstractButton>("btnExportLog");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(find<QWidget>("pnlProfile")->isHidden());
    button->click();
    // The suggested name is the diver's full name with the space made an underscore: "Export
    // Diver" becomes "Export_Diver".
    EXPECT_EQ(suggested, QStringLiteral("Export_Diver"));
    EXPECT_TRUE(ui.said.contains(QStringLiteral("information: 1 logged dive written to ") + file))
        << ui.said.join('|').toStdString();
    QString messages;
    EXPECT_TRUE(ValidateWithSchema(file, "uddf-3.2.3.xsd", &messages)) << messages.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const LogBook::Log log = ReadUddf(f.readAll());
    ASSERT_EQ(log.dives.size(), 1);
    // Only the dive added with the logged flag set (1 July) is written; the plan of 2 July is left
    // out, which matches the message's count of 1.
    EXPECT_EQ(log.dives[0].timeIn.date(), QDate(2027, 7, 1));
}

} // namespace
