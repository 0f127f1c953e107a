// The list pages' actions with the store refusing the write: the store keeps what it held, the
// list shows what the store holds (a Save keeps what was typed, in edit state, as the page's
// failure row says), the user hears of it once, and no saved text is given.
#include "TestSupport.h"
#include "CoreAssembly.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "setup/ListEditing.h"
#include "setup/SettingsLists.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include <functional>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

namespace {

struct ListWorld {
    TempAppFolder folder;
    TdtmRDP rdp;
    TdtmMain dm{rdp};
    RecordingUi ui;
    ListWorld() {
        AddCoreDatasets(dm);
        dm.ConnectStores(folder.paths(), folder.settings());
    }
    QStringList messages() const { return ui.messages(); }
};

struct ListAction {
    const char* name;
    SettingsList list;
    const char* field; // a text field of the list that the action types into
    // Runs the action; returns the message expected when the store refuses it.
    std::function<QString(ListWorld&, Dataset&, const SettingsListTexts&)> run;
    bool leavesRowEdited; // a Save keeps what was typed
};

void PrintTo(const ListAction& a, std::ostream* os) {
    *os << a.name;
}

class ListActionFailure : public ::testing::TestWithParam<ListAction> {};

TEST_P(ListActionFailure, StoreUnchangedListAsStoredOneMessageNoSaved) {
    const ListAction& a = GetParam();
    const SettingsListTexts& t = TextsOf(a.list);
    ListWorld w;
    Dataset& ds = w.dm.ds(t.dataset);
    ds.close();
    for (const ParamDef& p : ds.definition().params)
        ds.setParam(ParamKey(p.name), QString()); // the organisation filters: none chosen
    ds.open();
    // Two rows, so that a move and a delete have somewhere to go.
    for (const char* text : {"Alpha", "Beta"}) {
        ds.append();
        ds.setValue(FieldKey(a.field), QString::fromLatin1(text));
        ds.post();
    }
    // Read again, so that memory is in the store's order before the action.
    ds.close();
    ds.open();
    const QStringList before = StoreSnapshot(w.dm.dbDatabase());
    w.dm.dbDatabase().failNextWrite();

    const QString expected = a.run(w, ds, t);

    EXPECT_FALSE(w.dm.dbDatabase().writeFailurePending()) << "the refused write was never reached";
    EXPECT_EQ(StoreSnapshot(w.dm.dbDatabase()), before);
    // The screen's own words, then why.
    EXPECT_EQ(w.messages(),
              QStringList{"error: " + expected + "\n" + ds.name() + ": the store refused the write"});
    EXPECT_FALSE(w.messages().join(' ').contains(t.savedText));
    EXPECT_EQ(w.dm.dbDatabase().transactionDepth(), 0);
    if (a.leavesRowEdited) {
        EXPECT_NE(ds.state(), Dataset::State::Browse);
        EXPECT_EQ(ds.asString(FieldKey(a.field)), "Typed");
        ds.cancel();
    }
    EXPECT_EQ(DatasetsNotMatchingTheStore(w.dm), QStringList());

    // The page works on: the same action is taken once the store takes writes again.
    w.ui.said.clear();
    ds.edit();
    ds.setValue(FieldKey(a.field), "Again");
    EXPECT_TRUE(ListEditing::SaveCurrentRow(ds, w.ui, t.savedText, t.failureText));
    EXPECT_EQ(w.messages(), QStringList{"information: " + t.savedText});
}

const ListAction kActions[] = {
    {"PageSave", SettingsList::Countries, "Country",
     [](ListWorld& w, Dataset& ds, const SettingsListTexts& t) {
         ds.edit();
         ds.setValue(Fld::Country, "Typed");
         EXPECT_FALSE(ListEditing::SaveCurrentRow(ds, w.ui, t.savedText, t.failureText));
         return t.failureText;
     },
     true},
    {"DialogSave", SettingsList::Sizes, "Size",
     [](ListWorld& w, Dataset& ds, const SettingsListTexts& t) {
         ds.append();
         ds.setValue(Fld::Size, "Typed");
         ListEditing::NewRowSave save;
         save.keys << ListEditing::KeyText{Fld::Size, "Typed"};
         EXPECT_FALSE(ListEditing::SaveNewRow(ds, save, w.ui, t.failureText).stored);
         EXPECT_TRUE(ds.value(Fld::SizeId).isNull());
         return t.failureText;
     },
     true},
    {"Delete", SettingsList::Operators, "CompanyName",
     [](ListWorld& w, Dataset& ds, const SettingsListTexts&) {
         const int rows = ds.recordCount();
         EXPECT_FALSE(ListEditing::DeleteRecord(ds, w.ui));
         EXPECT_EQ(ds.recordCount(), rows);
         return ListEditing::NotStoredText();
     },
     false},
    {"MovePostingAnEdit", SettingsList::Insurance, "InsureCo",
     [](ListWorld& w, Dataset& ds, const SettingsListTexts&) {
         ds.edit();
         ds.setValue(Fld::InsureCo, "Typed");
         ListEditing::MoveRecord(ds, ListEditing::Move::Next, w.ui);
         return ListEditing::NotStoredText();
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Actions, ListActionFailure, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<ListAction>& i) { return std::string(i.param.name); });

// A move without a pending edit takes no write lock: browsing goes on while another program
// holds the store.
TEST(ListEditingMoves, PlainMoveNeedsNoTransaction) {
    ListWorld w;
    Dataset& ds = w.dm.ds(Qry::qrySettingCountry);
    ds.close();
    ds.open();
    ASSERT_GT(ds.recordCount(), 1);
    const int writes = w.dm.dbDatabase().writeCount();
    w.dm.dbDatabase().failNextWrite();
    ListEditing::MoveRecord(ds, ListEditing::Move::Last, w.ui);
    EXPECT_EQ(ds.recNo(), ds.recordCount() - 1);
    EXPECT_TRUE(w.dm.dbDatabase().writeFailurePending());
    EXPECT_EQ(w.dm.dbDatabase().writeCount(), writes);
    EXPECT_TRUE(w.messages().isEmpty());
}

} // namespace
