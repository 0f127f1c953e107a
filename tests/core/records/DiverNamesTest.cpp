// A diver's names: blank names and control characters are refused by one rule, and a name's
// length is counted in characters when it is stored.
#include "records/DiverNames.h"
#include "CoreAssembly.h"
#include "TestSupport.h"
#include "data/DataError.h"
#include "data/Dataset.h"
#include "store/MainDataModule.h"
#include "store/RDPDataModule.h"
#include "store/StoreSettings.h"
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "store/DeclaredNames.h"

// Refusal returns an empty string when both names pass, otherwise one message. " \t " as a last
// name gets the blank message, not the control-character one, so the blank check comes first. Tab,
// newline and DEL (0x7f) count as control characters, while accented letters, apostrophes and
// hyphens pass.
TEST(DiverNames, BlankNamesAndControlCharactersAreRefused) {
    const struct {
        const char* first;
        const char* last;
        const char* refusal;
    } cases[] = {
        {"Ann", "Diver", ""},
        {"", "Diver", "First name must not be empty or blank"},
        {"   ", "Diver", "First name must not be empty or blank"},
        {"Ann", "", "Last name must not be empty or blank"},
        {"Ann", " \t ", "Last name must not be empty or blank"},
        {"An\nn", "Diver", "First name must not hold control characters"},
        {"Ann", "Di\tver", "Last name must not hold control characters"},
        {"Ann", "Di\x7fver", "Last name must not hold control characters"},
        {"Zoë", "O'Brien-Łukasz", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(DiverNames::Refusal(QString::fromUtf8(c.first), QString::fromUtf8(c.last)),
                  QString::fromLatin1(c.refusal));
    }
}

// Builds a real store to check the 50-character limit on FirstName when a row is posted.
TEST(DiverNames, LengthCountsCharactersNotUtf16Units) {
    TempAppFolder app;
    TdtmRDP rdp;
    TdtmMain main(rdp);
    AddCoreDatasets(main);
    main.ConnectStores(app.paths(), StoreSettings::Load(app.path()));
    // FirstName holds 50 characters; U+1D49C (a script letter) is two UTF-16 units.
    const QString wide = QString::fromUcs4(U"\U0001D49C");
    const struct {
        int count;
        bool stored;
    } cases[] = {{25, true}, {50, true}, {51, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The query is reopened for each case, so every append starts a new row.
        Dataset& q = main.ds(Qry::qryNewDiver);
        q.close();
        q.open();
        q.append();
        // 50 of these characters are 100 UTF-16 units and are still accepted. Only 51 characters
        // is refused, which shows the limit counts characters.
        q.setValue(Fld::FirstName, wide.repeated(c.count));
        q.setValue(Fld::LastName, QStringLiteral("Wide"));
        q.setValue(Fld::FullName, QStringLiteral("Wide"));
        if (c.stored) {
            EXPECT_NO_THROW(q.post());
        } else {
            // A refused post throws DataError, and its message gives the limit and the length that
            // was given. cancel then discards the refused row before the query closes.
            try {
                q.post();
                ADD_FAILURE() << "posted";
            } catch (const DataError& e) {
                EXPECT_TRUE(e.message().contains("at most 50 characters are allowed (51 given)"))
                    << e.message().toStdString();
            }
            q.cancel();
        }
        q.close();
    }
}
