#pragma once
#include "data/Connection.h"
#include "data/Dataset.h"
#include <QHash>
#include <memory>
#include <vector>

// Owns one connection and the datasets declared on it; a dataset is found by its name.
class DataModule : public QObject {
    Q_OBJECT
public:
    DataModule(const QString& connectionName, QObject* parent = nullptr);
    ~DataModule() override;

    Connection& connection() { return *m_connection; }
    const Connection& connection() const { return *m_connection; }
    // An unknown name is an error. A declared name is found by its id; the text form is
    // transitional, for call sites not yet moved to the declared names.
    Dataset& ds(const DatasetKey& name) const;
    bool hasDataset(const DatasetKey& name) const;
    Dataset& add(DatasetDef def);
    void addAll(const QList<DatasetDef>& defs);
    QStringList datasetNames() const;

private:
    std::unique_ptr<Connection> m_connection;
    std::vector<std::unique_ptr<Dataset>> m_datasets;
    Dataset* find(const DatasetKey& name) const;

    QHash<QString, Dataset*> m_byName;
    std::vector<Dataset*> m_byId; // declared name id -> dataset, null where not added here
};
