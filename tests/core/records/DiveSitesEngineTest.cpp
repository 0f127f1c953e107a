// The dive sites screen without widgets: the operator filter and its two modes, the add-site
// flow, pictures, links, stars and the two reload flags; the depth and weight dialogs' saves.
#include "records/DiveSitesEngine.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "base/Trace.h"
#include "records/ConversionDialogs.h"
#include "records/SiteTexts.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <optional>
#include "store/DeclaredNames.h"

namespace {

struct SitesFixture : ::testing::Test {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    QStringList traces;
    std::optional<DiveSitesEngine> engine;
    QString sitePicture, otherPicture;

    SitesFixture() { AddCoreDatasets(dm); }

    void SetUp() override {
        dm.ConnectStores(folder.paths(), folder.settings());
        // A fallback picture 3 wide, a site picture 5 wide, another 7 wide: the sizes tell
        // them apart.
        QImage(3, 3, QImage::Format_RGB32).save(folder.paths().noImagePath(), "JPG");
        sitePicture = folder.path() + "/reef.jpg";
        otherPicture = folder.path() + "/wreck.JPEG";
        QImage(5, 5, QImage::Format_RGB32).save(sitePicture, "JPG");
        QImage(7, 7, QImage::Format_RGB32).save(otherPicture, "JPG");
        exec("INSERT INTO \"DiveOperators\" (\"OperatorId\", \"CompanyName\") VALUES (41, 'Coral Bay'), "
             "(42, 'Blue Reef')");
        exec("INSERT INTO \"DiveSites\" (\"SiteName\", \"OperatorId\", \"Rating\") VALUES ('Anchor Wall', "
             "41, 2), "
             "('Zulu Reef', 41, 4), ('Kelp Garden', 42, 1)");
        SetTraceSink([this](const QString& l) { traces << l; });
        engine.emplace(dm, ui);
        engine->Open();
    }
    void TearDown() override { SetTraceSink({}); }

    void exec(const QString& sql) { dm.dbDatabase().execute(sql); }
    Dataset& sites() { return dm.ds(Qry::qryDiveSites); }
    DiveSitesState& st() { return engine->state(); }
    QStringList siteNames() {
        QStringList n;
        for (int r = 0; r < sites().recordCount(); ++r)
            n << sites().valueAt(r, Fld::SiteName).toString();
        return n;
    }
    void setField(const QString& field, const QVariant& v) {
        sites().edit();
        sites().setValue(FieldKey(field), v);
        sites().post();
    }
};

TEST_F(SitesFixture, OpeningShowsTheRecommendedListReadOnly) {
    EXPECT_EQ(st().cmbFilterSites, (QStringList{SiteTexts::Recommended, "Blue Reef", "Coral Bay"}));
    EXPECT_EQ(st().filterIndex, 0);
    EXPECT_TRUE(st().recommendedMode);
    EXPECT_TRUE(st().imgRecVisible);
    EXPECT_TRUE(st().lblRecVisible);
    EXPECT_EQ(sites().param(Prm::OperatorId).toInt(), 1);
    EXPECT_GT(sites().recordCount(), 0);
    EXPECT_TRUE(st().imgSite1Visible);
    EXPECT_FALSE(dm.SkipSitePictureReload);
}

TEST_F(SitesFixture, FilterSwitchesOperatorAndMode) {
    struct Case {
        QString text;
        bool readOnly;
        QStringList sites;
    };
    const Case cases[] = {
        {"Coral Bay", false, {"Anchor Wall", "Zulu Reef"}},
        {"Blue Reef", false, {"Kelp Garden"}},
        {"Nobody Diving", false, {}}, // a typed name of no operator: operator 0
        {"coral bay", false, {}},     // case counts
        {SiteTexts::Recommended, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        engine->cmbFilterSitesChange(c.text);
        EXPECT_EQ(st().recommendedMode, c.readOnly);
        EXPECT_EQ(st().imgRecVisible, c.readOnly);
        EXPECT_EQ(st().lblRecVisible, c.readOnly);
        if (c.readOnly)
            EXPECT_EQ(sites().param(Prm::OperatorId).toInt(), 1);
        else
            EXPECT_EQ(siteNames(), c.sites);
        EXPECT_FALSE(dm.SkipSitePictureReload);
    }
}

TEST_F(SitesFixture, AddSiteGoesToTheChosenOperator) {
    struct Case {
        QString filter;
        QString proposed; // the dialog's operator text when it opens
        QString chosen;   // what the user leaves in the box
        int operatorId;
        bool warned;
    };
    const Case cases[] = {
        // Recommended list filtered: the first operator by name is proposed.
        {SiteTexts::Recommended, "Blue Reef", "Blue Reef", 42, false},
        {SiteTexts::Recommended, "Blue Reef", "Coral Bay", 41, false},
        // An operator filtered: that operator is proposed.
        {"Coral Bay", "Coral Bay", "Coral Bay", 41, false},
        // A name of no operator: the default, with the warning.
        {"Coral Bay", "Coral Bay", "Nobody Diving", 1, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        engine->cmbFilterSitesChange(c.filter);
        ui.said.clear();
        ASSERT_TRUE(engine->btnNewClick());
        EXPECT_EQ(st().dialogOperators, (QStringList{"Blue Reef", "Coral Bay"}));
        EXPECT_EQ(st().dialogOperatorText, c.proposed);
        const QString name = QString("New Site %1").arg(++n);
        sites().setValue(Fld::SiteName, name);
        ASSERT_TRUE(engine->SaveSiteDialogSave(name, c.chosen));
        EXPECT_EQ(sites().asString(Fld::SiteName), name); // the walk found it
        EXPECT_EQ(sites().asInteger(Fld::OperatorId), c.operatorId);
        EXPECT_EQ(sites().param(Prm::OperatorId).toInt(), c.operatorId);
        EXPECT_EQ(ui.said.contains("warning: " + SiteTexts::OperatorIdDefault), c.warned);
        EXPECT_FALSE(st().recommendedMode);
        EXPECT_FALSE(dm.SkipSitePictureReload);
        if (!c.warned)
            EXPECT_EQ(st().cmbFilterSites.value(st().filterIndex), c.chosen);

        // The plan screen's site list for that operator holds it.
        Dataset& list = dm.ds(Qry::qrySiteList);
        list.close();
        list.setParam(Prm::OperatorId, c.operatorId);
        list.open();
        QStringList listed;
        for (list.first(); !list.eof(); list.next())
            listed << list.asString(Fld::SiteName);
        EXPECT_TRUE(listed.contains(name));
    }
}

TEST_F(SitesFixture, SaveReportsAndNeverLeavesReloadingOff) {
    engine->cmbFilterSitesChange("Coral Bay");
    sites().edit();
    sites().setValue(Fld::Location, "North point");
    engine->btnSaveClick();
    EXPECT_EQ(ui.said.last(), "information: " + SiteTexts::Saved);
    EXPECT_FALSE(dm.SkipSitePictureReload);

    sites().edit();
    sites().setValue(Fld::SiteName, QString(51, 'x')); // longer than the field
    engine->btnSaveClick();
    EXPECT_EQ(ui.said.last(),
              "error: " + SiteTexts::SaveFailed +
                  "\nThe text for SiteName is too long: at most 50 characters are allowed (51 given)");
    EXPECT_FALSE(dm.SkipSitePictureReload);
}

TEST_F(SitesFixture, PicturePathsMustBeJpeg) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        QString path;
        bool accepted;
    };
    const Case cases[] = {{sitePicture, true},
                          {otherPicture, true},
                          {"/tmp/reef.png", false},
                          {"/tmp/reef.jpg.txt", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui.said.clear();
        engine->PictureChosen(2, c.path);
        EXPECT_EQ(sites().asString(Fld::LocationImage2), c.accepted ? c.path : QString());
        EXPECT_EQ(sites().state() == Dataset::State::Browse, c.accepted);
        EXPECT_EQ(ui.said, c.accepted ? QStringList{} : QStringList{"warning: " + SiteTexts::InvalidPicture});
        if (c.accepted)
            EXPECT_EQ(st().imgSite2Source, c.path);
        sites().cancel();
    }
}

TEST_F(SitesFixture, PicturesFallBackWhenMissingOrEmpty) {
    engine->cmbFilterSitesChange("Coral Bay");
    setField("LocationImage1", sitePicture);
    EXPECT_EQ(st().imgSite1.width(), 5);
    EXPECT_EQ(st().imgSite2.width(), 3); // empty: the fallback picture
    setField("LocationImage2", folder.path() + "/gone.jpg");
    EXPECT_EQ(st().imgSite2Source, folder.paths().noImagePath());
}

TEST_F(SitesFixture, OnlyPathsLongerThanSevenCharactersAreCleared) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        QString stored;
        bool cleared;
    };
    const Case cases[] = {{"a/b.jpg", false}, {"ab/c.jpg", true}, {"", false}, {sitePicture, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        setField("LocationImage1", c.stored);
        ui.said.clear();
        engine->ClearPicture(1);
        EXPECT_EQ(sites().asString(Fld::LocationImage1), c.cleared ? QString() : c.stored);
        EXPECT_EQ(ui.said, c.cleared ? QStringList{"information: Dive site image 1 cleared"} : QStringList{});
        EXPECT_EQ(st().imgSite1Visible, !c.cleared);
    }
}

TEST_F(SitesFixture, MapLinkMustBeKmz) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        QString path;
        QString stored; // what GoogleEarthLinkFile holds afterwards
        bool warned;
    };
    const Case cases[] = {{"/maps/reef.kmz", "/maps/reef.kmz", false},
                          {"/maps/REEF.KMZ", "/maps/REEF.KMZ", false},
                          {"/maps/reef.kml", "", true},
                          {"", "/maps/REEF.KMZ", false}}; // nothing chosen: left as it was
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui.said.clear();
        engine->GoogleLinkChosen(c.path);
        EXPECT_EQ(sites().asString(Fld::GoogleEarthLinkFile), c.stored);
        EXPECT_EQ(ui.said.contains("warning: " + SiteTexts::InvalidMapLink), c.warned);
        sites().cancel();
    }
}

TEST_F(SitesFixture, LinksOpenOnlyExistingFiles) {
    engine->cmbFilterSitesChange("Coral Bay");
    const QString kmz = folder.path() + "/reef.kmz";
    QFile f(kmz);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    setField("GoogleEarthLinkFile", folder.path() + "/gone.kmz");
    engine->btnGoogleClick();
    EXPECT_EQ(ui.said.last(), "information: " + SiteTexts::FileMissing);
    EXPECT_TRUE(ui.opened.isEmpty());
    setField("GoogleEarthLinkFile", kmz);
    engine->btnGoogleClick();
    EXPECT_EQ(ui.opened, QStringList{kmz});

    engine->LinkChosen(folder.path(), true);
    EXPECT_EQ(sites().asString(Fld::LinkFile), folder.path());
    engine->btnLinkFileClick();
    EXPECT_EQ(ui.opened.last(), folder.path());
    EXPECT_TRUE(traces.contains("Sites -> Directory Link Change"));

    // A text that names nothing on disk is never handed on as an address.
    setField("LinkFile", "www.example.com");
    ui.opened.clear();
    engine->btnLinkFileClick();
    EXPECT_TRUE(ui.opened.isEmpty());
}

TEST_F(SitesFixture, StarsFollowTheRatingText) {
    QString text;
    engine->setRatingTextSource([&text] { return text; });
    struct Case {
        QString text;
        int stars;
    };
    const Case cases[] = {{"3", 3},   {"7", 5}, {"5", 5}, {"-2", 5} /* unchanged */,
                          {"abc", 0}, {"1", 1}, {"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        text = c.text;
        engine->ShowRatingStars();
        EXPECT_EQ(st().stars, c.stars);
    }
}

TEST_F(SitesFixture, FlagsSuppressReloadButAClickReloads) {
    engine->cmbFilterSitesChange("Coral Bay");
    struct Case {
        bool skip, depthSave;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.skip ? "SkipSitePictureReload" : "DepthSaveActive");
        setField("LocationImage1", QString());
        ASSERT_EQ(st().imgSite1.width(), 3);
        dm.SkipSitePictureReload = c.skip;
        dm.DepthSaveActive = c.depthSave;
        setField("LocationImage1", sitePicture);
        EXPECT_EQ(st().imgSite1.width(), 3); // not reloaded
        engine->FieldClicked();
        EXPECT_EQ(st().imgSite1.width(), 5);
        dm.SkipSitePictureReload = dm.DepthSaveActive = false;
    }
}

TEST_F(SitesFixture, DepthDialogSavesWholeNumbersOnly) {
    engine->cmbFilterSitesChange("Coral Bay");
    DepthConversion depth(dm, ui);
    depth.Show("12.5", "");
    depth.MetresToFeet();
    EXPECT_EQ(depth.edtDepthF, "41");
    EXPECT_FALSE(depth.Save());
    EXPECT_EQ(ui.said.last(), "warning: " + SiteTexts::InvalidNumber);
    EXPECT_TRUE(sites().isNull(Fld::DepthM));

    depth.edtDepthF = "41";
    depth.FeetToMetres();
    EXPECT_EQ(depth.edtDepthM, "12");
    const int loads = st().pictureLoads;
    EXPECT_TRUE(depth.Save());
    EXPECT_EQ(sites().asInteger(Fld::DepthM), 12);
    EXPECT_EQ(sites().asInteger(Fld::DepthF), 41);
    EXPECT_EQ(st().pictureLoads, loads); // writing the depths did not reload the pictures
    EXPECT_FALSE(dm.DepthSaveActive);

    // A failed write keeps the dialog open without leaving reloading suppressed.
    sites().close();
    EXPECT_FALSE(depth.Save());
    EXPECT_FALSE(dm.DepthSaveActive);
}

TEST_F(SitesFixture, DepthDialogReportsAWriteTheStoreRefusesAndKeepsTheStoredDepth) {
    engine->cmbFilterSitesChange("Coral Bay");
    DepthConversion depth(dm, ui);
    depth.Show("12", "");
    depth.MetresToFeet();
    const QVariant before = sites().value(Fld::DepthM);
    const qsizetype said = ui.said.size();
    dm.dbDatabase().failNextWrite();
    EXPECT_FALSE(depth.Save());
    EXPECT_FALSE(dm.DepthSaveActive);
    ASSERT_EQ(ui.said.size(), said + 1);
    EXPECT_TRUE(ui.said.last().startsWith("error: ")) << ui.said.last().toStdString();
    EXPECT_EQ(sites().value(Fld::DepthM), before);
    // The store still holds the old depth: the next reading shows it.
    sites().reload();
    EXPECT_EQ(sites().value(Fld::DepthM), before);
}

TEST_F(SitesFixture, WeightDialogWritesWholePounds) {
    exec("INSERT INTO \"Equipment\" (\"EquipmentId\", \"DiverId\", \"EquipmentName\", \"BodyWeight\") "
         "VALUES (5, 1, 'Warm water', 180)");
    Dataset& eq = dm.ds(Qry::qryEquipment);
    eq.close();
    eq.setParam(Prm::DiverId, 1);
    eq.open();
    WeightConversion weight(eq);
    weight.Show(eq.asString(Fld::BodyWeight));
    EXPECT_EQ(weight.edtKg, "81"); // at once on opening

    weight.edtKg = "70";
    weight.KilogramsToPounds();
    EXPECT_EQ(weight.edtLbs, "156");
    weight.edtLbs = "156.5";
    EXPECT_FALSE(weight.Save());
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 180);
    weight.edtLbs = "156";
    EXPECT_TRUE(weight.Save());
    eq.close();
    eq.open();
    EXPECT_EQ(eq.asInteger(Fld::BodyWeight), 156);
}

} // namespace
