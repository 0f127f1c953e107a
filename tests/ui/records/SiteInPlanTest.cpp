// A dive site added on the sites screen for an operator is offered by the plan screen for that
// operator: on the demo register, through both screens' controls.
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "app/SharedState.h"
#include "data/Dataset.h"
#include "planning/DivePlan.h"
#include "records/SaveSite.h"
#include "records/Sites.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

// Collects a combo box's item texts in order, so the checks can search them and a failure message
// can print the whole list.
QStringList Items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Both screens are built on the one data module, so a site saved through the sites screen must
// reach the plan screen's site list without the stores being reconnected.
TEST(SiteInPlan, NewSiteIsOfferedForItsOperator) {
    TempAppFolder folder(true, true);
    TdtmRDP rdp;
    TdtmMain dm(rdp);
    AddCoreDatasets(dm);
    dm.ConnectStores(folder.paths(), folder.settings());
    RecordingUi ui;
    SharedState shared;

    TfrmSites sites(dm, ui);
    TfrmSaveSite dialog(dm.ds(Qry::qryDiveSites));
    sites.setSaveSiteDialog(&dialog);
    sites.resize(869, 654);
    sites.show();
    sites.Open();
    // The operator is chosen in the filter before New is pressed, because the dialog proposes the
    // filter's operator, as the next check confirms.
    sites.findChild<QComboBox*>("cmbFilterSites")->setCurrentText("Northern Lights Diving");
    QTest::mouseClick(sites.findChild<QPushButton*>("btnNew"), Qt::LeftButton);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.cmbOperator->currentText(), "Northern Lights Diving");
    QTest::keyClicks(dialog.edtSiteName, "Puffin Rock");
    QTest::keyClicks(dialog.edtLocation, "Isle of Mull");
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnSave"), Qt::LeftButton);
    ASSERT_FALSE(dialog.isVisible());
    sites.hide();

    TfrmDivePlan plan(dm, shared, ui);
    shared.currentDiverName = "John Smith";
    plan.OpenPlanADive();
    auto* op = plan.findChild<QComboBox*>("cmbOperator");
    auto* list = plan.findChild<QComboBox*>("cmbDiveSites");
    ASSERT_TRUE(op && list);
    struct Case {
        QString operatorName;
        bool offered;
    };
    // There are two cases. The site's own operator must list it, and another operator must not, so
    // a site list that ignores the operator fails the second case.
    for (const Case& c : {Case{"Northern Lights Diving", true}, Case{"Coral Reef Divers", false}}) {
        SCOPED_TRACE(c.operatorName.toStdString());
        const int i = op->findText(c.operatorName);
        // The operator must be in the plan screen's own list. On failure, that list is printed.
        ASSERT_GE(i, 0) << Items(op).join(',').toStdString();
        op->setCurrentIndex(i);
        // setCurrentIndex alone never emits activated, since Qt sends that signal only for a
        // user's choice. Emitting it here runs the plan screen's handler for the chosen index.
        emit op->activated(i); // what the user's choice sends
        EXPECT_EQ(Items(list).contains("Puffin Rock"), c.offered) << Items(list).join(',').toStdString();
    }
}

} // namespace
