#pragma once
#include "base/AppPaths.h"
#include "app/UiServices.h"
#include "store/StoreSettings.h"
#include <functional>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

class Connection;

// A fresh application folder in a temporary directory, with both stores built through the same
// code as zelmarctl create-stores. When the test runs on PostgreSQL (ZELMAR_TEST_POSTGRESQL names
// the state file of the run's test cluster), the folder's Zelmar.ini points at a fresh pair of
// databases made for it alone and dropped with it.
class TempAppFolder {
public:
    explicit TempAppFolder(bool createStores = true, bool demo = false);
    ~TempAppFolder();
    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;
    const AppPaths& paths() const { return m_paths; }
    QString path() const { return m_dir.path(); }
    // The store settings of the folder, as the program reads them.
    StoreSettings settings() const;
    bool onServer() const { return !m_databases.isEmpty(); }

private:
    QTemporaryDir m_dir;
    AppPaths m_paths;
    QStringList m_databases;
};

// Whether this test run's stores live on the test PostgreSQL cluster.
bool TestsOnPostgreSql();
// The engine of this test run's stores, for messages.
QString TestEngineName();

// Opens a scratch connection on the folder's main or table store, whatever its engine.
void WithMainStore(const TempAppFolder& folder, const std::function<void(Connection&)>& work);
void WithTableStore(const TempAppFolder& folder, const std::function<void(Connection&)>& work);

// UI services that record what was said and answer questions from a script (OK, or Yes, by
// default).
class RecordingUi : public UiServices {
public:
    void information(const QString& t) override { said << QStringLiteral("information: ") + t; }
    void warning(const QString& t) override { said << QStringLiteral("warning: ") + t; }
    void error(const QString& t) override { said << QStringLiteral("error: ") + t; }
    Answer question(const QString& t, QuestionIcon icon = QuestionIcon::Question) override
    {
        said << QStringLiteral("question: ") + t;
        if (onQuestion)
            onQuestion(t);
        questionIcons << icon;
        if (answers.empty())
            return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // From the same script; Yes when it is empty.
    Answer questionYesNoCancel(const QString& t) override
    {
        said << QStringLiteral("question: ") + t;
        if (answers.empty())
            return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // From the same script (Yes when it is empty); an OK in the script counts as Yes.
    Answer questionYesNo(const QString& t) override {
        said << QStringLiteral("question: ") + t;
        if (answers.empty())
            return Answer::Yes;
        const Answer a = answers.front();
        answers.pop_front();
        return a == Answer::Ok ? Answer::Yes : a;
    }
    void setBusy(bool b) override { busyCalls << b; }
    bool openWithDesktop(const QString& p) override
    {
        opened << p;
        return openResult;
    }
    void processEvents() override {}

    // Called as each OK/Cancel question is asked, before it is answered: a test looks at what
    // is held open while the user would be reading it.
    std::function<void(const QString&)> onQuestion;

    // What was said, without the questions asked.
    QStringList messages() const
    {
        QStringList out;
        for (const QString& s : said)
            if (!s.startsWith(QStringLiteral("question: ")))
                out << s;
        return out;
    }

    QStringList said;
    QList<QuestionIcon> questionIcons; // one per question, in order
    QStringList opened;
    QList<bool> busyCalls;
    std::deque<Answer> answers;
    bool openResult = true;
};

// The built zelmarctl: ZELMARCTL when set, else the path compiled into the test.
QString ZelmarCtlPath();
// Removes the initial rows of the named tables, for fixtures that build their own lists.
void EmptyTables(Connection& c, const QStringList& tables);

// Runs the built zelmarctl with arguments; returns its exit code and fills out/err.
int RunZelmarCtl(const QStringList& args, QString* out = nullptr, QString* err = nullptr);

// Ways a store file is found spoilt, for the checks made before a store is used.
enum class StoreSpoil {
    ZeroBytes,      // truncated to nothing
    EmptySqlite,    // a valid SQLite file without a single table
    OtherKindStore, // the other store's file in its place
    DamagedPages,   // pages in the middle overwritten
};
// Spoils the store at `path`; `otherStore` is the path of the other store of the folder.
void SpoilStore(const QString& path, const QString& otherStore, StoreSpoil how);
// SHA-256 of a file's bytes (empty when it cannot be read).
QByteArray FileDigest(const QString& path);

// Checks an XML file against a schema kept in tests/data with xmllint; returns true when it is
// valid, else false with xmllint's messages (or why it could not run) in `messages`.
bool ValidateWithSchema(const QString& file, const QString& schemaName, QString* messages);

class DataModule;
// Everything in a store, table by table, row by row, as text: for "the store is unchanged".
QStringList StoreSnapshot(Connection& c);
// The open datasets of a module whose rows differ from a fresh read with the same parameters,
// or that are still being edited: empty when memory shows what the store holds.
QStringList DatasetsNotMatchingTheStore(DataModule& dm);

class Dataset;
// A diver's plans not yet logged (qryEPlan), read afresh from the store.
Dataset& OpenUnloggedPlans(DataModule& dm, int diver);
// Diver 1's equipment list (qryEquipment) holding one set, "Warm water", for a body weight of 180 Lbs.
class TdtmMain;
Dataset& OpenWarmWaterSet(TdtmMain& dm);

// While it lives, no file of this process may grow past `bytes`: a write beyond fails as on a
// full disk ("File too large"). The injected fault of output-file tests; keep it around the
// write alone, the stores write too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_previous = 0;
};
