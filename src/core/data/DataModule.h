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
    Dataset& ds(const QString& name) const; // an unknown name is an error
    bool hasDataset(const QString& name) const;
    Dataset& add(DatasetDef def);
    void addAll(const QList<DatasetDef>& defs);
    QStringList datasetNames() const;

private:
    std::unique_ptr<Connection> m_connection;
    std::vector<std::unique_ptr<Dataset>> m_datasets;
    QHash<QString, Dataset*> m_byName;
};
