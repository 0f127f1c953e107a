/*
 * Keeps one connection and every dataset declared on it, owning each dataset and indexing it
 * twice: by lower-cased name text in a hash and by declared name id in a vector. Lookups try the
 * id first and fall back to the text.
 */
#include "DataModule.h"
#include "data/DataError.h"

DataModule::DataModule(const QString& connectionName, QObject* parent)
    : QObject(parent), m_connection(std::make_unique<Connection>(connectionName))
{
}

DataModule::~DataModule()
{
    // The connection is closed first; the datasets, which unregister themselves from it when
    // destroyed, are then dropped while the connection object still exists.
    m_connection->close();
    m_datasets.clear();
}

Dataset* DataModule::find(const DatasetKey& name) const
{
    const int id = name.id();
    if (id >= 0 && id < int(m_byId.size()) && m_byId[id])
        return m_byId[id];
    // A name given as text, or a dataset declared by its text (the tests' own).
    return m_byName.value(name.text().toLower(), nullptr);
}

Dataset& DataModule::ds(const DatasetKey& name) const
{
    Dataset* d = find(name);
    if (!d)
        throw DataError(QStringLiteral("Unknown dataset %1").arg(name.text()));
    return *d;
}

bool DataModule::hasDataset(const DatasetKey& name) const
{
    return find(name) != nullptr;
}

Dataset& DataModule::add(DatasetDef def)
{
    // Names clash regardless of case, so "Orders" after "orders" throws.
    if (m_byName.contains(def.name.toLower()))
        throw DataError(QStringLiteral("Dataset %1 is declared twice").arg(def.name));
    m_datasets.push_back(std::make_unique<Dataset>(*m_connection, std::move(def)));
    Dataset* d = m_datasets.back().get();
    m_byName.insert(d->name().toLower(), d);
    if (const int id = d->definition().nameId; id >= 0) {
        // The id vector grows to fit: id 5 added to an empty vector resizes it to 6, with slots 0
        // to 4 left null.
        if (id >= int(m_byId.size()))
            m_byId.resize(id + 1, nullptr);
        m_byId[id] = d;
    }
    return *d;
}

void DataModule::addAll(const QList<DatasetDef>& defs)
{
    for (const DatasetDef& d : defs)
        add(d);
}

QStringList DataModule::datasetNames() const
{
    QStringList out;
    for (const auto& d : m_datasets)
        out << d->name();
    return out;
}
