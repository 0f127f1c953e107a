// The plan screen's diver list held by the plan engine: one page of names, searched by typing,
// and the change of diver, with the main window's current diver and settings shared.
#include "PlanFixture.h"
#include "app/SharedState.h"
#include "records/DiverPage.h"
#include <QImage>
#include "store/DeclaredNames.h"

namespace {

struct PlanDiverListTest : PlanFixture {
    SharedState shared;
    std::unique_ptr<DivePlanEngine> screenEngine; // the plan screen's engine, sharing `shared`

    void SetUp() override {
        PlanFixture::SetUp();
        engine.reset();
        screenEngine = std::make_unique<DivePlanEngine>(
            dm, shared, ui, LocaleFormats::FromShortDateFormat(QStringLiteral("DD/MM/YYYY")));
    }
    void TearDown() override {
        screenEngine.reset();
        PlanFixture::TearDown();
    }
    static QStringList Names(const QVector<DiverEntry>& list) {
        QStringList out;
        for (const DiverEntry& d : list)
            out << d.name;
        return out;
    }
    void setActive(int diver, bool active) {
        dm.dbDatabase().execute(
            QStringLiteral("UPDATE \"Divers\" SET \"Active\" = :A WHERE \"AutoDiverId\" = :Id"),
            {{"A", active ? 1 : 0}, {"Id", diver}});
    }
};

// A register larger than a page: the list holds one page, in first-name order, and typing finds
// a diver beyond it.
TEST_F(PlanDiverListTest, TheListHoldsOnePageAndTypingFindsTheRest) {
    for (int i = 0; i < DiverPage::Rows + 20; ++i)
        addDiver(QStringLiteral("Diver%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Reef"));
    const int zed = addDiver("Zed", "Last");
    trace.clear();
    screenEngine->LoadDiverList();
    const DivePlanState& s = screenEngine->state();
    EXPECT_EQ(trace, QStringList{"Dive Plan -> Load Diver List"});
    ASSERT_EQ(s.cmbDiver.size(), DiverPage::Rows);
    EXPECT_EQ(s.cmbDiver.first().name, "Diver000 Reef");
    EXPECT_FALSE(Names(s.cmbDiver).contains("Zed Last"));
    EXPECT_FALSE(s.diverChosen);
    EXPECT_FALSE(s.controlsEnabled);

    screenEngine->SearchDivers(QStringLiteral("zed"));
    EXPECT_EQ(s.diverText, "zed");
    ASSERT_EQ(s.diverMatches.size(), 1);
    EXPECT_EQ(s.diverMatches.first().id, zed);

    trace.clear();
    screenEngine->ChooseDiver(s.diverMatches.first()); // no plan yet: a new one and the dialog
    EXPECT_TRUE(s.diverChosen);
    EXPECT_EQ(s.diverText, "Zed Last");
    EXPECT_TRUE(s.diverMatches.isEmpty());
    EXPECT_EQ(s.currentDiverId, zed);
    EXPECT_TRUE(s.newPlanDialogShown);
    EXPECT_EQ(shared.currentDiverId, zed);
    EXPECT_EQ(shared.currentDiverName, "Zed Last");
    EXPECT_TRUE(trace.contains(QStringLiteral("Dive Plan -> Diver changed to Zed Last %1").arg(zed)));
    EXPECT_TRUE(trace.contains("Dive Plan -> Change Diver"));
}

// The check box decides the list (the active flag compared for equality) and becomes the main
// window's setting.
TEST_F(PlanDiverListTest, TheActiveBoxSwitchesListAndSetting) {
    addDiver("Active", "One");
    setActive(addDiver("Gone", "Away"), false);
    screenEngine->LoadDiverList();
    EXPECT_EQ(Names(screenEngine->state().cmbDiver), QStringList{"Active One"});
    screenEngine->HideDiversClicked(false);
    EXPECT_EQ(Names(screenEngine->state().cmbDiver), QStringList{"Gone Away"});
    EXPECT_FALSE(shared.activeDiversOnly);
    screenEngine->SearchDivers(QStringLiteral("active"));
    EXPECT_TRUE(screenEngine->state().diverMatches.isEmpty()); // the active diver is not in this list
    screenEngine->SearchDivers(QStringLiteral("AWAY"));
    ASSERT_EQ(screenEngine->state().diverMatches.size(), 1);
    screenEngine->HideDiversClicked(true);
    EXPECT_TRUE(shared.activeDiversOnly);
    EXPECT_EQ(Names(screenEngine->state().cmbDiver), QStringList{"Active One"});
}

// The opening's choice: the main window's diver when the list has the name, wherever it sorts;
// otherwise the first diver of the list becomes current and nothing is chosen.
TEST_F(PlanDiverListTest, TheOpeningChoosesTheCurrentDiverOrFallsBack) {
    for (int i = 0; i < DiverPage::Rows + 5; ++i)
        addDiver(QStringLiteral("Able%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Diver"));
    const int late = addDiver("Zora", "Able000 Diver"); // contains a listed name, sorts last
    addDive(late, "2026-07-24 10:00:00", "2026-07-24 10:30:00", 12, "D", false);
    shared.trackCurrentDiver = false; // as during an opening
    shared.currentDiverName = QStringLiteral("Zora Able000 Diver");
    screenEngine->LoadDiverList();
    EXPECT_FALSE(screenEngine->SelectCurrentDiver());
    EXPECT_TRUE(screenEngine->state().diverChosen);
    EXPECT_EQ(screenEngine->state().currentDiverId, late);
    EXPECT_EQ(screenEngine->plan().recordCount(), 1);

    shared.currentDiverName = QStringLiteral("Nobody Known");
    shared.trackCurrentDiver = true;
    screenEngine->LoadDiverList();
    EXPECT_FALSE(screenEngine->SelectCurrentDiver());
    EXPECT_FALSE(screenEngine->state().diverChosen);
    EXPECT_EQ(shared.currentDiverName, "Able000 Diver"); // the first of the list
}

// A typed name is looked up by its text; a diver without rows in log mode asks for the opening
// again (while tracking is on), and no plan is inserted there.
TEST_F(PlanDiverListTest, ATypedNameIsLookedUpAndAnEmptyLogAsksForTheOpening) {
    const int ann = addDiver("Ann", "Diver");
    shared.logMode = true;
    screenEngine->LoadDiverList();
    EXPECT_TRUE(screenEngine->ChooseDiverByName(QStringLiteral("Ann Diver")));
    EXPECT_EQ(screenEngine->state().currentDiverId, ann);
    EXPECT_FALSE(screenEngine->state().newPlanDialogShown);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"EPlan\"").toInt(), 0);
    // Nobody by that name: diver 0, nothing to show.
    EXPECT_TRUE(screenEngine->ChooseDiverByName(QStringLiteral("No Such")));
    EXPECT_EQ(screenEngine->state().currentDiverId, 0);
}

// The dive-image handler: the photograph's path is recorded and shown; a short or unreadable
// path shows the placeholder and records "No Image Available".
TEST_F(PlanDiverListTest, TheDiveImageRecordsThePathShown) {
    const QString picture = folder.paths().applicationFolder() + QStringLiteral("/reef.jpg");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture, "JPG"));
    const int ann = addDiver("Ann", "Diver");
    const int plan = addDive(ann, "2026-07-24 10:00:00", "2026-07-24 10:30:00", 12, "D", true);
    const struct {
        const char* path;
        bool shown;
    } cases[] = {{"", false}, {"x", false}, {"/no/such/photo.jpg", false}, {nullptr, true}};
    for (const auto& c : cases) {
        const QString path = c.path ? QString::fromLatin1(c.path) : picture;
        SCOPED_TRACE(path.toStdString());
        dm.dbDatabase().execute(QStringLiteral("DELETE FROM \"ePlanPhotos\""));
        dm.dbDatabase().execute(
            QStringLiteral(
                "INSERT INTO \"ePlanPhotos\" (\"PlanId\", \"Path\", \"Description\") VALUES (:P, :F, 'a')"),
            {{"P", plan}, {"F", path}});
        dm.CurrentPicturePath.clear();
        Dataset& photos = dm.ds(Qry::qryPlanPhotos);
        photos.close();
        photos.setParam(Prm::PlanId, plan);
        photos.open(); // a move of the photographs runs the handler
        EXPECT_EQ(dm.CurrentPicturePath, c.shown ? picture : QStringLiteral("No Image Available"));
        EXPECT_EQ(screenEngine->state().imgDiveImage, c.shown ? picture : folder.paths().noImagePath());
    }
    // While recalculation is suspended the handler leaves everything as it was.
    screenEngine->state().SuspendRecalculation = true;
    dm.CurrentPicturePath = QStringLiteral("kept");
    Dataset& photos = dm.ds(Qry::qryPlanPhotos);
    photos.close();
    photos.open();
    EXPECT_EQ(dm.CurrentPicturePath, "kept");
    EXPECT_EQ(screenEngine->state().imgDiveImage, picture);
}

} // namespace
